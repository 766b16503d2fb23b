#pragma once
// A trigger described in the user's date and time formats, for when the
// service cannot describe it itself.
#include <windows.h>
#include <mstask.h>

#include <string>

#include "TriggerNextRun.h"

std::string DescribeTrigger(const TASK_TRIGGER& trigger);

// The trigger in the terms of its next-run rule.
TTriggerRun TriggerRunOf(const TASK_TRIGGER& trigger);

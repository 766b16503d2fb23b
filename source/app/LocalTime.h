#pragma once
// The moment now, as the program stores moments.
#include "DateTimeUtil.h"

// Local date and time, to the millisecond.
TDateTime Now();

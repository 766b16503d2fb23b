#pragma once
// Whole-file reads and writes for the program's small data files. Failures
// throw std::runtime_error carrying the system's message.
#include <string>

std::string ReadFileBytes(const std::string& path);

// Replaces the file's content as one step: the bytes go to a temporary file
// beside it, which then takes the file's place, so a failure never leaves a
// half-written file behind.
void ReplaceFileBytes(const std::string& path, const std::string& bytes);

#pragma once
// Copies of the built program whose version resource says what a test
// needs: another fixed file version, or no translation table.
#include <cstdint>
#include <string>

#include "TestDir.h"

// Writes the program as folder/name with the fixed file version a.b.c.d.
std::string ProgramWithVersion(const TestDir& folder, const std::string& name, uint16_t a, uint16_t b, uint16_t c,
                               uint16_t d);
// Writes the program with an empty translation table.
std::string ProgramWithoutTranslation(const TestDir& folder, const std::string& name);

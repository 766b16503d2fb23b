#pragma once
// Test file contents.
#include <cstddef>
#include <cstdint>
#include <string>

// Bytes that differ from position to position, the same for the same seed.
std::string PatternBytes(size_t size, uint32_t seed);

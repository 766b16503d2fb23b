/*
 * Fills the bytes from a seeded linear congruential sequence, keeping each step's top byte.
 */
#include "PatternBytes.h"

std::string PatternBytes(size_t size, uint32_t seed) {
  std::string bytes(size, '\0');
  uint32_t x = seed * 2654435761u + 1;
  for (char& c : bytes) {
    x = x * 1664525u + 1013904223u;
    c = static_cast<char>(x >> 24);
  }
  return bytes;
}

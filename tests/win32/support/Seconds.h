#pragma once
// A monotonic clock in seconds, for benchmarks and waits that print what
// they measured.
#include <windows.h>

inline double SecondsNow() {
  static const LARGE_INTEGER freq = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / static_cast<double>(freq.QuadPart);
}

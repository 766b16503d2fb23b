#pragma once
// An environment variable of this process set for one scope.
#include <windows.h>

#include <string>

// Sets the variable and puts the old value (or its absence) back at the end.
class ScopedEnv {
 public:
  ScopedEnv(const wchar_t* name, const std::wstring& value) : name_(name) {
    wchar_t buf[32768];
    const DWORD n = GetEnvironmentVariableW(name, buf, 32768);
    had_ = n > 0 && n < 32768;
    if (had_) old_.assign(buf, n);
    SetEnvironmentVariableW(name, value.c_str());
  }
  ~ScopedEnv() { SetEnvironmentVariableW(name_, had_ ? old_.c_str() : nullptr); }

 private:
  const wchar_t* name_;
  std::wstring old_;
  bool had_ = false;
};

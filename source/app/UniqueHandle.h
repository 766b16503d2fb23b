#pragma once
// Ownership of a kernel handle closed with CloseHandle (files, threads,
// events). Both the null handle and INVALID_HANDLE_VALUE mean "none".
#include <windows.h>

#include <memory>

struct TKernelHandleCloser {
  void operator()(HANDLE handle) const {
    if (handle && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};

using TUniqueHandle = std::unique_ptr<void, TKernelHandleCloser>;

// Takes a handle that a Win32 call returned; INVALID_HANDLE_VALUE becomes empty.
inline TUniqueHandle OwnHandle(HANDLE handle) {
  return TUniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

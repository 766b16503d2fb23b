#pragma once
// Ownership of WinInet handles (root, connection and request handles alike).
#include <windows.h>
#include <wininet.h>

#include <memory>
#include <type_traits>

struct TInternetHandleCloser {
  void operator()(HINTERNET handle) const { InternetCloseHandle(handle); }
};

using TInternetHandle = std::unique_ptr<std::remove_pointer_t<HINTERNET>, TInternetHandleCloser>;

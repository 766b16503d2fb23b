#pragma once
// Ownership of the system's handles, one std::unique_ptr per kind:
//   TUniqueHandle    kernel objects closed with CloseHandle (files, threads,
//                    events, mutexes, processes); the null handle and
//                    INVALID_HANDLE_VALUE both mean "none"
//   TFindHandle      FindFirstFile searches (FindClose)
//   TRegKey          registry keys (RegCloseKey)
//   TServiceHandle   service control manager and services (CloseServiceHandle)
//   TInternetHandle  WinInet root, connection and request handles
//   TGdiObject<T>    fonts, brushes, pens, bitmaps, regions (DeleteObject)
//   TMemoryDc        memory device contexts (DeleteDC)
//   TIconHandle      icons (DestroyIcon)
//   TBCryptAlgorithm, TBCryptKey, TBCryptHash
//                    the platform cryptography's (CNG) providers, keys, hashes
#include <windows.h>
#include <bcrypt.h>
#include <wininet.h>

#include <memory>
#include <type_traits>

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

struct TFindHandleCloser {
  void operator()(HANDLE handle) const {
    if (handle && handle != INVALID_HANDLE_VALUE) FindClose(handle);
  }
};
using TFindHandle = std::unique_ptr<void, TFindHandleCloser>;

inline TFindHandle OwnFindHandle(HANDLE handle) {
  return TFindHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

struct TRegKeyCloser {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
using TRegKey = std::unique_ptr<std::remove_pointer_t<HKEY>, TRegKeyCloser>;

struct TServiceHandleCloser {
  void operator()(SC_HANDLE handle) const { CloseServiceHandle(handle); }
};
using TServiceHandle = std::unique_ptr<std::remove_pointer_t<SC_HANDLE>, TServiceHandleCloser>;

struct TInternetHandleCloser {
  void operator()(HINTERNET handle) const { InternetCloseHandle(handle); }
};
using TInternetHandle = std::unique_ptr<std::remove_pointer_t<HINTERNET>, TInternetHandleCloser>;

struct TGdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
template <class THandle>
using TGdiObject = std::unique_ptr<std::remove_pointer_t<THandle>, TGdiObjectDeleter>;

struct TMemoryDcDeleter {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
using TMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, TMemoryDcDeleter>;

struct TIconDestroyer {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
using TIconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, TIconDestroyer>;

struct TBCryptAlgorithmCloser {
  void operator()(BCRYPT_ALG_HANDLE h) const { BCryptCloseAlgorithmProvider(h, 0); }
};
using TBCryptAlgorithm = std::unique_ptr<void, TBCryptAlgorithmCloser>;

struct TBCryptKeyCloser {
  void operator()(BCRYPT_KEY_HANDLE h) const { BCryptDestroyKey(h); }
};
using TBCryptKey = std::unique_ptr<void, TBCryptKeyCloser>;

struct TBCryptHashCloser {
  void operator()(BCRYPT_HASH_HANDLE h) const { BCryptDestroyHash(h); }
};
using TBCryptHash = std::unique_ptr<void, TBCryptHashCloser>;

// The provider of an algorithm (BCRYPT_SHA256_ALGORITHM ...); empty when the
// platform has none.
inline TBCryptAlgorithm OpenBCryptAlgorithm(LPCWSTR name) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  if (BCryptOpenAlgorithmProvider(&algorithm, name, nullptr, 0) != 0) return {};
  return TBCryptAlgorithm(algorithm);
}

#pragma once
// Ownership of COM interface pointers and of strings the COM task allocator
// hands out.
#include <objbase.h>

#include <string>
#include <utility>

#include "StringConv.h"

// Holds one reference to a COM interface and releases it when it goes.
template <class T>
class TComPtr {
 public:
  TComPtr() = default;
  TComPtr(const TComPtr& other) : p_(other.p_) {
    if (p_) p_->AddRef();
  }
  TComPtr(TComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  TComPtr& operator=(TComPtr other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  ~TComPtr() { Reset(); }

  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

  void Reset() {
    if (p_) std::exchange(p_, nullptr)->Release();
  }

  // For out parameters: drops the current reference and returns the slot.
  T** Put() {
    Reset();
    return &p_;
  }
  // The same slot typed as the IUnknown** or void** some calls want.
  IUnknown** PutUnknown() { return reinterpret_cast<IUnknown**>(Put()); }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

 private:
  T* p_ = nullptr;
};

// A wide string allocated with CoTaskMemAlloc by the callee, freed here.
class TCoTaskString {
 public:
  TCoTaskString() = default;
  TCoTaskString(const TCoTaskString&) = delete;
  TCoTaskString& operator=(const TCoTaskString&) = delete;
  ~TCoTaskString() { CoTaskMemFree(p_); }

  LPWSTR* Put() {
    CoTaskMemFree(std::exchange(p_, nullptr));
    return &p_;
  }
  // UTF-8 copy; empty when nothing was handed out.
  std::string Text() const { return p_ ? Narrow(p_) : std::string(); }

 private:
  LPWSTR p_ = nullptr;
};

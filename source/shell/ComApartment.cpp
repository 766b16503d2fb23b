#include "ComApartment.h"

TComApartment::TComApartment() {
  const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // S_FALSE (already joined) still counts and must be balanced.
  owned_ = SUCCEEDED(hr);
  // A thread already in the multi-threaded apartment can use COM as it is.
  usable_ = owned_ || hr == RPC_E_CHANGED_MODE;
}

TComApartment::~TComApartment() {
  if (owned_) CoUninitialize();
}

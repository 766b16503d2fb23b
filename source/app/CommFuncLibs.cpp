#include "CommFuncLibs.h"

#include "StringConv.h"

namespace {

using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
using GetNativeSystemInfoFn = void(WINAPI*)(LPSYSTEM_INFO);
using GetProductInfoFn = BOOL(WINAPI*)(DWORD, DWORD, DWORD, DWORD, PDWORD);

template <typename Fn>
Fn Kernel32Proc(const char* name) {
  HMODULE k32 = GetModuleHandleW(L"kernel32.dll");
  return k32 ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(k32, name))) : nullptr;
}

WORD NativeArchitecture() {
  SYSTEM_INFO si{};
  if (auto native = Kernel32Proc<GetNativeSystemInfoFn>("GetNativeSystemInfo"))
    native(&si);
  else
    GetSystemInfo(&si);
  return si.wProcessorArchitecture;
}

}  // namespace

TEditionInputs QueryEditionInputs() {
  TEditionInputs in;
  OSVERSIONINFOEXW v{};
  v.dwOSVersionInfoSize = sizeof(v);
  if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&v))) {
    v = OSVERSIONINFOEXW{};
    v.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&v))) {
      in.PlatformId = 0xFFFFFFFFu;  // names nothing
      return in;
    }
  }
  in.PlatformId = v.dwPlatformId;
  in.Major = v.dwMajorVersion;
  in.Minor = v.dwMinorVersion;
  in.ServicePack = Narrow(std::wstring_view(v.szCSDVersion, wcsnlen(v.szCSDVersion, 128)));
  in.SuiteMask = v.wSuiteMask;
  in.ProductType = v.wProductType;
  in.Architecture = NativeArchitecture();
  in.ServerR2 = GetSystemMetrics(SM_SERVERR2);
  if (in.Major == 6) {
    DWORD code = 0;
    if (auto productInfo = Kernel32Proc<GetProductInfoFn>("GetProductInfo"))
      productInfo(in.Major, in.Minor, 0, 0, &code);
    in.ProductInfo = code;
  }
  return in;
}

std::string GetWindowsEditionName() { return EditionNameFrom(QueryEditionInputs()); }

bool IsWow64Redirected() {
  auto isWow64 = Kernel32Proc<IsWow64ProcessFn>("IsWow64Process");
  if (!isWow64) return false;
  BOOL wow = FALSE;
  if (!isWow64(GetCurrentProcess(), &wow) || !wow) return false;
  auto native = Kernel32Proc<GetNativeSystemInfoFn>("GetNativeSystemInfo");
  if (!native) return false;
  SYSTEM_INFO si{};
  native(&si);
  return si.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ||
         si.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_IA64;
}

std::string GetWindowsFolder() {
  wchar_t buf[MAX_PATH] = {};
  UINT n = GetWindowsDirectoryW(buf, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return "";
  std::wstring w(buf, n);
  while (!w.empty() && w.back() == L'\\') w.pop_back();
  return Narrow(w);
}

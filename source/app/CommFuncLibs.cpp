/*
 * Answers questions about the running machine through Windows calls and wraps small chores.
 * Functions that older kernel32 builds may lack are looked up at run time through Kernel32Proc;
 * when they are absent, the code falls back to another call or gives a negative answer.
 * QueryEditionInputs builds the version record that EditionNameFrom and VersionCodeMatches judge.
 * The size formatters pass the user's decimal separator to FormatFileSizeText. GetFileIconIndex
 * creates a probe file in the temporary folder, asks the shell for its icon, and deletes the file
 * again.
 */
#include "CommFuncLibs.h"

#include <shellapi.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <type_traits>

#include "HttpQuery.h"
#include "MessagePump.h"
#include "ProgramLaunch.h"
#include "Prompt.h"
#include "StringConv.h"
#include "UniqueHandle.h"

namespace {

using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
using GetNativeSystemInfoFn = void(WINAPI*)(LPSYSTEM_INFO);
using GetProductInfoFn = BOOL(WINAPI*)(DWORD, DWORD, DWORD, DWORD, PDWORD);

template <typename Fn>
Fn Kernel32Proc(const char* name) {
  HMODULE k32 = GetModuleHandleW(L"kernel32.dll");
  // Gives null when kernel32 is not loaded or lacks the export.
  return k32 ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(k32, name))) : nullptr;
}

WORD NativeArchitecture() {
  SYSTEM_INFO si{};
  if (auto native = Kernel32Proc<GetNativeSystemInfoFn>("GetNativeSystemInfo"))
    native(&si);
  else
    GetSystemInfo(&si);
  // Under WOW64 the GetSystemInfo fallback reports the emulated architecture, not the native one.
  return si.wProcessorArchitecture;
}


// A string value of the key; empty when missing or not a string.
std::string RegistryString(HKEY key, const wchar_t* name) {
  DWORD type = 0;
  DWORD bytes = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return "";
  // The reported size may leave out the terminator, so one more wide character is added: 10 bytes
  // give room for 6.
  std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &bytes) !=
      ERROR_SUCCESS)
    return "";
  // Cuts at the first NUL within the returned bytes, dropping a stored terminator.
  value.resize(wcsnlen(value.c_str(), bytes / sizeof(wchar_t)));
  return Narrow(value);
}

// An extension is used to name a file of ours: it must not reach elsewhere.
bool IsPlainExtension(std::string_view extension) {
  // Rejects separators, the drive colon and wildcards, so "temp~" plus the extension stays one
  // name inside the temporary folder.
  return extension.find_first_of("\\/:*?\"<>|") == std::string_view::npos;
}

}  // namespace

TEditionInputs QueryEditionInputs() {
  TEditionInputs in;
  OSVERSIONINFOEXW v{};
  v.dwOSVersionInfoSize = sizeof(v);
  // The extended record is tried first. If that fails, the plain record size is tried, which
  // leaves the extended fields zero.
  if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&v))) {
    v = OSVERSIONINFOEXW{};
    v.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&v))) {
      // An all-ones platform id matches no platform in the tables.
      in.PlatformId = 0xFFFFFFFFu;  // names nothing
      return in;
    }
  }
  in.PlatformId = v.dwPlatformId;
  in.Major = v.dwMajorVersion;
  in.Minor = v.dwMinorVersion;
  // szCSDVersion holds 128 wide characters; wcsnlen keeps the read inside it.
  in.ServicePack = Narrow(std::wstring_view(v.szCSDVersion, wcsnlen(v.szCSDVersion, 128)));
  in.SuiteMask = v.wSuiteMask;
  in.ProductType = v.wProductType;
  in.Architecture = NativeArchitecture();
  in.ServerR2 = GetSystemMetrics(SM_SERVERR2);
  // Product info is asked only for major version 6. It stays 0 when the export is missing.
  if (in.Major == 6) {
    DWORD code = 0;
    if (auto productInfo = Kernel32Proc<GetProductInfoFn>("GetProductInfo"))
      productInfo(in.Major, in.Minor, 0, 0, &code);
    in.ProductInfo = code;
  }
  return in;
}

std::string GetWindowsEditionName() { return EditionNameFrom(QueryEditionInputs()); }

bool IsWindowsVersion(uint8_t code) {
  const TEditionInputs v = QueryEditionInputs();
  return VersionCodeMatches(code, v.PlatformId, v.Major, v.Minor);
}

bool IsWow64Redirected() {
  auto isWow64 = Kernel32Proc<IsWow64ProcessFn>("IsWow64Process");
  if (!isWow64) return false;
  BOOL wow = FALSE;
  // A process not under WOW64 answers false at once; otherwise the native architecture decides.
  if (!isWow64(GetCurrentProcess(), &wow) || !wow) return false;
  auto native = Kernel32Proc<GetNativeSystemInfoFn>("GetNativeSystemInfo");
  if (!native) return false;
  SYSTEM_INFO si{};
  native(&si);
  return si.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ||
         si.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_IA64;
}

std::string GetCPUName() {
  HKEY raw = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Hardware\\Description\\System\\CentralProcessor\\0", 0,
                    KEY_READ, &raw) != ERROR_SUCCESS)
    return "UnKnow";
  TRegKey key(raw);
  return RegistryString(key.get(), L"ProcessorNameString");
}

std::string GetComputerNameText() {
  wchar_t buf[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD n = MAX_COMPUTERNAME_LENGTH + 1;
  // On success, n holds the length without the terminator.
  if (!GetComputerNameW(buf, &n)) return "";
  return Narrow(std::wstring_view(buf, n));
}

uint64_t GetTotalPhysicalMemory() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof(status);
  return GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
}

std::string GetWindowsFolder() {
  wchar_t buf[MAX_PATH] = {};
  UINT n = GetWindowsDirectoryW(buf, MAX_PATH);
  // A result of MAX_PATH or more is the size needed, so the name did not fit.
  if (n == 0 || n >= MAX_PATH) return "";
  std::wstring w(buf, n);
  while (!w.empty() && w.back() == L'\\') w.pop_back();
  return Narrow(w);
}

std::string GetTempFolder() {
  wchar_t shortForm[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathW(MAX_PATH + 1, shortForm);
  // A result above MAX_PATH is the size needed, so the path did not fit.
  if (n == 0 || n > MAX_PATH) return "";
  std::wstring folder(shortForm, n);
  // A size query returns the length including the terminator. A smaller result on the second call
  // means success; otherwise the short form is kept.
  const DWORD longSize = GetLongPathNameW(shortForm, nullptr, 0);
  if (longSize > 0) {
    std::wstring longForm(longSize, L'\0');
    const DWORD got = GetLongPathNameW(shortForm, longForm.data(), longSize);
    if (got > 0 && got < longSize) folder.assign(longForm.c_str(), got);
  }
  // folder is not empty here, since n was at least 1.
  if (folder.back() != L'\\') folder += L'\\';
  return Narrow(folder);
}

int GetFileIconIndex(const std::string& extension) {
  if (!IsPlainExtension(extension)) return -1;
  const std::string tempFolder = GetTempFolder();
  if (tempFolder.empty()) return -1;
  const std::wstring probe = Widen(tempFolder + "temp~" + extension);
  // A probe left behind earlier is deleted so that CREATE_NEW can succeed. The handle goes
  // straight to OwnHandle; the probe only has to exist while the shell is asked.
  DeleteFileW(probe.c_str());
  OwnHandle(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  SHFILEINFOW info{};
  const DWORD_PTR list =
      SHGetFileInfoW(probe.c_str(), 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
  DeleteFileW(probe.c_str());
  // With SHGFI_SYSICONINDEX the call returns the image list, or 0 when the shell gives none.
  return list ? info.iIcon : -1;
}

std::string ExpandEnvironmentPath(const std::string& path) {
  constexpr DWORD kBufferSize = 256;
  wchar_t buf[kBufferSize] = {};
  const DWORD n = ExpandEnvironmentStringsW(Widen(path).c_str(), buf, kBufferSize);
  // n is the size needed including the terminator, so a value above 256 did not fit.
  if (n == 0 || n > kBufferSize) return "";  // failed or did not fit
  const std::wstring_view expanded(buf, wcsnlen(buf, kBufferSize));
  // "%SystemRoot%\x" expanding to "C:\Windows\x" passes; a UNC path or a relative result gives "".
  if (expanded.size() < 3 || expanded[1] != L':' || expanded[2] != L'\\') return "";
  return Narrow(expanded);
}

std::string UserDecimalSeparator() {
  wchar_t buf[8] = {};
  const int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, 8);
  // n counts the terminator: "," gives n = 2 and one character. A result of 1 or less falls back
  // to ".".
  return n > 1 ? Narrow(std::wstring_view(buf, n - 1)) : ".";
}

std::string FormatFileSize(int64_t count) { return FormatFileSizeText(count, UserDecimalSeparator()); }

std::string FormatFileSizeFloat(double count) { return FormatFileSize(ByteCountFromDouble(count)); }

void ShellOpen(const std::string& target) {
  LaunchRequest request;
  request.Kind = TLaunchKind::lkShellExecute;
  request.Verb = "Open";
  request.Program = target;
  LaunchProgram(request);
}

int ShowHintBox(HWND owner, const std::string& text, UINT flags) {
  return ShowPrompt(owner, text, "Hint", flags);
}

void DelayWithMessages(int milliseconds) {
  if (milliseconds <= 0) return;
  // The unsigned subtraction of GetTickCount values stays correct across its wrap-around.
  const DWORD total = static_cast<DWORD>(milliseconds);
  const DWORD start = GetTickCount();
  for (;;) {
    ProcessMessages();
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= total) return;
    const DWORD remaining = total - elapsed;
    // A pending WM_QUIT would wake the wait at once; sleep in short steps then.
    if (ApplicationTerminated())
      Sleep(std::min<DWORD>(remaining, 10));
    else
      MsgWaitForMultipleObjectsEx(0, nullptr, remaining, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

int32_t GetRemoteFileSize(const std::string& URL) { return RemoteFileSize(URL, 2500); }

/*
 * Answers file existence from per-folder sets of upper-cased names. It falls back to
 * RedirFileExists for names a listing cannot answer and for folders that are not listed yet or
 * whose listing failed. UpcaseFileName maps ASCII directly and other characters through ntdll's
 * RtlUpcaseUnicodeChar when it is found, else through CharUpperBuffW. FileExists filters the name,
 * asks ListingOf, and looks the name up only in a complete listing.
 */
#include "FileExistenceCache.h"

#include <windows.h>

#include "ReDirFunc.h"
#include "StringConv.h"
#include "UniqueHandle.h"

namespace {

using UpcaseCharFn = WCHAR(WINAPI*)(WCHAR);

UpcaseCharFn SystemUpcase() {
  // The lookup runs once, at the first call; the result is null when ntdll or the export is not
  // found.
  static const UpcaseCharFn fn = [] {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll ? reinterpret_cast<UpcaseCharFn>(
                       reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlUpcaseUnicodeChar")))
                 : nullptr;
  }();
  return fn;
}

bool IsDeviceName(std::wstring_view upper) {
  // Only the part before the first dot counts: "NUL.txt" and "COM1.log" are devices, "COM10" is
  // not, because its base has five characters.
  const std::wstring_view base = upper.substr(0, upper.find(L'.'));
  if (base == L"CON" || base == L"PRN" || base == L"AUX" || base == L"NUL" || base == L"CONIN$" ||
      base == L"CONOUT$")
    return true;
  return base.size() == 4 && (base.substr(0, 3) == L"COM" || base.substr(0, 3) == L"LPT") &&
         base[3] >= L'0' && base[3] <= L'9';
}

// Names whose direct query may match something a listing would not show
// under that name.
bool ListingCanAnswer(std::wstring_view upper, size_t fullPathLength) {
  if (upper.empty() || fullPathLength >= MAX_PATH) return false;
  if (upper.back() == L'.' || upper.back() == L' ') return false;
  for (wchar_t c : upper)
    if (c < 0x20 || wcschr(L"<>:\"/\\|?*~", c)) return false;
  return !IsDeviceName(upper);
}

}  // namespace

std::wstring UpcaseFileName(std::wstring name) {
  const UpcaseCharFn upcase = SystemUpcase();
  for (wchar_t& c : name) {
    if (c < 0x80) {
      if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    } else if (upcase) {
      c = upcase(c);
    } else {
      CharUpperBuffW(&c, 1);
    }
  }
  return name;
}

const TFileExistenceCache::Listing& TFileExistenceCache::ListingOf(std::string_view folder) {
  constexpr int kQueriesBeforeListing = 3;
  Listing& listing = folders_.try_emplace(std::string(folder)).first->second;
  // The first three questions return a listing with listed false, so they go direct. The fourth
  // takes the listing, and tried keeps a failed listing from being retried.
  if (!listing.tried && ++listing.asked > kQueriesBeforeListing) {
    listing.tried = true;
    List(folder, listing);
  }
  return listing;
}

namespace {

// Opens the listing with redirection off; only the open resolves the path,
// so the idle function later runs with redirection as the program has it.
HANDLE FindFirstInFolder(std::string_view folder, WIN32_FIND_DATAW& data, DWORD& error) {
  const std::wstring pattern = Widen(folder) + L"*";
  TRedirectionOff off;
  HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                 FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE && GetLastError() == ERROR_INVALID_PARAMETER)  // before Windows 7
    find = FindFirstFileExW(pattern.c_str(), FindExInfoStandard, &data, FindExSearchNameMatch, nullptr, 0);
  error = GetLastError();
  return find;
}

}  // namespace

void TFileExistenceCache::List(std::string_view folder, Listing& listing) {
  WIN32_FIND_DATAW data;
  DWORD error = 0;
  const TFindHandle find = OwnFindHandle(FindFirstInFolder(folder, data, error));
  if (!find) {
    // A missing folder holds no files: exactly what a direct query would say.
    listing.listed = error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND;
    return;
  }
  constexpr unsigned kNamesBetweenIdles = 256;
  unsigned names = 0;
  do {
    // Only non-folders enter the set, so a subfolder's name never answers true.
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
      listing.files.insert(UpcaseFileName(data.cFileName));
    if (idle_ && ++names % kNamesBetweenIdles == 0) idle_();
  } while (FindNextFileW(find.get(), &data));
  // The loop ends at the first failure of FindNextFileW. A partial set is dropped so that a name
  // it missed is never answered false.
  listing.listed = GetLastError() == ERROR_NO_MORE_FILES;
  if (!listing.listed) listing.files.clear();
}

bool TFileExistenceCache::FileExists(std::string_view folder, std::string_view name,
                                     const std::string& fullPath) {
  const std::wstring upper = UpcaseFileName(Widen(name));
  // The folder is counted in UTF-8 bytes, which are never fewer than its UTF-16 units, so the sum
  // never falls below the real length. A path near MAX_PATH may therefore go direct, but a longer
  // one never reaches the listing.
  const size_t fullLength = folder.size() + upper.size();  // bytes >= UTF-16 units
  if (!ListingCanAnswer(upper, fullLength)) return RedirFileExists(fullPath);
  const Listing& listing = ListingOf(folder);
  if (!listing.listed) return RedirFileExists(fullPath);
  return listing.files.count(upper) != 0;
}

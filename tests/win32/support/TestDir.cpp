/*
 * Creates uniquely named folders under the temp path, deletes them with their contents through the
 * shell, and writes, reads, checks and lists test files.
 */
#include "TestDir.h"

#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "StringConv.h"

namespace {

void MakeFolders(const std::wstring& path) {
  // Starts at 3 to skip a drive root such as "C:\"; each later backslash ends a prefix to create,
  // and folders that already exist are left as they are. "C:\a\b\" creates C:\a and C:\a\b, while
  // a file path "C:\a\f.txt" gets only C:\a.
  for (size_t i = 3; i < path.size(); ++i)
    if (path[i] == L'\\') CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
}

}  // namespace

TestDir::TestDir() {
  static std::atomic<int> counter{0};
  wchar_t tmp[MAX_PATH];
  GetTempPathW(MAX_PATH, tmp);
  std::wstringstream name;
  // Process id, tick count and counter keep folders apart; the trailing backslash makes
  // MakeFolders create the last folder too.
  name << tmp << L"korvane-test-" << GetCurrentProcessId() << L"-" << GetTickCount() << L"-"
       << counter++ << L"\\";
  MakeFolders(name.str());
  path_ = Narrow(name.str());
}

TestDir::~TestDir() {
  // The trailing backslash is dropped before the folder goes to the shell.
  std::wstring from = Widen(path_.substr(0, path_.size() - 1));
  from.push_back(L'\0');  // double-null list
  SHFILEOPSTRUCTW op{};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  // FOF_NO_UI deletes the folder and its contents without prompts or progress windows.
  op.fFlags = FOF_NO_UI;
  SHFileOperationW(&op);
}

bool WriteTestFile(const std::string& path, const std::string& bytes) {
  std::wstring w = Widen(path);
  // Parent folders are made first, so a file can be written below folders that do not exist yet.
  MakeFolders(w);
  std::ofstream out(w.c_str(), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // True only when opening and writing both succeeded.
  return static_cast<bool>(out);
}

std::string ReadTestFile(const std::string& path) {
  std::ifstream in(Widen(path).c_str(), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TestFileExists(const std::string& path) {
  DWORD a = GetFileAttributesW(Widen(path).c_str());
  // A folder counts as no file.
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(Widen(folder + "*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(Narrow(data.cFileName));
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return names;
}

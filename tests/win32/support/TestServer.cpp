#include "TestServer.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>

#include "BuildPaths.h"
#include "HttpText.h"
#include "PostHttpData.h"
#include "StringConv.h"
#include "TestLibrarySigner.h"

namespace {

constexpr DWORD kStartTimeoutMs = 15000;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

void StartProcess(const std::string& commandLine, const std::string& outputFile) {
  // The server's output goes to a file, not to the test's own output, which
  // a test runner waits on until every holder has closed it.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  // Both handles are inheritable and are passed with inheritance on, so the child holds its own
  // copies and the parent can close its copies right after CreateProcessW.
  HANDLE output = CreateFileW(Widen(outputFile).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                             nullptr);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = input;
  si.hStdOutput = output;
  si.hStdError = output;
  PROCESS_INFORMATION pi{};
  std::wstring command = Widen(commandLine);
  const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
  if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
  if (!started) throw std::runtime_error("cannot start " + commandLine);
  // Under Wine a native process cannot be waited for; the server is stopped
  // through its fault layer instead.
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

// "http://127.0.0.1:<port>" from the address file, once the server wrote it.
std::string WaitForAddress(const std::string& addressFile) {
  const ULONGLONG deadline = GetTickCount64() + kStartTimeoutMs;
  while (GetTickCount64() < deadline) {
    std::string text = ReadTestFile(addressFile);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.rfind("http://", 0) == 0) return text;
    Sleep(20);
  }
  throw std::runtime_error("korvane-server wrote no address to " + addressFile);
}

}  // namespace

std::string UnixPathOf(const std::string& windowsPath) {
  using WineUnixName = char*(__cdecl*)(const wchar_t*);
  // wine_get_unix_file_name exists only in Wine's kernel32, so a null lookup gives an empty
  // result. The string it returns lives on the process heap and is freed there once copied.
  const auto convert = reinterpret_cast<WineUnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!convert) return "";
  char* unix = convert(Widen(windowsPath).c_str());
  if (!unix) return "";
  std::string path = unix;
  HeapFree(GetProcessHeap(), 0, unix);
  return path;
}

TestServer::TestServer() { Launch("127.0.0.1:0"); }

void TestServer::Launch(const std::string& listen) {
  const std::string unixRoot = UnixPathOf(root_.Path());
  if (unixRoot.empty()) throw std::runtime_error("no Unix path for " + root_.Path() + " (not under Wine?)");
  // --root gets the path without its trailing slash, while the state file paths are built on the
  // form that has it.
  const std::string base = unixRoot.back() == '/' ? unixRoot : unixRoot + "/";
  CreateDirectoryW(Widen(root_ / "www").c_str(), nullptr);
  CreateDirectoryW(Widen(root_ / "state").c_str(), nullptr);
  CreateDirectoryW(Widen(root_ / "Xml").c_str(), nullptr);
  CreateDirectoryW(Widen(root_ / "pc-game-database").c_str(), nullptr);
  // An address file left by an earlier launch is removed first, so WaitForAddress cannot hand back
  // the old URL after a Restart.
  DeleteFileW(Widen(root_ / "state\\address").c_str());
  const std::string server = WinePathOf(KORVANE_NATIVE_BUILD_DIR "/bin/korvane-server");
  StartProcess(Quoted(server) + " --root " + Quoted(base.substr(0, base.size() - 1)) +
               " --listen " + listen + " --faults --threads 8 --db " + Quoted(base + "state/server.db") +
               " --address-file " + Quoted(base + "state/address"),
               root_ / "state\\server.log");
  baseUrl_ = WaitForAddress(root_ / "state\\address");
  port_ = std::stoi(baseUrl_.substr(baseUrl_.rfind(':') + 1));
}

TestServer::~TestServer() {
  std::string answer;
  PostHttpDataSafe(FaultUrl("shutdown", ""), "", answer);
}

void TestServer::Stop() {
  std::string answer;
  PostHttpDataSafe(FaultUrl("shutdown", ""), "", answer);
}

void TestServer::Restart() {
  // The old process may hold the port a moment after it answered.
  const ULONGLONG deadline = GetTickCount64() + kStartTimeoutMs;
  // Each failed Launch waits 200 ms and tries again until the deadline has passed, then rethrows
  // the last error.
  for (;;) {
    try {
      Launch("127.0.0.1:" + std::to_string(port_));
      return;
    } catch (const std::runtime_error&) {
      if (GetTickCount64() > deadline) throw;
      Sleep(200);
    }
  }
}

std::string TestServer::FaultUrl(const std::string& faults, const std::string& path) const {
  return baseUrl_ + "/_fault/" + faults + "/" + path;
}

bool TestServer::PutLibrary(const std::string& fileName, const std::string& bytes) const {
  return PutLibrary(fileName, bytes, SignLibraryForTests(bytes));
}

bool TestServer::PutLibrary(const std::string& fileName, const std::string& bytes, const std::string& signature) const {
  const std::string sigFile = root_ / ("Xml\\" + fileName + ".sig");
  // An empty signature deletes any earlier .sig file, so the server serves none for this library.
  if (signature.empty()) {
    DeleteFileW(Widen(sigFile).c_str());
  } else if (!WriteTestFile(sigFile, signature)) {
    return false;
  }
  return WriteTestFile(root_ / ("Xml\\" + fileName), bytes);
}

std::string TestServer::UsageReports() const {
  THttpRequestSpec spec;
  return FetchHttpText(FaultUrl("usage-reports", ""), spec);
}

bool TestServer::PutFile(const std::string& relative, const std::string& bytes) const {
  std::string path = root_ / ("www\\" + relative);
  // The "/" separated URL form becomes a Windows path before WriteTestFile creates any missing
  // subfolders.
  std::replace(path.begin(), path.end(), '/', '\\');
  return WriteTestFile(path, bytes);
}

// Scan benchmark: builds a Windows-like tree of about 100,000 library entries
// below the Windows folder (70 % of the files present), then, in a fresh
// process so that its memory figures are the scan's own, times inflating and
// parsing the library, the full scan walk, and a bare loop of
// GetFileAttributesW over the paths the walk examines; then the same scan
// through the real home page hosted in a window, with the longest gap
// between its paints and the longest wait for the window's answer.
//
//   scan_bench [entries] [--missing P] [--keep]   generate (P % of the files
//                                    missing, 30 by default), measure, remove
//                                    (or keep) the tree
//   scan_bench --measure            measure a kept tree again
//   scan_bench --remove             remove a kept tree
#include <windows.h>
#include <psapi.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "AppPaths.h"
#include "BenchTree.h"
#include "CommFuncLibs.h"
#include "Decompress.h"
#include "KorvaneClasses.h"
#include "LibraryDocument.h"
#include "LibrarySignature.h"
#include "MessagePump.h"
#include "PageScan.h"
#include "ReDirFunc.h"
#include "ScanRules.h"
#include "Seconds.h"
#include "StringConv.h"
#include "SystemTypes.h"
#include "TestLibrarySigner.h"

namespace {

// Relative to the Windows folder, with the trailing backslash MakeBenchEntries expects;
// RemoveBenchFiles drops it again.
const char kBenchRoot[] = "korvane-bench\\";
const char kAppFolder[] = "C:\\korvane-bench-app\\";

double MiB(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// PagefileUsage is the process's private commit; the printouts label it "private".
PROCESS_MEMORY_COUNTERS Memory() {
  PROCESS_MEMORY_COUNTERS pmc{};
  pmc.cb = sizeof pmc;
  GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
  return pmc;
}

// Deletes depth-first: files and subfolders go before the folder itself. Failures are ignored, so
// a folder that stays non-empty is left in place.
void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW d;
  HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &d);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = d.cFileName;
      // Skipping these keeps the recursion from walking into the folder itself or its parent.
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(path);
      else
        DeleteFileW(path.c_str());
    } while (FindNextFileW(h, &d));
    FindClose(h);
  }
  RemoveDirectoryW(folder.c_str());
}

// Replaces any existing file; returns true only when every byte was written.
bool WriteBytes(const std::string& path, const std::string& bytes) {
  HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  const bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) && put == bytes.size();
  CloseHandle(h);
  return ok;
}

// Sizes the buffer to compressBound, then shrinks it to the length compress2 reports back through
// size.
std::string Compress(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
            static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION);
  out.resize(size);
  return out;
}

std::string LibraryFile() { return std::string(kAppFolder) + "Data\\" + GetWindowsEditionName() + ".DAT"; }

// Full paths of the entries whose existence a full scan asks (not skipped,
// of a selected kind), and of all entries.
void CollectPaths(std::vector<std::wstring>& examined, std::vector<std::wstring>& all) {
  TMemoryStream stream;
  DecompressFileToStream(LibraryFile(), stream);
  TLibraryDocument doc;
  doc.Load(stream.TakeBytes());
  doc.OpenFileList();
  const std::string windows = GetWindowsFolder();
  TLibraryEntry e;
  while (doc.NextEntry(e)) {
    const std::string full = LibraryEntryFullPath(windows, e.FilePath, e.FileName);
    all.push_back(Widen(full));
    // These are the checks a full scan applies; `all` still gets every entry, skipped or not.
    const bool skipped = IsResourcesLibraryFile(e.FileName) || !IsScanFolderAllowed(e.FilePath) ||
                         !IsLibraryEntrySafe(e.FileName, e.FilePath);
    if (!skipped && kAllSystemFileTypes.Contains(FileTypeOfExtension(ExtractFileExt(full))))
      examined.push_back(Widen(full));
  }
}

struct BareLoop {
  double seconds = 0;
  size_t missing = 0;
};

BareLoop TimeBareLoop(const std::vector<std::wstring>& paths) {
  BareLoop r;
  // Held for the whole loop, as Generate holds it when it creates the files.
  TRedirectionOff off;
  const double t0 = SecondsNow();
  for (const std::wstring& p : paths) {
    const DWORD attr = GetFileAttributesW(p.c_str());
    // A directory counts as missing too; the count is compared with the walk's errors.
    r.missing += attr == INVALID_FILE_ATTRIBUTES || (attr & FILE_ATTRIBUTE_DIRECTORY);
  }
  r.seconds = SecondsNow() - t0;
  return r;
}

// Runs in the child process, so the memory figures start from the bench's own baseline.
int Measure() {
  SetApplicationFolderForTesting(kAppFolder);
  const PROCESS_MEMORY_COUNTERS base = Memory();

  double t0 = SecondsNow();
  TMemoryStream stream;
  DecompressFileToStream(LibraryFile(), stream);
  const double inflate = SecondsNow() - t0;
  // Taken before TakeBytes empties the stream.
  const size_t xmlSize = stream.Size();

  t0 = SecondsNow();
  size_t entries = 0;
  {
    TLibraryDocument doc;
    doc.Load(stream.TakeBytes());
    doc.OpenFileList();
    entries = doc.EntryCount();
  }
  const double parse = SecondsNow() - t0;

  TKorvane engine;
  double start = 0, firstEntry = 0, finish = 0;
  size_t errors = 0, files = 0;
  int status = -1;
  engine.SetOnScanStart([&](TKorvane*) { start = SecondsNow(); });
  // The first entry's path, not the first progress: progress also ticks
  // while the library loads.
  engine.SetOnScanFile([&](const std::string&) {
    if (firstEntry == 0) firstEntry = SecondsNow();
    ++files;
  });
  engine.SetOnScanError([&](TKorvane*, TScanType, const std::string&, const std::string&, const std::string&,
                            int32_t, TDateTime) { ++errors; });
  engine.SetOnScanFinish([&](TKorvane*, TProcStatus s) {
    finish = SecondsNow();
    status = s;
  });
  engine.ScanSystemDllFile(kAllSystemFileTypes);
  // A missing finish status or no announced entry means the walk never reached the entries.
  if (status != psFinish || firstEntry == 0) {
    std::printf("the engine's walk did not run (finish status %d): is the library signed?\n", status);
    return 1;
  }
  // The walk is timed from the first entry, which leaves out the engine's own inflate and parse.
  const double walk = finish - firstEntry;
  // Peak values cover the whole process, including the inflate and parse above.
  const PROCESS_MEMORY_COUNTERS afterWalk = Memory();

  std::vector<std::wstring> examined, all;
  CollectPaths(examined, all);
  const BareLoop bare = TimeBareLoop(examined);
  const BareLoop bareAll = TimeBareLoop(all);

  const int pumps = 100000;
  t0 = SecondsNow();
  for (int i = 0; i < pumps; ++i) ProcessMessages();
  // The average cost of one ProcessMessages call with nothing queued; the printout multiplies it
  // by the entry count, as if there were one call per entry.
  const double pumpEach = (SecondsNow() - t0) / pumps;

  const double total = inflate + parse + walk;
  std::printf("library: %zu entries, %.1f MiB of XML\n", entries, MiB(xmlSize));
  std::printf("inflate:                 %8.3f s\n", inflate);
  std::printf("parse:                   %8.3f s\n", parse);
  std::printf("walk (after parsing):    %8.3f s  (%zu entries announced, %zu errors, finish status %d)\n", walk,
              files, errors, status);
  std::printf("walk's own inflate+parse:%8.3f s\n", firstEntry - start);
  std::printf("bare GetFileAttributesW: %8.3f s  over the %zu paths the walk examines (%zu missing)\n",
              bare.seconds, examined.size(), bare.missing);
  std::printf("bare GetFileAttributesW: %8.3f s  over all %zu paths\n", bareAll.seconds, all.size());
  std::printf("walk / bare loop:        %8.2f\n", walk / bare.seconds);
  std::printf("entries per second:      %8.0f\n", static_cast<double>(entries) / walk);
  std::printf("inflate+parse share:     %8.1f %% of %.3f s\n", 100.0 * (inflate + parse) / total, total);
  std::printf("ProcessMessages, empty:  %8.2f us per call, about %.3f s of the walk\n", pumpEach * 1e6,
              pumpEach * static_cast<double>(entries));
  std::printf("memory at start:         %8.1f MiB working set, %.1f MiB private\n", MiB(base.WorkingSetSize),
              MiB(base.PagefileUsage));
  std::printf("peak through the walk:   %8.1f MiB working set, %.1f MiB private\n",
              MiB(afterWalk.PeakWorkingSetSize), MiB(afterWalk.PeakPagefileUsage));
  // Peak growth over the starting memory, per MiB of XML: 2.00 means the scan needed twice the
  // XML's size.
  std::printf("peak over start / XML:   %8.2f (working set), %.2f (private)\n",
              MiB(afterWalk.PeakWorkingSetSize - base.WorkingSetSize) / MiB(xmlSize),
              MiB(afterWalk.PeakPagefileUsage - base.PagefileUsage) / MiB(xmlSize));
  const bool agree = bare.missing == errors;
  std::printf("walk errors %s the bare loop's missing files\n", agree ? "match" : "DO NOT MATCH");
  std::fflush(stdout);

  const TPageScanFigures page = MeasurePageScan(kAppFolder);
  if (!page.Ran) {
    std::printf("home page scan: could not be run\n");
    return 1;
  }
  // Both sides from the click's start: the page's scan loads the library too.
  const double engineScan = finish - start;
  std::printf("engine's whole scan:     %8.3f s  (library loaded and walked)\n", engineScan);
  std::printf("home page scan:          %8.3f s  (%zu rows; page / engine %.2f, goal at most 2; over the walk alone %.2f)\n",
              page.Seconds, page.Rows, page.Seconds / engineScan, page.Seconds / walk);
  std::printf("page paints:             %8zu, longest gap %.0f ms (goal at most 100 ms)\n", page.Paints,
              page.LongestPaintGap * 1000);
  std::printf("top area painting:       %8.3f s in all, longest paint %.0f ms\n", page.PaintSeconds,
              page.LongestPaint * 1000);
  std::printf("window's longest answer: %8.0f ms\n", page.LongestAnswer * 1000);
  // Succeeds only when the walk's errors, the bare loop's missing files and the page's rows all
  // agree.
  return agree && status == psFinish && page.Rows == errors ? 0 : 1;
}

void RemoveBenchFiles() {
  const double t0 = SecondsNow();
  for (std::string folder : {GetWindowsFolder() + "\\" + kBenchRoot, std::string(kAppFolder)}) {
    // FindFirstFileW and RemoveDirectoryW get the path without its trailing backslash.
    folder.pop_back();  // the trailing backslash
    RemoveTree(Widen(folder));
  }
  std::printf("removed the tree in %.1f s\n", SecondsNow() - t0);
}

int Generate(size_t count, int missingPercent, bool keep, const char* self) {
  const std::string windows = GetWindowsFolder();
  // Clears any earlier tree first, so no files are left from an earlier run with other settings.
  RemoveBenchFiles();

  double t0 = SecondsNow();
  // Turns missing percent into present per mille: 30 % missing gives 700.
  const std::vector<BenchEntry> entries = MakeBenchEntries(kBenchRoot, count, 1000 - missingPercent * 10);
  const std::string xml = BenchLibraryXml(entries, GetWindowsEditionName());
  const std::string compressed = Compress(xml);
  RedirForceDirectories(std::string(kAppFolder) + "Data");
  // The program reads only a library the maker signed: sign it with the
  // build's key, as the tests do.
  const std::string signature = SignLibraryForTests(compressed);
  if (signature.empty() || !WriteBytes(LibraryFile(), compressed) ||
      !WriteBytes(LibrarySignatureFile(LibraryFile()), signature)) {
    std::fprintf(stderr, "cannot write the signed library %s\n", LibraryFile().c_str());
    return 2;
  }
  std::set<std::string> folders;
  size_t present = 0;
  for (const BenchEntry& e : entries) {
    if (!e.Present) continue;
    // The set makes each folder's creation happen once, however many files it holds.
    if (folders.insert(e.FilePath).second) RedirForceDirectories(windows + "\\" + e.FilePath);
    TRedirectionOff off;
    HANDLE h = CreateFileW(Widen(windows + "\\" + e.FilePath + e.DiskName).c_str(), GENERIC_WRITE, 0, nullptr,
                           CREATE_ALWAYS, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
      ++present;
    }
  }
  std::printf("generated %zu entries (%zu files present in %zu folders), %.1f MiB XML, %.1f MiB compressed, in %.1f s\n",
              entries.size(), present, folders.size(), MiB(xml.size()), MiB(compressed.size()), SecondsNow() - t0);
  std::fflush(stdout);

  std::wstring command = L"\"" + Widen(self) + L"\" --measure";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  DWORD code = 3;
  // Measures in a separate process started with --measure, then returns its exit code; 3 means the
  // process could not be started.
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
    WaitForSingleObject(pi.hProcess, INFINITE);
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  } else {
    std::fprintf(stderr, "cannot start the measuring process\n");
  }

  // The tree stays only with --keep, for a later --measure.
  if (!keep) RemoveBenchFiles();
  return static_cast<int>(code);
}

}  // namespace

// --measure and --remove act at once, ignoring any arguments after them. --missing is clamped to
// 0..100, a positive number sets the entry count, and any other argument is ignored.
int main(int argc, char** argv) {
  size_t count = 100000;
  int missingPercent = 30;
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--measure") return Measure();
    if (arg == "--remove") {
      RemoveBenchFiles();
      return 0;
    }
    if (arg == "--missing" && i + 1 < argc)
      missingPercent = std::clamp(std::atoi(argv[++i]), 0, 100);
    else if (arg == "--keep")
      keep = true;
    else if (std::strtoul(arg.c_str(), nullptr, 10) > 0)
      count = std::strtoul(arg.c_str(), nullptr, 10);
  }
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  return Generate(count, missingPercent, keep, self);
}

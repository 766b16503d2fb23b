// Throughput of TDownload on loopback (a program that prints its figures, not
// a test). Run by run-bench.sh beside curl:
//   bench_download.exe URL TARGET_FILE SIZE [--profile]
// The main figure is a whole-file transfer with its progress event attached
// (doing nothing), so every 4096-byte chunk costs a call to this thread.
// --profile adds the pieces: the same transfer without events, bare WinInet
// reads, reads with file writes, the user-interface round trips alone, and
// for comparison the plainest blocking hand-over between two threads.
#include <windows.h>
#include <wininet.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "Download.h"
#include "HttpUrl.h"
#include "UniqueHandle.h"
#include "StringConv.h"
#include "UiThread.h"

namespace {

double Now() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return t.QuadPart / frequency;
}

struct Sink {
  void Percent(void*, double) {}
};

void Report(const char* what, int64_t bytes, double seconds, bool ok) {
  std::printf("%-44s %8.1f MB/s  (%.3f s)%s\n", what, bytes / 1048576.0 / seconds, seconds,
              ok ? "" : "  INCOMPLETE");
  std::fflush(stdout);
}

void TimeTransfer(const char* what, const std::string& url, const std::string& target, int64_t size,
                  bool withEvents) {
  Sink sink;
  const double start = Now();
  TDownload d(size, url, target);
  if (withEvents) d.OnPercentChange = TPercentChangeEvent::Bind<&Sink::Percent>(&sink);
  d.Resume();
  d.WaitFor(INFINITE);
  Report(what, size, Now() - start, d.ThisDownloadSize() == size);
}

// The transfer's network side alone: the same GET, read in `chunk` pieces,
// written to `target` when one is given.
void TimeBareReads(const char* what, const std::string& url, const std::string& target, int64_t size, DWORD chunk) {
  const double start = Now();
  const THttpUrl parts = SplitHttpUrl(url);
  TInternetHandle root(InternetOpenW(nullptr, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  TInternetHandle connection(InternetConnectW(root.get(), Widen(parts.Host).c_str(), parts.Port, L"", L"",
                                              INTERNET_SERVICE_HTTP, 0, 0));
  TInternetHandle request(HttpOpenRequestW(connection.get(), L"GET", Widen(parts.Object()).c_str(), nullptr,
                                           nullptr, nullptr, RequestFlagsFor(parts), 0));
  HANDLE file = target.empty() ? INVALID_HANDLE_VALUE
                               : CreateFileW(Widen(target).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  int64_t total = 0;
  if (HttpSendRequestW(request.get(), nullptr, 0, nullptr, 0)) {
    std::string buffer(chunk, '\0');
    DWORD got = 0;
    while (InternetReadFile(request.get(), buffer.data(), chunk, &got) && got) {
      DWORD written = 0;
      if (file != INVALID_HANDLE_VALUE) WriteFile(file, buffer.data(), got, &written, nullptr);
      total += got;
    }
  }
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  Report(what, total, Now() - start, total == size);
}

void TimeUiRoundTrips(int64_t size) {
  const int64_t calls = (size + TDownload::kChunkSize - 1) / TDownload::kChunkSize;
  int64_t counted = 0;
  const double start = Now();
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread worker([&] {
    for (int64_t i = 0; i < calls; ++i) RunOnUiThread([&] { ++counted; });
    SetEvent(done);
  });
  WaitWithUiWork(done, INFINITE);
  worker.join();
  CloseHandle(done);
  const double seconds = Now() - start;
  std::printf("%-44s %8.2f us per call, %.3f s for %lld calls\n", "RunOnUiThread round trips alone",
              seconds / calls * 1e6, seconds, static_cast<long long>(calls));
}

// For comparison: the cheapest blocking hand-over between two threads, a
// pair of events (what a round trip could cost without window messages).
void TimeEventRoundTrips(int64_t size) {
  const int64_t calls = (size + TDownload::kChunkSize - 1) / TDownload::kChunkSize;
  HANDLE request = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HANDLE reply = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  int64_t counted = 0;
  const double start = Now();
  std::thread worker([&] {
    for (int64_t i = 0; i < calls; ++i) {
      SetEvent(request);
      WaitForSingleObject(reply, INFINITE);
    }
  });
  for (int64_t i = 0; i < calls; ++i) {
    WaitForSingleObject(request, INFINITE);
    ++counted;
    SetEvent(reply);
  }
  worker.join();
  const double seconds = Now() - start;
  CloseHandle(request);
  CloseHandle(reply);
  std::printf("%-44s %8.2f us per call, %.3f s for %lld calls\n", "event-pair round trips (comparison)",
              seconds / calls * 1e6, seconds, static_cast<long long>(counted));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: bench_download URL TARGET_FILE SIZE [--profile]\n");
    return 2;
  }
  const std::string url = Narrow(argv[1]);
  const std::string target = Narrow(argv[2]);
  const int64_t size = _wtoi64(argv[3]);
  const bool profile = argc > 4 && std::wstring(argv[4]) == L"--profile";
  TUiDispatcher ui;
  TimeTransfer("TDownload, progress event attached", url, target, size, true);
  if (profile) {
    TimeTransfer("TDownload, no events", url, target + ".noevents", size, false);
    TimeBareReads("WinInet 4096-byte reads, no file", url, "", size, 4096);
    TimeBareReads("WinInet 4096-byte reads + WriteFile", url, target + ".bare", size, 4096);
    TimeBareReads("WinInet 65536-byte reads, no file", url, "", size, 65536);
    TimeUiRoundTrips(size);
    TimeEventRoundTrips(size);
  }
  return 0;
}

// TDownload against korvane-server: whole files, segments, the answers that
// must not reach the file, failures, stops, and the end signals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Download.h"
#include "FilterScanFailer.h"
#include "HttpFixture.h"
#include "StringConv.h"
#include "TestAppFolder.h"
#include "TlsServer.h"

namespace {

// Every WaitFor in this file is bounded by this limit, so a transfer that never ends fails its
// ASSERT rather than hanging the suite.
constexpr DWORD kWaitLimitMs = 20000;

// Records what a transfer reports, and on which thread.
struct Recorder {
  // The segment test reads this to check that size and offset reports come in pairs, size first.
  std::vector<std::string> calls;  // "size", "offset", "process": in order
  std::vector<int32_t> indexes;
  std::vector<double> values;      // second argument of size/offset/process, percent of percent
  std::vector<double> percents;
  std::vector<std::pair<double, double>> processes;
  std::vector<uint32_t> statusCodes;
  std::vector<std::string> statusTexts;
  std::vector<std::string> redirects;
  int terminated = 0;
  // This is a snapshot of the percent count taken when the end notice arrives. If it equals the
  // final count, no percent event came after that notice.
  size_t percentsAtTermination = 0;
  // This flag is sticky: one callback on another thread leaves it true for the rest of the run.
  bool offUiThread = false;
  // Percent checks this transfer's ThisDownloadSize against stopAtBytes. Once it is reached,
  // Percent asks for tsStoping and clears the pointer, so the stop is requested only once.
  TDownload* stopAfter = nullptr;  // the transfer to stop once
  int32_t stopAtBytes = 0;

  // Status and Redirected don't call this, so the thread they run on is not checked.
  void Note() { offUiThread = offUiThread || !IsUiThread(); }
  void Size(int32_t index, int32_t n) {
    Note();
    calls.push_back("size");
    indexes.push_back(index);
    values.push_back(n);
  }
  void Offset(int32_t index, int32_t n) {
    Note();
    calls.push_back("offset");
    indexes.push_back(index);
    values.push_back(n);
  }
  // Each pair is (total, received). The second-constructor test expects total to stay at the file
  // size and the last received to equal it.
  void Process(double total, double received) {
    Note();
    processes.emplace_back(total, received);
  }
  // The node must come back as this recorder, because StartWholeFile hands &r to SetNode. This
  // checks that the value set there reaches the event unchanged.
  void Percent(void* node, double percent) {
    Note();
    EXPECT_EQ(node, this);
    percents.push_back(percent);
    // The stop is requested from inside the progress callback, while the transfer is running.
    if (stopAfter && stopAfter->ThisDownloadSize() >= stopAtBytes) {
      stopAfter->SetStatus(tsStoping);
      stopAfter = nullptr;
    }
  }
  // Codes and texts are pushed together, so index i of each vector describes the same report.
  void Status(TDownload*, uint32_t code, const std::string& text) {
    statusCodes.push_back(code);
    statusTexts.push_back(text);
  }
  void Redirected(TDownload*, const std::string& url) { redirects.push_back(url); }
  // Besides counting, this records how many percents came before the end notice.
  void Terminated(TDownload*) {
    Note();
    ++terminated;
    percentsAtTermination = percents.size();
  }

  // This is a linear scan over every status code seen, in arrival order.
  bool SawStatus(uint32_t code) const {
    for (uint32_t c : statusCodes)
      if (c == code) return true;
    return false;
  }
};

// A third-constructor transfer with every event of the recorder attached.
std::unique_ptr<TDownload> StartWholeFile(Recorder& r, int64_t size, const std::string& url, const std::string& path) {
  // Events are bound before Resume, so reports raised as soon as the transfer starts find their
  // handlers already set.
  auto d = std::make_unique<TDownload>(size, url, path);
  d->SetNode(&r);
  d->OnPercentChange = TPercentChangeEvent::Bind<&Recorder::Percent>(&r);
  d->OnStatusChanged = TDownLoadHTTPStatusChanged::Bind<&Recorder::Status>(&r);
  d->OnRedirected = TDownLoadHTTPRedirected::Bind<&Recorder::Redirected>(&r);
  d->OnTerminate = TDownloadNotify::Bind<&Recorder::Terminated>(&r);
  d->Resume();
  return d;
}

// Progress must rise strictly and end at exactly 1.0. A -1 failure signal anywhere breaks one of
// the two checks.
void ExpectCompleteProgress(const Recorder& r) {
  ASSERT_FALSE(r.percents.empty());
  for (size_t i = 1; i < r.percents.size(); ++i) EXPECT_GT(r.percents[i], r.percents[i - 1]);
  EXPECT_DOUBLE_EQ(r.percents.back(), 1.0);
}

}  // namespace

using Download = HttpTest;

// Each case checks how TDownload splits an address. For example, "files.example/a/b.dll" has no
// scheme, so it gets "http" and port 80, while an explicit port such as 8443 is kept as given.
TEST_F(Download, AddressPartsAndPorts) {
  struct Case {
    const char* url;
    const char* scheme;
    const char* host;
    uint16_t port;
    const char* object;
    const char* extra;
  };
  const Case cases[] = {
      {"http://files.example/a/b.dll", "http", "files.example", 80, "/a/b.dll", ""},
      {"files.example/a/b.dll", "http", "files.example", 80, "/a/b.dll", ""},
      {"https://files.example/a/b.dll", "https", "files.example", 443, "/a/b.dll", ""},
      {"http://files.example:8080/a", "http", "files.example", 8080, "/a", ""},
      {"https://files.example:8443/a", "https", "files.example", 8443, "/a", ""},
      // Escapes are decoded and the text encoded again: the same address either way.
      {"http://h/Windows%207/a b.dll?x=1 2#f", "http", "h", 80, "/Windows%207/a%20b.dll", "?x=1%202%23f"},
      // Characters travel as their UTF-8 bytes, escaped or not; other bytes stay as they were.
      {"http://h/caf%E9/%25.dll", "http", "h", 80, "/caf%E9/%25.dll", ""},
      {"http://h/caf\xC3\xA9.dll", "http", "h", 80, "/caf%C3%A9.dll", ""},
      {"http://h/%E4%B8%AD.dll?n=\xE4\xB8\xAD", "http", "h", 80, "/%E4%B8%AD.dll", "?n=%E4%B8%AD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Never started: freeing it sends nothing.
    TDownload d(10, c.url, dir_ / "parts.bin");
    EXPECT_EQ(d.ProtocolName(), c.scheme);
    EXPECT_EQ(d.HostName(), c.host);
    EXPECT_EQ(d.HostPort(), c.port);
    EXPECT_EQ(d.ObjectName(), c.object);
    EXPECT_EQ(d.URLExtraInfo(), c.extra);
  }
}

// HTTPS is TLS with the certificate checked: a server that no trusted
// authority vouches for gets no request through, and nothing is written.
TEST_F(Download, UntrustedCertificateIsRefused) {
  // This server's certificate is not vouched for by a trusted authority. The transfer must refuse
  // it before any HTTP response, so RESPONSE_RECEIVED never appears.
  const UntrustedTlsServer tls(dir_);
  const std::string url = "https://127.0.0.1:" + std::to_string(tls.Port()) + "/file.bin";
  Recorder r;
  const std::string path = dir_ / "untrusted.bin";
  auto d = StartWholeFile(r, kFileSize, url, path);
  ASSERT_EQ(d->WaitFor(kWaitLimitMs), WAIT_OBJECT_0);
  EXPECT_EQ(d->OffsetDownLoad(), 0);
  // find_first_not_of('\0') returning npos means the file is empty or holds only zero bytes, so no
  // data was written.
  EXPECT_EQ(ReadTestFile(path).find_first_not_of('\0'), std::string::npos);
  EXPECT_FALSE(r.SawStatus(INTERNET_STATUS_RESPONSE_RECEIVED));
  // A refused transfer reports exactly one percent event, the -1 failure signal.
  EXPECT_EQ(r.percents, std::vector<double>{-1.0});
}

TEST_F(Download, WholeFileArrivesWithProgressOnTheUiThread) {
  const std::string withScheme = Server().Url("file.bin");
  const std::string withoutScheme = withScheme.substr(std::string("http://").size());
  // The same file is fetched through the server's nolength and norange fault options, and must
  // still arrive whole.
  const std::string chunkedWhole = Server().FaultUrl("nolength,norange", "file.bin");
  for (const std::string& url : {withScheme, withoutScheme, chunkedWhole}) {
    SCOPED_TRACE(url);
    Recorder r;
    // The path goes through folders that don't exist yet. The byte comparison shows the transfer
    // makes them.
    const std::string path = dir_ / "sub\\folder\\file.bin";
    auto d = StartWholeFile(r, kFileSize, url, path);
    ASSERT_EQ(d->WaitFor(kWaitLimitMs), WAIT_OBJECT_0);

    EXPECT_EQ(ReadTestFile(path), FileBytes());
    EXPECT_EQ(d->Status(), tsStoped);
    EXPECT_EQ(d->ThisDownloadSize(), static_cast<int32_t>(kFileSize));
    EXPECT_EQ(d->OffsetDownLoad(), static_cast<int32_t>(kFileSize));
    EXPECT_EQ(d->HostPort(), Server().Port()) << "the port of the URL is used";
    ExpectCompleteProgress(r);
    // This is integer division, so it gives a lower bound on the number of chunks and therefore on
    // progress events.
    EXPECT_GE(r.percents.size(), kFileSize / TDownload::kChunkSize) << "one event per chunk of at most 4096 bytes";
    EXPECT_EQ(r.terminated, 1);
    EXPECT_EQ(r.percentsAtTermination, r.percents.size()) << "the end notice comes last";
    EXPECT_FALSE(r.offUiThread);
    EXPECT_TRUE(r.SawStatus(INTERNET_STATUS_REQUEST_SENT));
    EXPECT_TRUE(r.redirects.empty());
  }
}

TEST_F(Download, ProgressOfTheSecondConstructorGivesTheTotalFirst) {
  Recorder r;
  const std::string path = dir_ / "library.dat";
  WriteTestFile(path, "an older file that is replaced");
  // No Resume is called here: the test expects this constructor's transfer to run to its end by
  // itself. The longer old file content must be fully replaced.
  TDownload d(kFileSize, Server().Url("file.bin"), path, TDownloadProcessChange::Bind<&Recorder::Process>(&r));
  ASSERT_EQ(d.WaitFor(kWaitLimitMs), WAIT_OBJECT_0);
  EXPECT_EQ(ReadTestFile(path), FileBytes());
  ASSERT_FALSE(r.processes.empty());
  for (const auto& [total, received] : r.processes) EXPECT_EQ(total, kFileSize);
  EXPECT_EQ(r.processes.back().second, kFileSize);
  EXPECT_FALSE(r.offUiThread);
}

// Segment [5000, 20000) of a file whose first 1000 segment bytes are already
// there. The file around it holds 0xEE, so every byte written outside the
// bytes wanted shows.
TEST_F(Download, SegmentLandsAtItsOffsetAndNowhereElse) {
  // Worked example: a ranged answer starts at 5000+1000 = 6000 and writes 14000 bytes.
  // ThisDownloadSize is then 14000, while OffsetDownLoad is 20000-5000 = 15000 in every case. When
  // the range is ignored, writing starts at 5000, so both counts are 15000.
  constexpr int32_t kBegin = 5000, kDone = 1000, kEnd = 20000;
  struct Case {
    const char* name;
    std::string url;
    int32_t rewrittenFrom;  // first byte the transfer writes
  };
  const Case cases[] = {
      {"ranged answer", Server().Url("file.bin"), kBegin + kDone},
      {"range ignored: the segment is fetched again from its start", Server().FaultUrl("norange", "file.bin"), kBegin},
      {"redirected", Server().FaultUrl("redirect", "file.bin"), kBegin + kDone},
      {"chunked answer", Server().FaultUrl("nolength", "file.bin"), kBegin + kDone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_ / "segment.rpc";
    // The 0xEE fill covers the whole file, so any write outside the wanted bytes changes a byte
    // that the comparison catches.
    ASSERT_TRUE(WriteTestFile(path, std::string(kFileSize, '\xEE')));
    Recorder r;
    // Arguments are index 7, begin, bytes already done, end, URL and path, plus the offset and
    // size callbacks. Both callbacks must report index 7.
    TDownload d(7, kBegin, kDone, kEnd, c.url, path, TOffsetDownLoadChange::Bind<&Recorder::Offset>(&r),
                TDownloadSizeChange::Bind<&Recorder::Size>(&r));
    ASSERT_EQ(d.WaitFor(kWaitLimitMs), WAIT_OBJECT_0);

    std::string expected(kFileSize, '\xEE');
    // The expected image is 0xEE everywhere except [rewrittenFrom, kEnd), which holds the file's
    // own bytes at the same positions.
    expected.replace(c.rewrittenFrom, kEnd - c.rewrittenFrom, FileBytes(), c.rewrittenFrom, kEnd - c.rewrittenFrom);
    EXPECT_TRUE(ReadTestFile(path) == expected) << "bytes outside the range asked for were touched";
    EXPECT_EQ(d.ThisDownloadSize(), kEnd - c.rewrittenFrom);
    EXPECT_EQ(d.OffsetDownLoad(), kEnd - kBegin);
    EXPECT_EQ(d.Status(), tsStoped);
    ASSERT_FALSE(r.calls.empty());
    for (size_t i = 0; i < r.calls.size(); ++i) {
      EXPECT_EQ(r.calls[i], i % 2 == 0 ? "size" : "offset");
      EXPECT_EQ(r.indexes[i], 7);
    }
    // values[size-2] is the last size report and values.back() the last offset report. The final
    // reports must match the transfer's own counts.
    EXPECT_EQ(r.values[r.values.size() - 2], d.ThisDownloadSize());
    EXPECT_EQ(r.values.back(), d.OffsetDownLoad());
    EXPECT_FALSE(r.offUiThread);
  }
}

// Whatever goes wrong, the bytes that arrived stay (and are counted), no
// foreign byte reaches the file, and the owner hears -1.
TEST_F(Download, FailuresKeepWhatArrivedAndSignalFailure) {
  struct Case {
    const char* name;
    std::string url;
    size_t kept;
    // The file is made at this size. The short-body case asks for 400000 bytes, so the served
    // bytes are kept and the rest stays zero.
    int64_t asked = kFileSize;
  };
  const Case cases[] = {
      {"connection dropped mid-body", Server().FaultUrl("close=10000", "file.bin"), 10000},
      {"error page 404", Server().FaultUrl("status=404", "file.bin"), 0},
      {"error page 500", Server().FaultUrl("status=500", "file.bin"), 0},
      {"missing file", Server().Url("no-such-file.bin"), 0},
      {"endless redirect", Server().FaultUrl("loop", "file.bin"), 0},
      {"body shorter than announced", Server().FaultUrl("length=400000", "file.bin"), kFileSize, 400000},
      {"nothing listening", "http://127.0.0.1:1/file.bin", 0},
      {"scheme not fetched", "ftp://127.0.0.1/file.bin", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder r;
    const std::string path = dir_ / "failed.bin";
    const int64_t asked = c.asked;
    auto d = StartWholeFile(r, asked, c.url, path);
    ASSERT_EQ(d->WaitFor(kWaitLimitMs), WAIT_OBJECT_0);

    const std::string file = ReadTestFile(path);
    // Three checks follow: the file keeps its made size, the first c.kept bytes match the source,
    // and everything after them is zero.
    ASSERT_EQ(file.size(), static_cast<size_t>(asked)) << "the file keeps the size it was made with";
    EXPECT_TRUE(file.compare(0, c.kept, FileBytes(), 0, c.kept) == 0);
    EXPECT_EQ(file.find_first_not_of('\0', c.kept), std::string::npos) << "nothing but file data was written";
    EXPECT_EQ(d->OffsetDownLoad(), static_cast<int32_t>(c.kept));
    EXPECT_EQ(d->Status(), tsStoped);
    ASSERT_FALSE(r.percents.empty());
    EXPECT_DOUBLE_EQ(r.percents.back(), -1.0);
    EXPECT_EQ(r.terminated, 1);
  }
}

TEST_F(Download, StalledAnswerEndsAfterTheReadTimeOut) {
  Recorder r;
  const std::string path = dir_ / "stalled.bin";
  const ULONGLONG start = GetTickCount64();
  // The window of 4500 to 8500 ms puts the end after a read time-out but before the 9000 ms stall
  // named in the URL would finish. The transfer therefore stopped by itself with only the 8192
  // bytes sent before the stall.
  auto d = StartWholeFile(r, kFileSize, Server().FaultUrl("stall=8192,stallms=9000", "file.bin"), path);
  ASSERT_EQ(d->WaitFor(kWaitLimitMs), WAIT_OBJECT_0);
  const ULONGLONG spent = GetTickCount64() - start;
  EXPECT_GE(spent, 4500u);
  EXPECT_LT(spent, 8500u);
  EXPECT_EQ(d->OffsetDownLoad(), 8192);
  EXPECT_EQ(ReadTestFile(path).compare(0, 8192, FileBytes(), 0, 8192), 0);
  ASSERT_FALSE(r.percents.empty());
  EXPECT_DOUBLE_EQ(r.percents.back(), -1.0);
}

TEST_F(Download, RedirectIsFollowedAndReported) {
  Recorder r;
  const std::string path = dir_ / "moved.bin";
  auto d = StartWholeFile(r, kFileSize, Server().FaultUrl("redirect", "file.bin"), path);
  ASSERT_EQ(d->WaitFor(kWaitLimitMs), WAIT_OBJECT_0);
  EXPECT_EQ(ReadTestFile(path), FileBytes());
  ExpectCompleteProgress(r);
  // Exactly one redirect is reported, and it names the plain URL of the same file.
  EXPECT_EQ(r.redirects, std::vector<std::string>{Server().Url("file.bin")});
  bool redirectText = false;
  for (size_t i = 0; i < r.statusCodes.size(); ++i)
    redirectText = redirectText || (r.statusCodes[i] == INTERNET_STATUS_REDIRECT && r.statusTexts[i] == "Redirect");
  EXPECT_TRUE(redirectText);
}

TEST_F(Download, EmptyFileSendsNothingAndSignalsNothing) {
  Recorder r;
  const std::string path = dir_ / "empty.bin";
  // A size of zero still creates the file and sends the end notice, but makes no request and
  // reports no percent.
  auto d = StartWholeFile(r, 0, Server().Url("file.bin"), path);
  ASSERT_EQ(d->WaitFor(kWaitLimitMs), WAIT_OBJECT_0);
  EXPECT_TRUE(TestFileExists(path));
  EXPECT_EQ(ReadTestFile(path), "");
  EXPECT_TRUE(r.statusCodes.empty()) << "no request was made";
  EXPECT_TRUE(r.percents.empty());
  EXPECT_EQ(r.terminated, 1);
  EXPECT_EQ(d->Status(), tsStoped);
}

TEST_F(Download, FileThatCannotBeMadeIsReportedWithoutARequest) {
  TestAppFolder app;
  FreeFilterScanFailer();  // the skip list of this application folder
  ASSERT_TRUE(WriteTestFile(dir_ / "plainfile", "x"));
  // A folder named like the target file stands in the way, so the file itself cannot be created.
  ASSERT_TRUE(CreateDirectoryW(Widen(dir_ / "taken.dll").c_str(), nullptr));
  struct Case {
    const char* name;
    std::string path;
    double signal;
    bool skipped;
    int64_t size = kFileSize;
  };
  // First, a path through a plain file cannot get its folder: the signal is 1.0 and the path goes
  // on the skip list. Second, the folder in the way gives -1. Third, 2^32+100 bytes doesn't fit
  // the 32-bit counts: it gives -1 and no file, as checked below.
  const Case cases[] = {
      {"folder cannot be made: given up for good", dir_ / "plainfile\\sub\\lost.dll", 1.0, true},
      {"file cannot be made: failed", dir_ / "taken.dll", -1.0, false},
      {"size beyond the 32-bit counts", dir_ / "huge.dll", -1.0, false, (int64_t{1} << 32) + 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder r;
    auto d = StartWholeFile(r, c.size, Server().Url("file.bin"), c.path);
    ASSERT_EQ(d->WaitFor(kWaitLimitMs), WAIT_OBJECT_0);
    EXPECT_TRUE(d->DownLoadFailer());
    EXPECT_EQ(r.percents, std::vector<double>{c.signal});
    EXPECT_TRUE(r.statusCodes.empty()) << "no request was made";
    EXPECT_EQ(d->Status(), tsStoped);
    // Only the folder case is expected to leave an entry in the skip list.
    EXPECT_EQ(TFilterScanFailer::ExistScanFailerItem(c.path), c.skipped);
  }
  EXPECT_FALSE(TestFileExists(dir_ / "huge.dll"));
  // This is freed a second time, after the cases have run, before the app folder's TempScan.dat is
  // read for lost.dll.
  FreeFilterScanFailer();
  EXPECT_NE(ReadTestFile(app / "TempScan.dat").find("lost.dll"), std::string::npos) << "the skip list is written";
}

TEST_F(Download, OwnerStopKeepsTheBytesReceived) {
  Recorder r;
  const std::string path = dir_ / "stopped.bin";
  auto d = std::make_unique<TDownload>(kBigSize, Server().Url("big.bin"), path);
  r.stopAfter = d.get();
  // The stop is requested after five chunks. Later chunks may still land, so the kept count is
  // bounded below by this and above by half the file.
  r.stopAtBytes = 5 * TDownload::kChunkSize;
  d->SetNode(&r);
  d->OnPercentChange = TPercentChangeEvent::Bind<&Recorder::Percent>(&r);
  d->Resume();
  ASSERT_EQ(d->WaitFor(kWaitLimitMs), WAIT_OBJECT_0);

  const int32_t kept = d->OffsetDownLoad();
  EXPECT_GE(kept, r.stopAtBytes);
  EXPECT_LT(kept, static_cast<int32_t>(kBigSize / 2)) << "the loop ended soon after the stop";
  // After a stop, the bytes counted for this run equal the bytes kept, and the rest of the file
  // stays zero.
  EXPECT_EQ(d->ThisDownloadSize(), kept);
  const std::string file = ReadTestFile(path);
  EXPECT_EQ(file.compare(0, kept, BigBytes(), 0, kept), 0);
  EXPECT_EQ(file.find_first_not_of('\0', kept), std::string::npos);
  EXPECT_EQ(d->Status(), tsStoped);
  EXPECT_DOUBLE_EQ(r.percents.back(), -1.0);
}

TEST_F(Download, StopBeforeTheAnswerFetchesNothing) {
  Recorder r;
  const std::string path = dir_ / "never.bin";
  // The stop comes at 100 ms, inside the 300 ms delay the URL names. No body byte is written, and
  // the only signal is -1.
  auto d = std::make_unique<TDownload>(kFileSize, Server().FaultUrl("delay=300", "file.bin"), path);
  d->SetNode(&r);
  d->OnPercentChange = TPercentChangeEvent::Bind<&Recorder::Percent>(&r);
  d->Resume();
  Sleep(100);
  d->SetStatus(tsStoping);
  ASSERT_EQ(d->WaitFor(kWaitLimitMs), WAIT_OBJECT_0);
  EXPECT_EQ(d->OffsetDownLoad(), 0);
  EXPECT_EQ(d->Status(), tsStoped);
  EXPECT_EQ(r.percents, std::vector<double>{-1.0});
}

TEST_F(Download, FreeingARunningTransferEndsItQuietly) {
  Recorder r;
  {
    auto d = StartWholeFile(r, kBigSize, Server().Url("big.bin"), dir_ / "freed.bin");
    // Callbacks run on this thread, as the other tests check. Waiting with UI work lets them run,
    // so r.percents can grow. Each 10 ms wait must time out, because the transfer must still be
    // running when it is freed.
    for (int i = 0; i < 500 && r.percents.size() < 3; ++i) ASSERT_NE(WaitWithUiWork(d->Handle(), 10), WAIT_OBJECT_0);
    ASSERT_GE(r.percents.size(), 3u);
  }
  // Leaving the scope frees the running transfer. The recorder still exists, so any late event
  // would show up in these counts.
  EXPECT_EQ(r.terminated, 0) << "no event reaches an owner that has freed the transfer";
  EXPECT_GT(r.percents.back(), 0.0) << "nor an end signal";
}

#include "Download.h"

#include <process.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "FilterScanFailer.h"
#include "HttpExchange.h"
#include "InternetStatusText.h"
#include "RangeAnswer.h"
#include "ReDirFunc.h"
#include "StringConv.h"
#include "UiThread.h"

namespace {

// The folder part of a file path, without its trailing separator ("C:\" keeps it).
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return "";
  std::string folder = path.substr(0, slash + 1);
  while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

bool SeekTo(HANDLE file, int64_t offset) {
  LARGE_INTEGER position;
  position.QuadPart = offset;
  return SetFilePointerEx(file, position, nullptr, FILE_BEGIN) != FALSE;
}

}  // namespace

// What the transfer shares with the worker that sends its request, which may
// outlive it: the handles under their watch, and the transfer that hears
// WinInet's status reports until it lets go.
struct TDownload::TSession {
  explicit TSession(DWORD timeoutMs) : Request(nullptr, timeoutMs) {}

  void Report(uint32_t code, const std::string& newUrl) {
    std::lock_guard<std::mutex> lock(OwnerMutex);
    if (Owner) Owner->ReportStatus(code, newUrl);
  }
  void LetGo() {
    std::lock_guard<std::mutex> lock(OwnerMutex);
    Owner = nullptr;
  }

  std::mutex OwnerMutex;
  TDownload* Owner = nullptr;
  bool Sent = false;
  // Last, so closed first: closing reports through the members above.
  TWatchedRequest Request;
};

TDownload::TDownload(int32_t AIndex, int32_t AOffsetBegin, int32_t AOffsetDownLoad, int32_t AOffsetEnd,
                     const std::string& ADownloadURL, const std::string& ASavedFileName,
                     TOffsetDownLoadChange AOffsetDownLoadChange, TDownloadSizeChange ADownloadSizeChange,
                     TRangeCheck ACheck)
    : OnDownloadSizeChange(ADownloadSizeChange),
      OnOffsetDownLoadChange(AOffsetDownLoadChange),
      FIndex(AIndex),
      FOffsetBegin(AOffsetBegin),
      FOffsetDownload(AOffsetDownLoad),
      FOffsetEnd(AOffsetEnd),
      FDownloadURL(ADownloadURL),
      FSavedFileName(ASavedFileName),
      FCheck(std::move(ACheck)) {
  ParseURL(ADownloadURL);
  const int64_t first = static_cast<int64_t>(AOffsetBegin) + AOffsetDownLoad;
  // Offsets from a damaged partial-download record fetch nothing.
  const bool sane = AOffsetBegin >= 0 && AOffsetDownLoad >= 0 && first <= INT32_MAX;
  FThisBegin = sane ? static_cast<int32_t>(first) : AOffsetBegin;
  if (sane) {
    FFileStream = OwnHandle(CreateFileW(Widen(ASavedFileName).c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (FFileStream && !SeekTo(FFileStream.get(), first)) FFileStream.reset();
  }
  StartThread(false);
}

TDownload::TDownload(TWholeFile, int64_t ATotalResSize, const std::string& ADownloadURL,
                     const std::string& ASavedFileName)
    : FOffsetEnd(static_cast<int32_t>(static_cast<uint32_t>(ATotalResSize))),
      FDownloadURL(ADownloadURL),
      FSavedFileName(ASavedFileName) {
  ParseURL(ADownloadURL);
  // A size the 32-bit counts cannot hold would be fetched cut short and
  // counted complete: such a file is not prepared at all.
  FPrepared = ATotalResSize < 0 || ATotalResSize > INT32_MAX ? TPrepared::prFailed : PrepareSavedFile();
}

TDownload::TDownload(int64_t ATotalResSize, const std::string& ADownloadURL, const std::string& ASavedFileName,
                     TDownloadProcessChange AProcessChange)
    : TDownload(TWholeFile{}, ATotalResSize, ADownloadURL, ASavedFileName) {
  FProcessChange = AProcessChange;
  StartThread(false);
}

TDownload::TDownload(int64_t ATotalResSize, const std::string& ADownloadURL, const std::string& ASavedFileName)
    : TDownload(TWholeFile{}, ATotalResSize, ADownloadURL, ASavedFileName) {
  FDownLoadFailer = FPrepared != TPrepared::prReady;
  StartThread(true);
}

TDownload::~TDownload() {
  FClosing = true;
  if (FStatus.load() != tsStoped) FStatus = tsStoping;
  Resume();
  WaitFor(INFINITE);
}

void TDownload::ParseURL(const std::string& URL) {
  FUrl = SplitHttpUrl(URL);
  FProtocolName = FUrl.Scheme;
  FHostName = FUrl.Host;
  FHostPort = FUrl.Port;
  FUserName = FUrl.UserName;
  FUserPwd = FUrl.Password;
  FObjectName = FUrl.Path;
  FURLExtraInfo = FUrl.ExtraInfo;
}

TDownload::TPrepared TDownload::PrepareSavedFile() {
  try {
    if (RedirFileExists(FSavedFileName)) RedirDeleteFile(FSavedFileName);
    const std::string folder = FolderOf(FSavedFileName);
    if (!RedirDirectoryExists(folder)) RedirForceDirectories(folder);
    if (!RedirDirectoryExists(folder)) {
      // Later scans pass over a file that has no place to go.
      try {
        TFilterScanFailer::AddScanFailerItem(FSavedFileName);
      } catch (...) {
      }
      return TPrepared::prSkipped;
    }
    // Created where the scan looks: in the real system folders.
    TRedirectionOff off;
    TUniqueHandle file = OwnHandle(CreateFileW(Widen(FSavedFileName).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                               nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file || !SeekTo(file.get(), FOffsetEnd) || !SetEndOfFile(file.get()) || !SeekTo(file.get(), 0))
      return TPrepared::prFailed;
    FFileStream = std::move(file);
    return TPrepared::prReady;
  } catch (...) {
    return TPrepared::prFailed;
  }
}

void TDownload::StartThread(bool suspended) {
  const uintptr_t thread = _beginthreadex(nullptr, 0, &TDownload::ThreadEntry, this, CREATE_SUSPENDED, nullptr);
  if (!thread) throw std::runtime_error("cannot start a download thread");
  FThread.reset(reinterpret_cast<HANDLE>(thread));
  if (!suspended) Resume();
}

void TDownload::Resume() {
  if (FThread && !FStarted.exchange(true)) ResumeThread(FThread.get());
}

std::string TDownload::Validator() const {
  std::lock_guard<std::mutex> guard(FValidatorLock);
  return FValidator;
}

bool TDownload::Finished() const { return FThread && WaitForSingleObject(FThread.get(), 0) == WAIT_OBJECT_0; }

DWORD TDownload::WaitFor(DWORD timeoutMs) const {
  if (!FThread) return WAIT_OBJECT_0;
  if (IsUiThread()) return WaitWithUiWork(FThread.get(), timeoutMs);
  return WaitForSingleObject(FThread.get(), timeoutMs);
}

unsigned __stdcall TDownload::ThreadEntry(void* self) {
  static_cast<TDownload*>(self)->Execute();
  return 0;
}

void TDownload::Execute() {
  if (FPrepared == TPrepared::prSkipped) {
    // Given up on purpose: the owner counts the file as dealt with.
    FFileStream.reset();
    FStatus = tsStoped;
    SignalEnd(1.0);
  } else {
    try {
      Transfer();
    } catch (...) {
      // An event handler's error ends the transfer like a failed read.
    }
    FFileStream.reset();
    FStatus = tsStoped;
    if (FPrepared == TPrepared::prFailed || FThisDownloadSize.load() != FOffsetEnd.load()) SignalEnd(-1.0);
  }
  if (OnTerminate && !FClosing.load()) {
    try {
      RunOnUiThread([this] {
        if (!FClosing.load()) OnTerminate(this);
      });
    } catch (...) {
    }
  }
}

bool TDownload::StopRequested() const {
  const TTheadStatus status = FStatus.load();
  return status == tsStoping || status == tsStoped;
}

void TDownload::Transfer() {
  if (!FFileStream || FThisBegin.load() >= FOffsetEnd.load() || StopRequested()) return;
  auto session = std::make_shared<TSession>(kTimeoutMs);
  if (!session->Request.Root()) return;
  session->Owner = this;
  InternetSetStatusCallbackW(session->Request.Root(), &TDownload::InternetStatusCallback);
  bool unreadBody = true;
  try {
    unreadBody = Fetch(session);
  } catch (...) {
    EndSession(std::move(session), true);
    throw;
  }
  EndSession(std::move(session), unreadBody);
}

bool TDownload::Fetch(const std::shared_ptr<TSession>& session) {
  THttpExchange& exchange = session->Request.Exchange;
  TSession* const relay = session.get();
  exchange.OnRedirect = [relay](const std::string& next) { relay->Report(INTERNET_STATUS_REDIRECT, next); };
  THttpRequestSpec spec;
  spec.Headers = "RANGE: bytes=" + std::to_string(FThisBegin.load()) + "-" + std::to_string(FOffsetEnd.load()) + "\r\n";
  if (!FCheck.IfRange.empty() && FThisBegin.load() > 0) spec.Headers += "If-Range: " + FCheck.IfRange + "\r\n";
  spec.ConnectTimeoutMs = kTimeoutMs;
  spec.ReceiveTimeoutMs = kTimeoutMs;
  spec.Context = reinterpret_cast<DWORD_PTR>(relay);
  spec = session->Request.Spec(spec);
  // Sent on a worker: an owner's stop and the watch end the wait even where
  // WinInet does not return.
  const bool ended = RunWatched(
      session->Request.Watch,
      [session, url = FUrl, spec] { session->Sent = session->Request.Exchange.Send(session->Request.Root(), url, spec); },
      [this] { return StopRequested(); });
  if (!ended) return true;
  if (!session->Sent) return false;
  if (StopRequested()) return true;

  std::string contentRange;
  exchange.Header(HTTP_QUERY_CONTENT_RANGE, contentRange);
  std::string lengthText;
  int64_t contentLength = -1;
  if (exchange.Header(HTTP_QUERY_CONTENT_LENGTH, lengthText) && !lengthText.empty()) {
    try {
      contentLength = std::stoll(lengthText);
    } catch (...) {
    }
  }
  int64_t skip = 0;
  switch (JudgeRangeAnswer(exchange.StatusCode(), contentRange, FThisBegin.load(), FCheck.Total, contentLength)) {
    case TRangeAnswer::raRefused:
      return true;
    case TRangeAnswer::raWholeFile:
      // The server ignored the range and sends the file from its first byte:
      // the segment is written again from its start and counted anew.
      skip = FOffsetBegin.load();
      if (!SeekTo(FFileStream.get(), skip)) return true;
      FThisBegin = FOffsetBegin.load();
      FOffsetDownload = 0;
      break;
    case TRangeAnswer::raAsAsked:
      break;
  }
  std::string validator;
  // A weak tag may name a different body: only a strong one is kept.
  if (!exchange.Header(HTTP_QUERY_ETAG, validator) || validator.rfind("W/", 0) == 0 || validator.empty()) {
    validator.clear();
    exchange.Header(HTTP_QUERY_LAST_MODIFIED, validator);
  }
  {
    std::lock_guard<std::mutex> guard(FValidatorLock);
    FValidator = validator;
  }
  TTheadStatus expected = tsNormal;
  if (!FStatus.compare_exchange_strong(expected, tsDownLoading)) return true;  // stopped meanwhile
  return ReadAndWrite(exchange.Request(), *session->Request.Watch, skip);
}

bool TDownload::ReadAndWrite(HINTERNET request, TRequestWatch& watch, int64_t skip) {
  const auto buffer = std::make_unique<char[]>(kChunkSize);
  int64_t position = FThisBegin.load();
  const int64_t end = FOffsetEnd.load();
  while (FStatus.load() == tsDownLoading && position < end) {
    DWORD got = 0;
    if (!InternetReadFile(request, buffer.get(), kChunkSize, &got) || got == 0) return false;
    watch.Feed();
    if (FStatus.load() != tsDownLoading) break;
    const char* data = buffer.get();
    if (skip > 0) {
      const DWORD dropped = static_cast<DWORD>(std::min<int64_t>(skip, got));
      skip -= dropped;
      data += dropped;
      got -= dropped;
      if (got == 0) continue;
    }
    const DWORD wanted = static_cast<DWORD>(std::min<int64_t>(got, end - position));
    DWORD written = 0;
    const bool ok = WriteFile(FFileStream.get(), data, wanted, &written, nullptr) && written == wanted;
    position += written;
    FOffsetDownload += static_cast<int32_t>(written);
    FThisDownloadSize += static_cast<int32_t>(written);
    if (!ok) break;
    DoProgressChange();
    watch.Feed();  // the time the user-interface thread took is not the server's
  }
  return true;
}

void TDownload::EndSession(std::shared_ptr<TSession> session, bool unreadBody) {
  // From here on WinInet reports to nobody.
  session->LetGo();
  if (!unreadBody) return;
  // Closing a request whose answer was not read to its end may first read
  // the rest of it (Wine's WinInet does, for keep-alive), which for a large
  // file stopped early takes long: the handles are closed on a thread of
  // their own, so the transfer ends at once.
  try {
    std::thread([session = std::move(session)]() mutable { session.reset(); }).detach();
  } catch (...) {
    // No thread to be had: the handles close here, as they go.
  }
}

bool TDownload::HasProgressEvents() const {
  return OnDownloadSizeChange || OnOffsetDownLoadChange || FProcessChange || OnPercentChange;
}

void TDownload::DoProgressChange() {
  if (!HasProgressEvents()) return;
  RunOnUiThread([this] {
    if (FClosing.load()) return;
    const int32_t received = FThisDownloadSize.load();
    const int32_t end = FOffsetEnd.load();
    OnDownloadSizeChange(FIndex, received);
    OnOffsetDownLoadChange(FIndex, FOffsetDownload.load());
    FProcessChange(end, received);
    OnPercentChange(FNode, end > 0 ? static_cast<double>(received) / end : 0.0);
  });
}

void TDownload::SignalEnd(double percent) {
  if (!OnPercentChange || FClosing.load()) return;
  try {
    RunOnUiThread([this, percent] {
      if (!FClosing.load()) OnPercentChange(FNode, percent);
    });
  } catch (...) {
  }
}

void CALLBACK TDownload::InternetStatusCallback(HINTERNET, DWORD_PTR context, DWORD code, void* info,
                                                DWORD length) {
  auto* session = reinterpret_cast<TSession*>(context);
  if (!session) return;
  std::string newUrl;
  if (code == INTERNET_STATUS_REDIRECT && info && length) {
    const auto* text = static_cast<const wchar_t*>(info);
    newUrl = Narrow(std::wstring_view(text, wcsnlen(text, length / sizeof(wchar_t))));
  }
  session->Report(code, newUrl);
}

void TDownload::ReportStatus(uint32_t code, const std::string& newUrl) {
  // Runs inside WinInet's calls: nothing may escape.
  try {
    if (OnStatusChanged) OnStatusChanged(this, code, InternetStatusText(code));
    if (code == INTERNET_STATUS_REDIRECT) OnRedirected(this, newUrl);
  } catch (...) {
  }
}

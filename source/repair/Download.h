#pragma once
// One byte range of one file fetched over HTTP (or HTTPS) with WinInet on a
// thread of its own and written into a local file at its offset. After every
// chunk written the progress events run on the user-interface thread while
// the transfer waits for them. Every ending, success, failure or stop, leaves
// the status tsStoped; the owner judges the outcome by the byte counts and
// frees the object, which waits for its thread.
//
// The request is sent on a worker thread under a watch (RequestWatchdog.h):
// when no answer comes within the time-out the transfer ends (failed) within
// a second more, also where WinInet's own time-out does not fire.
//
// Only file data reaches the file: the answer must be 200 or a 206 for the
// range asked; a 200 to a request past byte 0 is written from the segment's
// start again; anything else ends the transfer with nothing written. Nothing
// is written past the segment's end.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "Decompress.h"  // the unit also offers the data-file inflater
#include "HttpExchange.h"
#include "HttpUrl.h"
#include "MethodEvent.h"
#include "RequestWatchdog.h"
#include "UniqueHandle.h"

enum TTheadStatus : uint8_t {
  tsNormal,       // created, request not yet sent
  tsDownLoading,  // request answered; the read loop runs while this lasts
  tsStoping,      // written by an owner to stop the transfer
  tsNoConnect,    // never set by the transfer
  tsStoped,       // the transfer has ended, or an owner asks it to end
  tsFailer,       // never set by the transfer; owners treat it as tsStoped
};

class TDownload;

// What a resumed segment asks of the server's answer: the version of the
// file its first bytes came from (sent as If-Range; the server then sends
// the whole current file if it changed) and the file's total size.
struct TRangeCheck {
  std::string IfRange;  // empty: none
  int64_t Total = -1;   // -1: not checked
};

// (AIndex, ADownloadSize)
using TDownloadSizeChange = TMethodEvent<int32_t, int32_t>;
// (AIndex, AOffsetDownLoad)
using TOffsetDownLoadChange = TMethodEvent<int32_t, int32_t>;
// (ATotalSize, ADownloadSize)
using TDownloadProcessChange = TMethodEvent<double, double>;
// (Sender, NewURL)
using TDownLoadHTTPRedirected = TMethodEvent<TDownload*, const std::string&>;
// (Sender, StatusID, StatusStr)
using TDownLoadHTTPStatusChanged = TMethodEvent<TDownload*, uint32_t, const std::string&>;
// (ANode, APercent): the share done, or the end signals 1.0 and -1.0
using TPercentChangeEvent = TMethodEvent<void*, double>;
// (Sender)
using TDownloadNotify = TMethodEvent<TDownload*>;

class TDownload {
 public:
  // A segment [AOffsetBegin, AOffsetEnd) of an existing file, of which
  // AOffsetDownLoad bytes are already there. The file is opened with sharing
  // for all (other transfers write other segments). Starts at once.
  TDownload(int32_t AIndex, int32_t AOffsetBegin, int32_t AOffsetDownLoad, int32_t AOffsetEnd,
            const std::string& ADownloadURL, const std::string& ASavedFileName,
            TOffsetDownLoadChange AOffsetDownLoadChange, TDownloadSizeChange ADownloadSizeChange,
            TRangeCheck ACheck = {});
  // A whole file of the given size, made anew (PrepareSavedFile). Starts at
  // once; when the file cannot be prepared it ends without a request.
  TDownload(int64_t ATotalResSize, const std::string& ADownloadURL, const std::string& ASavedFileName,
            TDownloadProcessChange AProcessChange);
  // As the second, without the event, created suspended: the owner sets
  // Node, OnPercentChange and OnTerminate, then calls Resume.
  TDownload(int64_t ATotalResSize, const std::string& ADownloadURL, const std::string& ASavedFileName);

  // Asks the transfer to stop and waits for its thread (running the
  // user-interface work it waits for when called on that thread). No event
  // reaches the owner any more once this has begun.
  ~TDownload();
  TDownload(const TDownload&) = delete;
  TDownload& operator=(const TDownload&) = delete;

  // Starts a transfer made suspended; does nothing once started.
  void Resume();
  // The thread's handle: signalled when the thread body has ended.
  HANDLE Handle() const { return FThread.get(); }
  bool Finished() const;
  // Waits for the thread; on the user-interface thread, runs the work the
  // transfer hands it meanwhile. Returns as WaitForSingleObject does.
  DWORD WaitFor(DWORD timeoutMs = INFINITE) const;

  // Owners write tsStoping or tsStoped to end the read loop after the chunk in hand.
  TTheadStatus Status() const { return FStatus.load(); }
  void SetStatus(TTheadStatus value) { FStatus.store(value); }

  int32_t Index() const { return FIndex; }
  int32_t OffsetBegin() const { return FOffsetBegin.load(); }
  void SetOffsetBegin(int32_t value) { FOffsetBegin.store(value); }
  int32_t OffsetDownLoad() const { return FOffsetDownload.load(); }
  void SetOffsetDownLoad(int32_t value) { FOffsetDownload.store(value); }
  int32_t OffsetEnd() const { return FOffsetEnd.load(); }
  void SetOffsetEnd(int32_t value) { FOffsetEnd.store(value); }
  int32_t ThisDownloadSize() const { return FThisDownloadSize.load(); }
  void SetThisDownloadSize(int32_t value) { FThisDownloadSize.store(value); }
  int32_t ThisBegin() const { return FThisBegin.load(); }
  bool DownLoadFailer() const { return FDownLoadFailer; }
  // The version the server gave the data it sent: a strong ETag, else
  // Last-Modified; empty before an answer was taken or when it named none.
  std::string Validator() const;

  const std::string& DownloadURL() const { return FDownloadURL; }
  const std::string& SavedFileName() const { return FSavedFileName; }
  const std::string& HostName() const { return FHostName; }
  uint16_t HostPort() const { return FHostPort; }
  const std::string& ProtocolName() const { return FProtocolName; }
  const std::string& UserName() const { return FUserName; }
  const std::string& UserPwd() const { return FUserPwd; }
  const std::string& ObjectName() const { return FObjectName; }
  const std::string& URLExtraInfo() const { return FURLExtraInfo; }

  void* Node() const { return FNode; }
  void SetNode(void* node) { FNode = node; }

  // Events. Set them before the thread runs (with the third constructor).
  // The progress events, the end signals and OnTerminate run on the
  // user-interface thread, the transfer waiting for them; OnStatusChanged
  // and OnRedirected run on the transfer's thread. Do not free the transfer
  // from inside its events.
  TDownloadSizeChange OnDownloadSizeChange;
  TOffsetDownLoadChange OnOffsetDownLoadChange;
  TPercentChangeEvent OnPercentChange;
  TDownLoadHTTPRedirected OnRedirected;
  TDownLoadHTTPStatusChanged OnStatusChanged;
  // After the thread body, the end signals included.
  TDownloadNotify OnTerminate;

  // Bytes asked for per read.
  static constexpr DWORD kChunkSize = 4096;
  // Connect and data-receive time-outs.
  static constexpr DWORD kTimeoutMs = 5000;

 private:
  enum class TPrepared { prReady, prSkipped, prFailed };
  struct TWholeFile {};

  TDownload(TWholeFile, int64_t ATotalResSize, const std::string& ADownloadURL, const std::string& ASavedFileName);
  void ParseURL(const std::string& URL);
  TPrepared PrepareSavedFile();
  void StartThread(bool suspended);

  static unsigned __stdcall ThreadEntry(void* self);
  static void CALLBACK InternetStatusCallback(HINTERNET handle, DWORD_PTR context, DWORD code, void* info,
                                              DWORD length);
  struct TSession;
  void Execute();
  void Transfer();
  // Each true when the answer's body was not read to its end.
  bool Fetch(const std::shared_ptr<TSession>& session);
  bool ReadAndWrite(HINTERNET request, TRequestWatch& watch, int64_t skip);
  static void EndSession(std::shared_ptr<TSession> session, bool unreadBody);
  bool StopRequested() const;
  bool HasProgressEvents() const;
  void DoProgressChange();
  void SignalEnd(double percent);
  void ReportStatus(uint32_t code, const std::string& newUrl);

  int32_t FIndex = 0;
  std::atomic<int32_t> FThisBegin{0};
  std::atomic<int32_t> FOffsetBegin{0};
  std::atomic<int32_t> FOffsetDownload{0};
  std::atomic<int32_t> FOffsetEnd{0};
  std::atomic<int32_t> FThisDownloadSize{0};
  std::string FDownloadURL;
  std::string FSavedFileName;
  TUniqueHandle FFileStream;
  std::atomic<TTheadStatus> FStatus{tsNormal};
  TDownloadProcessChange FProcessChange;
  std::string FHostName;
  uint16_t FHostPort = 0;
  std::string FUserName;
  std::string FUserPwd;
  std::string FURLExtraInfo;
  std::string FProtocolName;
  std::string FObjectName;
  THttpUrl FUrl;
  void* FNode = nullptr;
  bool FDownLoadFailer = false;
  TPrepared FPrepared = TPrepared::prReady;
  TRangeCheck FCheck;
  mutable std::mutex FValidatorLock;
  std::string FValidator;

  TUniqueHandle FThread;
  std::atomic<bool> FStarted{false};
  // Set by the destructor only: the owner freeing the transfer is the one
  // tie between them, and no event reaches the owner after it. A page does
  // not free a transfer it waits for (its busy scope keeps it); it stops it.
  std::atomic<bool> FClosing{false};
};

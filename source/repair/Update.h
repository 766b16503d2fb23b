#pragma once
// The repair window's download of one file, on a thread of its own that
// frees itself when done: fetch into a partial ".RPC" file, give it its
// name, copy it into its folder with redirection off, and post every status
// to a window as WM_DOWNLOAD_TASK. A stopped or failed download leaves
// nothing behind in the save folder.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "Download.h"
#include "UniqueHandle.h"
#include "UpdateTask.h"

// What the owner keeps of a running TUpdate: the thread object frees itself,
// this stays valid as long as the owner holds it.
class TUpdateControl {
 public:
  // Asks the download to end; it reports dsPause and removes its partial file.
  void Abort() { FAborted = true; }
  bool Aborted() const { return FAborted.load(); }
  // Waits for the thread to end; on the user-interface thread, running the
  // work the transfer hands it meanwhile. Returns as WaitForSingleObject.
  DWORD WaitFor(DWORD timeoutMs) const;

 private:
  friend class TUpdate;
  std::atomic<bool> FAborted{false};
  TUniqueHandle FThread;
};

class TUpdate {
 public:
  // Stores the arguments; nothing runs before Resume.
  TUpdate(bool CreateSuspended, void* VirtualNode, TScanType ScanType, const std::string& FileName,
          const std::string& SavePath, const std::string& DestPath, const std::string& DownloadURL);
  TUpdate(const TUpdate&) = delete;
  TUpdate& operator=(const TUpdate&) = delete;

  // The window that receives the reports; none: nothing is posted.
  void SetForm_Handle(HWND value) { m_Form_Handle = value; }
  HWND Form_Handle() const { return m_Form_Handle; }
  // The size the file's description gives (0: unknown). A download of
  // another size is never copied into its destination.
  void SetDescribedSize(int64_t value) { m_DescribedSize = value; }

  // Starts the thread and hands the object to it: from here on the thread
  // owns and frees it, and the owner talks to it through the control only.
  static std::shared_ptr<TUpdateControl> Run(std::unique_ptr<TUpdate> update);


 private:
  static unsigned __stdcall ThreadEntry(void* self);
  void Execute();
  bool Terminated() const { return FControl->Aborted(); }
  bool PrepareDownload();
  bool StartDownload();
  void RenameDownloadedFile();
  void SetupFile();
  void Finish();
  void Post(const std::string& text, TDownLoadStatus code, double speed, int32_t percent);
  void PostFigures(TDownLoadStatus code);
  void OffsetDownLoadChange(int32_t index, int32_t offset);
  void DownloadSizeChange(int32_t index, int32_t size);

  HWND m_Form_Handle = nullptr;
  void* m_Virtual_Node = nullptr;
  TScanType m_ScanType = stSystemFile;
  std::string m_SavePath;
  std::string m_DestPath;
  std::string m_DownloadURL;
  std::string m_FileName;
  std::string m_RpcFileName;
  int64_t m_FileSize = 0;
  std::atomic<int64_t> m_ResDownloadSize{0};
  std::atomic<int64_t> m_ResThisDownLoadSize{0};
  uint32_t m_StartTime = 0;
  std::unique_ptr<TDownload> m_DownloadThread;
  int64_t m_DescribedSize = 0;
  std::shared_ptr<TUpdateControl> FControl = std::make_shared<TUpdateControl>();
};

#pragma once
// The repair window (kind mftDownloader): takes the missing files a scan page
// found, fetches and puts them in place strictly one after the other with one
// TUpdate each, shows every file's status and progress, posts
// WM_FILE_REPAIRED to the scan page for every file put in place, and adds
// the repaired files to the fix history ("FixHis.XML") when it closes.
//
// Scan pages open it with ShowForm: it is a page of the main window's page
// area, in front of the scan page, and lives on when that page goes.
//
// The run goes on the user-interface thread inside the handler of
// WM_DOWNLOADER_START and processes messages while it waits, so Cancel and
// Return work during it; it holds the page's busy scope, so a page switch
// meanwhile stops the run and frees the window only once the run has
// unwound. Each TUpdate runs on its own thread and reaches the window only
// through posted WM_DOWNLOAD_TASK reports. The rules without the
// window live in DownloaderStatus, the history file in FixHisFile.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "BaseFrm.h"
#include "DownloaderStatus.h"
#include "Picture.h"
#include "SystemTypes.h"
#include "UpdateTask.h"
#include "VirtualTreeModel.h"

class TPNGButton;
class TPOVirtualTree;
class TUpdateControl;
struct TVTPaintInfo;

// Posted by the window to itself when it is shown: starts the run.
inline constexpr UINT WM_DOWNLOADER_START = 4025;
// Posted to the scan page for every file put in place: WPARAM the file's
// ResultNode, LPARAM 0.
inline constexpr UINT WM_FILE_REPAIRED = 2028;

class TFormDownloader : public TFormBase {
 public:
  static constexpr const char* StaticClassName = "TFormDownloader";

  // AScanFormHandle: the scan page that receives WM_FILE_REPAIRED (none: nobody).
  explicit TFormDownloader(HWND AScanFormHandle = nullptr);
  ~TFormDownloader() override;

  static TMenuFuncType StaticFuncType() { return mftDownloader; }
  static bool StaticAllowDestroy() { return true; }
  const TFormBaseClass& ClassType() const override;

  // The entry point of the scan pages: makes the window as a child of
  // AControl (the main window's page area, the scan page's parent) in front
  // of everything there, gives it a copy of the list and shows it; the run
  // starts once the caller has returned to its message loop. The window
  // belongs to AControl and frees itself when the user leaves it with Return.
  static TFormDownloader* ShowForm(HWND AScanFormHandle, TWindow& AControl, const TSoftUpdateDetailList& AFileList,
                                   int ATotalErrorsCount);

  // One row per file, in list order, every row checked.
  void InitTaskList(const TSoftUpdateDetailList& ATaskList);

  // The fix history: its records in file order (none without a file), and
  // emptying it (false, writing nothing, when there is no file).
  static std::vector<TFixHisRec> ReadFixHisFromXML();
  static bool CleanXMLFixHis();

  void ApplyLanguage(TPOMultiLanguage& Sender) override;
  void InitStyle() override;
  void AdjustLayout() override;
  void FormDestroy() override;

  TTaskStatus TaskStatus() const { return FTaskStatus; }
  // Runs the rules of the new state; nothing when it does not change.
  void SetTaskStatus(TTaskStatus value);

  void btnCancelClick();
  void btnReturnClick();

  // --- parts, for tests and the screenshot ----------------------------------------------
  TPOVirtualTree& FileList() const { return *vdtFiles; }
  TPNGButton& CancelButton() const { return *btnCancel; }
  TPNGButton& ReturnButton() const { return *btnReturn; }
  const std::vector<TFixHisRec>& FixHis() const { return FFixHis; }
  const TDownloaderLanguageRec& LanguageRec() const { return FLanguageRec; }
  std::vector<const TSoftUpdateDetailInfo*> Rows() const;
  int TotalErrorsCount() const { return FTotalErrorsCount; }

 protected:
  void FormCreate() override;
  void FormShow() override;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void Paint(Gdiplus::Graphics& canvas) override;

 private:
  void CreateControls();
  void LoadPictures();
  void RunRows();
  // One TUpdate per row while the run lasts; false when the window was asked to go meanwhile.
  bool RunEachRow(const TBusyScope& busy);
  void Abort();
  void TaskReport(std::unique_ptr<TDownLoadTask> report, TDownLoadStatus code);
  // Leaving the window: the run stops, the history gets the repaired files,
  // the menu is enabled again. Once only.
  void CloseWork();
  TSoftUpdateDetailInfo* RowData(PVirtualNode row) const;
  bool RowExists(PVirtualNode row) const;
  void UpdateButtons();

  void vdtFilesDrawNode(const TVTPaintInfo& info);
  void DrawProgressCell(const TVTPaintInfo& info, const TSoftUpdateDetailInfo& row);
  Gdiplus::Image* StatusPicture(TSoftUpdateStatus status) const;
  Gdiplus::Image* FileIcon(TFileType type) const;

  HWND FScanFormHandle = nullptr;
  TTaskStatus FTaskStatus = dltsNone;
  TDownloaderLanguageRec FLanguageRec;
  RECT FvdtFilesRect{};
  std::vector<TFixHisRec> FFixHis;
  std::shared_ptr<TUpdateControl> m_Update;
  int FTotalErrorsCount = 0;

  TPicture FProcess;
  TPicture FProcessBG;
  TPicture FStatusWaitting;
  TPicture FStatusDownloading;
  TPicture FStatusError;
  TPicture FStatusDownloaded;
  // Small system icons of ".DLL", ".EXE", ".DRV", ".FON", ".SYS" and of any other file.
  std::unique_ptr<Gdiplus::Bitmap> FFileIcons[6];

  TPOVirtualTree* vdtFiles = nullptr;
  TPNGButton* btnCancel = nullptr;
  TPNGButton* btnReturn = nullptr;
  bool FClosed = false;
};

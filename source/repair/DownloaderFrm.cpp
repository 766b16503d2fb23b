/*
 * Implements the repair window: it builds a four-column file list from the scan page's list, and
 * on its first show posts itself WM_DOWNLOADER_START, whose handler runs the rows one after the
 * other on the user-interface thread. Each row gets a TUpdate started through TUpdate::Run, and
 * the loop keeps processing messages while it waits, so WM_DOWNLOAD_TASK reports from the worker
 * update the row, collect history records and notify the scan page. Cancel and Return move
 * FTaskStatus to dltsAbort, which aborts the running TUpdate and ends the loop. CloseWork runs
 * once, from FormDestroy or the destructor: it aborts and waits, drains pending reports and
 * appends the collected records to the history.
 */
#include "DownloaderFrm.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "CommFuncLibs.h"
#include "Drawing.h"
#include "FixHisFile.h"
#include "LocalTime.h"
#include "MessagePump.h"
#include "PNGButton.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "TextRecord.h"
#include "Update.h"
#include "VirtualTree.h"

namespace {

// The section of the language file that LoadTextRecord and LanguageItems read this window's texts
// from.
constexpr char kSection[] = "TFormDownloader";
// Each row pumps messages for at least this long after its TUpdate starts before its thread's end
// is checked, so files start at least this far apart while the run lasts.
constexpr DWORD kMinStartGapMs = 3000;
// The longest sleep between two message-processing passes in every wait of the run, of Abort and
// of the slice wait for a thread.
constexpr DWORD kSliceMs = 100;
// How long leaving the window waits for the running file's thread; it ends
// within a few seconds of being told (its transfer is given 5 s).
constexpr DWORD kCloseWaitMs = 15000;

// Colour of the file name line in the file column; kGreyText is for the size line and the text
// under the progress bar.
constexpr TColor kNameColor = 0x23406B;
constexpr TColor kGreyText = 0x808080;

// Maps each language key to the record field LoadTextRecord fills; the title of column 3 is not
// here and is read directly in ApplyLanguage.
const TTextField<TDownloaderLanguageRec> kTextFields[] = {
    {"vdtFilesHeaderCol_0", &TDownloaderLanguageRec::vdtFilesHeaderCol_0},
    {"vdtFilesHeaderCol_1", &TDownloaderLanguageRec::vdtFilesHeaderCol_1},
    {"vdtFilesHeaderCol_2", &TDownloaderLanguageRec::vdtFilesHeaderCol_2},
    {"varNone", &TDownloaderLanguageRec::varNone},
    {"varWaitforConnect", &TDownloaderLanguageRec::varWaitforConnect},
    {"btnCancel_Caption", &TDownloaderLanguageRec::btnCancel_Caption},
    {"btnReturn_Caption", &TDownloaderLanguageRec::btnReturn_Caption},
    {"varStop", &TDownloaderLanguageRec::varStop},
    {"varPause", &TDownloaderLanguageRec::varPause},
    {"varSetuping", &TDownloaderLanguageRec::varSetuping},
    {"varSetupFailure", &TDownloaderLanguageRec::varSetupFailure},
    {"varSetupCompleted", &TDownloaderLanguageRec::varSetupCompleted},
    {"varProcessComplete", &TDownloaderLanguageRec::varProcessComplete},
    {"varDownloadPause", &TDownloaderLanguageRec::varDownloadPause},
};

// The small icon at that index of the shell's system image list, or null.
std::unique_ptr<Gdiplus::Bitmap> SystemSmallIcon(int index) {
  // A negative index has no icon in the list.
  if (index < 0) return nullptr;
  SHFILEINFOW info{};
  // With SHGFI_USEFILEATTRIBUTES no real file is needed; the call only serves to obtain the system
  // image list, from which the index then picks the icon.
  const auto list = reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(L".dll", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                     SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES));
  if (!list) return nullptr;
  HICON icon = ImageList_GetIcon(list, index, ILD_TRANSPARENT);
  if (!icon) return nullptr;
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromHICON(icon));
  // The icon is destroyed on every path after ImageList_GetIcon succeeds, including when the
  // bitmap turns out unusable.
  DestroyIcon(icon);
  if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok) return nullptr;
  return bitmap;
}

// Index into the window's file icons: ".DLL", ".EXE", ".DRV", ".FON", ".SYS", other.
int FileIconSlot(TFileType type) {
  // Slots follow the order of the extensions in LoadPictures; ftNone and every other type share
  // slot 5, the icon at system index 0.
  switch (type) {
    case ftDll: return 0;
    case ftExe: return 1;
    case ftDrv: return 2;
    case ftFon: return 3;
    case ftSys: return 4;
    default: return 5;
  }
}

}  // namespace

// The window text names the page for tools that look for it from outside.
TFormDownloader::TFormDownloader(HWND AScanFormHandle) : FScanFormHandle(AScanFormHandle) {
  SetCaption(StaticClassName);
}

TFormDownloader::~TFormDownloader() {
  // CloseWork is once-only through FClosed, so after FormDestroy this does nothing; exceptions are
  // swallowed because a destructor must not throw.
  try {
    CloseWork();  // freed without FormDestroy: its host went
  } catch (...) {
  }
}

const TFormBaseClass& TFormDownloader::ClassType() const { return FormClass<TFormDownloader>(); }

TFormDownloader* TFormDownloader::ShowForm(HWND AScanFormHandle, TWindow& AControl,
                                           const TSoftUpdateDetailList& AFileList, int ATotalErrorsCount) {
  // Adopt gives AControl ownership and returns the raw pointer, so the window lives as long as
  // AControl keeps it.
  auto* form = static_cast<TFormDownloader*>(AControl.Adopt(std::make_unique<TFormDownloader>(AScanFormHandle)));
  form->SetVisible(false);  // shown once filled, so the show handler starts a full list
  try {
    form->CreateHandle(&AControl);
    form->FTotalErrorsCount = ATotalErrorsCount;
    form->InitTaskList(AFileList);
    form->BringToFront();
    form->Show();
  } catch (...) {
    // On any failure the half-made window is freed from AControl and the exception passes on, so
    // the caller never receives a partial window.
    AControl.FreeChild(form);
    throw;
  }
  return form;
}

// Thin static wrappers over the history file's ReadFixHis and ClearFixHis.
std::vector<TFixHisRec> TFormDownloader::ReadFixHisFromXML() { return ReadFixHis(); }
bool TFormDownloader::CleanXMLFixHis() { return ClearFixHis(); }

// --- creation ------------------------------------------------------------------------------

void TFormDownloader::FormCreate() {
  // Order matters: ApplyLanguage, AdjustLayout and UpdateButtons all use the pictures and controls
  // made just before.
  TFormBase::FormCreate();
  LoadPictures();
  CreateControls();
  // Without the shared process objects the language record keeps its default-constructed texts.
  if (ProcessObjectsExist()) ApplyLanguage(MultiLanguage());
  AdjustLayout();
  UpdateButtons();
}

void TFormDownloader::InitStyle() { SetColor(clWhite); }

void TFormDownloader::LoadPictures() {
  FProcess = LoadSharedPicture("FileUpdateProcess");
  FProcessBG = LoadSharedPicture("FileUpdateProcessBG");
  FStatusWaitting = LoadSharedPicture("Status_Waitting");
  FStatusDownloading = LoadSharedPicture("Status_Downloading");
  FStatusError = LoadSharedPicture("Status_Error");
  FStatusDownloaded = LoadSharedPicture("Status_Downlanded");
  const char* const extensions[] = {".DLL", ".EXE", ".DRV", ".FON", ".SYS"};
  // Each slot may stay null when no icon is found; FileIcon then returns null and the file column
  // draws no icon.
  for (int i = 0; i < 5; ++i) FFileIcons[i] = SystemSmallIcon(GetFileIconIndex(extensions[i]));
  FFileIcons[5] = SystemSmallIcon(0);
}

void TFormDownloader::CreateControls() {
  vdtFiles = Make<TPOVirtualTree>();
  vdtFiles->SetName("vdtFiles");
  // Status and progress columns start at their minimum widths; AdjustLayout replaces all four
  // widths from DownloaderLayout.
  vdtFiles->SetColumns({{"", kStatusColumnWidth, kStatusColumnWidth, 1},
                        {"", 200},
                        {"", 120},
                        {"", kProgressColumnMinWidth, kProgressColumnMinWidth}});
  vdtFiles->SetDefaultNodeHeight(48);
  vdtFiles->SetHeaderHeight(30);
  vdtFiles->SetHeaderFont(PageFont(8, true));
  vdtFiles->SetIndent(0);
  vdtFiles->SetGridLines(false, true);
  // Every cell is drawn by vdtFilesDrawNode.
  vdtFiles->OnDrawNode = [this](TPOVirtualTree&, const TVTPaintInfo& info) { vdtFilesDrawNode(info); };

  btnReturn = MakePageButton(*this, "btnReturn", "NormalButton", [this] { btnReturnClick(); });
  btnCancel = MakePageButton(*this, "btnCancel", "NormalButton", [this] { btnCancelClick(); });
}

void TFormDownloader::ApplyLanguage(TPOMultiLanguage& Sender) {
  LoadTextRecord(Sender, kSection, FLanguageRec, kTextFields);
  vdtFiles->SetColumnText(0, FLanguageRec.vdtFilesHeaderCol_0);
  vdtFiles->SetColumnText(1, FLanguageRec.vdtFilesHeaderCol_1);
  vdtFiles->SetColumnText(2, FLanguageRec.vdtFilesHeaderCol_2);
  // Column 3's title is read straight from the language items rather than through the record.
  vdtFiles->SetColumnText(3, Sender.LanguageItems(kSection, "vdtFilesHeaderCol_3"));
  btnCancel->SetCaption(FLanguageRec.btnCancel_Caption);
  btnReturn->SetCaption(FLanguageRec.btnReturn_Caption);
  // Redone because the status column's width depends on the measured width of its title in the new
  // language.
  AdjustLayout();
}

void TFormDownloader::AdjustLayout() {
  // Layout can be asked for before CreateControls has made the list; there is nothing to place
  // then.
  if (!vdtFiles) return;
  // The status title is measured so it shows whole in every language.
  const int statusTitle = MeasureText(FLanguageRec.vdtFilesHeaderCol_0, vdtFiles->HeaderFont()).cx + 14;
  const TDownloaderLayout l =
      DownloaderLayout(ClientWidth(), ClientHeight(), btnCancel->Width(), btnCancel->Height(), statusTitle);
  btnCancel->SetBounds(l.Cancel.Left, l.Cancel.Top, l.Cancel.Width, l.Cancel.Height);
  btnReturn->SetBounds(l.Return.Left, l.Return.Top, l.Return.Width, l.Return.Height);
  // The frame rectangle is kept for Paint; the list goes 1 px inside it on every side, with sizes
  // clamped at 0 for a very small window.
  FvdtFilesRect = RECT{l.ListFrame.Left, l.ListFrame.Top, l.ListFrame.Left + l.ListFrame.Width,
                       l.ListFrame.Top + l.ListFrame.Height};
  vdtFiles->SetBounds(l.ListFrame.Left + 1, l.ListFrame.Top + 1, std::max(0, l.ListFrame.Width - 2),
                      std::max(0, l.ListFrame.Height - 2));
  // Status and progress keep their minimums; DownloaderLayout splits what is left 60 to 40 between
  // file and version.
  std::vector<TVirtualTreeColumn>& columns = vdtFiles->Columns();
  columns[0].Width = l.StatusColumnWidth;
  columns[1].Width = l.FileColumnWidth;
  columns[2].Width = l.VersionColumnWidth;
  columns[3].Width = l.ProgressColumnWidth;
  vdtFiles->Invalidate();
  Invalidate();
}

void TFormDownloader::Paint(Gdiplus::Graphics& canvas) {
  // The list sits one pixel inside: what shows of this is its frame.
  FillRect(canvas, ToRectF(FvdtFilesRect), kPageFrameColor);
}

// --- rows ----------------------------------------------------------------------------------

void TFormDownloader::InitTaskList(const TSoftUpdateDetailList& ATaskList) {
  // BeginUpdate and EndUpdate bracket the additions so the list is redrawn once.
  vdtFiles->BeginUpdate();
  for (const TSoftUpdateDetailInfo& file : ATaskList) {
    // Only these fields are copied; status, progress and speed of every new row start at their
    // defaults.
    TSoftUpdateDetailInfo row;
    row.ResultNode = file.ResultNode;
    row.ScanType = file.ScanType;
    row.FileType = file.FileType;
    row.FileName = file.FileName;
    row.FileSize = file.FileSize;
    row.FileVer = file.FileVer;
    row.CreationTime = file.CreationTime;
    row.DownLoadUrl = file.DownLoadUrl;
    row.SavePath = file.SavePath;
    row.DestPath = file.DestPath;
    PVirtualNode node = vdtFiles->AddChild(nullptr, std::move(row));
    // The row keeps its own node.
    RowData(node)->UpdateNode = node;
    vdtFiles->SetCheckState(node, csCheckedNormal);
  }
  vdtFiles->EndUpdate();
}

TSoftUpdateDetailInfo* TFormDownloader::RowData(PVirtualNode row) const {
  // Null when the list is not made yet or the node carries no data.
  return vdtFiles ? vdtFiles->GetNodeData<TSoftUpdateDetailInfo>(row) : nullptr;
}

bool TFormDownloader::RowExists(PVirtualNode row) const {
  // A linear walk over every node; TaskReport uses it to drop reports for rows no longer in the
  // list.
  for (PVirtualNode n = vdtFiles->GetFirst(); n; n = vdtFiles->GetNext(n))
    if (n == row) return true;
  return false;
}

std::vector<const TSoftUpdateDetailInfo*> TFormDownloader::Rows() const {
  // Nodes without data are skipped.
  std::vector<const TSoftUpdateDetailInfo*> rows;
  for (PVirtualNode n = vdtFiles->GetFirst(); n; n = vdtFiles->GetNext(n))
    if (const TSoftUpdateDetailInfo* info = RowData(n)) rows.push_back(info);
  return rows;
}

// --- the run -------------------------------------------------------------------------------

void TFormDownloader::FormShow() {
  TFormBase::FormShow();
  // Posted rather than called, so the run starts from the message loop after ShowForm has
  // returned; any later show finds FTaskStatus past dltsNone and starts nothing.
  if (FTaskStatus == dltsNone) PostMessageW(Handle(), WM_DOWNLOADER_START, 0, 0);
}

LRESULT TFormDownloader::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_DOWNLOAD_TASK:
      // TakeDownLoadTask turns WPARAM into an owned report; LPARAM carries the status code.
      TaskReport(TakeDownLoadTask(wp), static_cast<TDownLoadStatus>(lp));
      return 0;
    case WM_DOWNLOADER_START:
      // Checked again here because the window may have been closed or aborted between posting and
      // handling.
      if (FTaskStatus == dltsNone && !FClosed) SetTaskStatus(dltsUpdating);
      return 0;
    default:
      return TFormBase::HandleMessage(msg, wp, lp);
  }
}

void TFormDownloader::UpdateButtons() {
  const TDownloaderButtons b = DownloaderButtons(FTaskStatus);
  btnCancel->SetEnabled(b.CancelEnabled);
  btnReturn->SetEnabled(b.ReturnEnabled);
}

void TFormDownloader::SetTaskStatus(TTaskStatus value) {
  // An unchanged value returns early, so a second abort request from a nested loop runs Abort only
  // once.
  if (value == FTaskStatus) return;
  FTaskStatus = value;
  UpdateButtons();
  // dltsUpdating runs the whole row loop before this returns; dltsAbort blocks in Abort until the
  // running thread ends.
  if (value == dltsUpdating)
    RunRows();
  else if (value == dltsAbort)
    Abort();
}

void TFormDownloader::RunRows() {
  // While the scope lives the page counts as busy; busy.Alive turns false when the window was
  // asked to go meanwhile.
  const TBusyScope busy(*this);
  // The main menu stays disabled for the whole run; each way out enables it again, and when the
  // window went, CloseWork does so.
  EnableMainMenu(false);
  try {
    if (!RunEachRow(busy)) return;  // asked to go: FormDestroy stopped the run and enabled the menu
  } catch (...) {
    // Only when the window still exists; otherwise CloseWork has already enabled the menu.
    if (busy.Alive()) EnableMainMenu(true);
    throw;
  }
  // Nothing to do at all also counts as every file in place.
  if (FTaskStatus == dltsUpdating && Rows().empty()) SetTaskStatus(dltsUpdated);
  EnableMainMenu(true);
}

bool TFormDownloader::RunEachRow(const TBusyScope& busy) {
  // Messages are processed until the time is up or the run leaves dltsUpdating.
  const auto waitWhileUpdating = [&](DWORD ms) {
    // GetTickCount64 does not wrap, so end stays later than now.
    const ULONGLONG end = GetTickCount64() + ms;
    while (FTaskStatus == dltsUpdating) {
      const ULONGLONG now = GetTickCount64();
      if (now >= end) break;
      // Sleeps until input arrives or the slice or the remaining time runs out, whichever is
      // first.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(end - now, kSliceMs)),
                                QS_ALLINPUT);
      ProcessMessages();
      // After processing messages the window may be gone; the wait returns before touching
      // anything else.
      if (!busy.Alive()) return false;
      // The application ending is handled as an abort of the run.
      if (ApplicationTerminated()) SetTaskStatus(dltsAbort);
    }
    return busy.Alive();
  };
  // Walks top-level rows only and stops as soon as the status leaves dltsUpdating.
  for (PVirtualNode row = vdtFiles->GetFirst(); row && FTaskStatus == dltsUpdating;
       row = vdtFiles->GetNextSibling(row)) {
    const TSoftUpdateDetailInfo& file = *RowData(row);
    auto update = std::make_unique<TUpdate>(true, row, file.ScanType, file.FileName, file.SavePath, file.DestPath,
                                            file.DownLoadUrl);
    update->SetForm_Handle(Handle());
    update->SetDescribedSize(file.FileSize);
    // Run takes the TUpdate and returns the shared control that Abort and CloseWork use while the
    // thread runs.
    m_Update = TUpdate::Run(std::move(update));
    vdtFiles->ScrollIntoView(row);
    // Example: a file finished in 1 s still leaves about 2 s of message processing before the next
    // row starts.
    if (!waitWhileUpdating(kMinStartGapMs)) return false;
    // Then the thread's end is awaited in 100 ms slices, pumping so its reports reach TaskReport.
    while (FTaskStatus == dltsUpdating && m_Update->WaitFor(kSliceMs) == WAIT_TIMEOUT) {
      ProcessMessages();
      if (!busy.Alive()) return false;
      if (ApplicationTerminated()) SetTaskStatus(dltsAbort);
    }
  }
  // The last reports of the last file arrive after its thread has ended.
  ProcessMessages();
  return busy.Alive();
}

void TFormDownloader::Abort() {
  // Nothing to do when no file was ever started.
  if (!m_Update) return;
  // Nested in the run's own scope when Cancel is pressed during it: the wait goes on all the same.
  const TBusyScope busy(*this);
  m_Update->Abort();
  // No time limit here; it returns early only when the window goes, and CloseWork then waits with
  // its own bounded timeout.
  while (m_Update->WaitFor(kSliceMs) == WAIT_TIMEOUT) {
    ProcessMessages();
    if (!busy.Alive()) return;
  }
}

void TFormDownloader::TaskReport(std::unique_ptr<TDownLoadTask> report, TDownLoadStatus code) {
  // Null reports and reports for rows no longer in the list are ignored.
  if (!report) return;
  auto* row = static_cast<PVirtualNode>(report->Node);
  if (!RowExists(row)) return;
  TSoftUpdateDetailInfo& info = *RowData(row);
  ApplyReport(info, *report, code);
  // Only a file put in place makes a history record and a notice to the scan page.
  if (code == dsSetupComplete) {
    TFixHisRec rec;
    rec.FixDate = Now();
    rec.FileName = info.FileName;
    rec.FilePath = info.DestPath;
    rec.FileVer = info.FileVer;
    rec.FileSize = info.FileSize;
    rec.CreationTime = info.CreationTime;
    FFixHis.push_back(rec);
    // The notice goes out only when a scan page handle was given.
    if (FScanFormHandle) PostMessageW(FScanFormHandle, WM_FILE_REPAIRED, reinterpret_cast<WPARAM>(info.ResultNode), 0);
  }
  vdtFiles->InvalidateNode(row);
  std::vector<TSoftUpdateStatus> statuses;
  for (const TSoftUpdateDetailInfo* r : Rows()) statuses.push_back(r->UpdateStatus);
  // After closing, status never changes here; while open, the run ends as dltsUpdated once every
  // row is susSetupComplete.
  if (!FClosed && EveryFilePlaced(statuses)) SetTaskStatus(dltsUpdated);
}

// --- leaving -------------------------------------------------------------------------------

void TFormDownloader::btnCancelClick() {
  // Cancel acts only during the run.
  if (FTaskStatus == dltsUpdating) SetTaskStatus(dltsAbort);
}

void TFormDownloader::btnReturnClick() {
  // During a run Return only aborts it; a later press leaves the window.
  if (FTaskStatus == dltsUpdating) {
    SetTaskStatus(dltsAbort);
    return;
  }
  Release();  // runs FormDestroy, which closes
}

void TFormDownloader::FormDestroy() {
  // Base teardown runs first, then the once-only close work.
  TFormBase::FormDestroy();
  CloseWork();
}

void TFormDownloader::CloseWork() {
  // FClosed keeps FormDestroy and the destructor from doing this twice.
  if (FClosed) return;
  FClosed = true;
  // The row loop ends with the status; it does not wait here.
  if (FTaskStatus == dltsUpdating) FTaskStatus = dltsAbort;
  if (m_Update) {
    m_Update->Abort();
    // The wait is bounded by kCloseWaitMs and its result is not checked.
    m_Update->WaitFor(kCloseWaitMs);
  }
  // Reports already posted still count: a file put in place goes into the history.
  if (HandleAllocated()) {
    MSG msg;
    // Only this window's WM_DOWNLOAD_TASK messages are taken; with FClosed set, TaskReport records
    // them without changing the status.
    while (PeekMessageW(&msg, Handle(), WM_DOWNLOAD_TASK, WM_DOWNLOAD_TASK, PM_REMOVE))
      TaskReport(TakeDownLoadTask(msg.wParam), static_cast<TDownLoadStatus>(msg.lParam));
  }
  // The history file is touched only when something was repaired.
  if (!FFixHis.empty()) AppendFixHis(FFixHis);
  // The menu is enabled even when a run had left it disabled.
  EnableMainMenu(true);
}

// --- drawing -------------------------------------------------------------------------------

Gdiplus::Image* TFormDownloader::StatusPicture(TSoftUpdateStatus status) const {
  // StatusIconOf picks the picture; TStatusIcon::None, the setup failure, draws none.
  switch (StatusIconOf(status)) {
    case TStatusIcon::Waiting: return FStatusWaitting.get();
    case TStatusIcon::Downloading: return FStatusDownloading.get();
    case TStatusIcon::Error: return FStatusError.get();
    case TStatusIcon::Downloaded: return FStatusDownloaded.get();
    case TStatusIcon::None: break;
  }
  return nullptr;
}

Gdiplus::Image* TFormDownloader::FileIcon(TFileType type) const { return FFileIcons[FileIconSlot(type)].get(); }

void TFormDownloader::vdtFilesDrawNode(const TVTPaintInfo& paint) {
  const TSoftUpdateDetailInfo* row = RowData(paint.Node);
  // Nodes without data draw nothing.
  if (!row) return;
  const RECT& r = paint.CellRect;
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  TTextFormat oneLine;
  oneLine.Vert = TVertAlign::Center;
  oneLine.Ellipsis = true;
  switch (paint.Column) {
    case 0:
      // Centred in the cell: a 40 px wide cell with a 16 px picture puts it 12 px in.
      if (Gdiplus::Image* picture = StatusPicture(row->UpdateStatus))
        DrawPicture(paint.Canvas, picture, r.left + (w - static_cast<int>(picture->GetWidth())) / 2,
                    r.top + (h - static_cast<int>(picture->GetHeight())) / 2);
      break;
    case 1: {
      TFileType type = row->FileType;
      // A row without a type gets one from its file name's extension.
      if (type == ftNone) type = FileTypeOfExtension(ExtractFileExt(row->FileName));
      // The 16x16 icon sits 4 px in; text starts at 26 px so it clears the icon.
      if (Gdiplus::Image* icon = FileIcon(type)) DrawPictureStretched(paint.Canvas, icon, ToRectF(r.left + 4, r.top + 8, 16, 16));
      const float textLeft = static_cast<float>(r.left + 26);
      // Clamped so a narrow cell gives no negative width.
      const float textWidth = std::max(0.0f, static_cast<float>(r.right - 4) - textLeft);
      // The name goes on the upper line and the formatted size under it.
      DrawText(paint.Canvas, row->FileName, PageFont(9, true, kNameColor),
               Gdiplus::RectF(textLeft, static_cast<float>(r.top + 6), textWidth, 18), oneLine);
      DrawText(paint.Canvas, FormatFileSize(row->FileSize), PageFont(8, false, kGreyText),
               Gdiplus::RectF(textLeft, static_cast<float>(r.top + 25), textWidth, 16), oneLine);
      break;
    }
    case 2:
      DrawText(paint.Canvas, row->FileVer, PageFont(8),
               ToRectF(r.left + 4, r.top, std::max(0, w - 8), h), oneLine);
      break;
    case 3:
      DrawProgressCell(paint, *row);
      break;
  }
}

void TFormDownloader::DrawProgressCell(const TVTPaintInfo& paint, const TSoftUpdateDetailInfo& row) {
  const RECT& r = paint.CellRect;
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  // Speed text is made only while downloading; other states pass it empty.
  const std::string speed = row.UpdateStatus == susDownLoading ? FormatFileSizeFloat(row.Speed) : std::string();
  // ProgressCellOf decides between plain text and a bar with its texts.
  const TProgressCell cell = ProgressCellOf(row.UpdateStatus, row.Process, row.Percentage, speed, FLanguageRec);
  TTextFormat oneLine;
  oneLine.Vert = TVertAlign::Center;
  oneLine.Ellipsis = true;
  if (!cell.Bar) {
    DrawText(paint.Canvas, cell.Text, PageFont(8), ToRectF(r.left + 4, r.top, std::max(0, w - 8), h), oneLine);
    return;
  }
  // The bar takes what the text beside it leaves, within the picture's own width.
  const int barWidth = std::clamp(w - 84, 40, 113);
  const int barTop = r.top + 13;
  const Gdiplus::RectF track = ToRectF(r.left + 4, barTop, barWidth, 8);
  // Without the pictures a framed rectangle and a solid fill stand in for track and bar.
  if (FProcessBG)
    DrawPictureStretched(paint.Canvas, FProcessBG.get(), track);
  else
    FrameRoundRect(paint.Canvas, track, 3, kPageFrameColor);
  // The fill is 4 px narrower than the track: at 113 px and 50 percent it is 109 * 50 / 100 = 54
  // px.
  const int filled = (barWidth - 4) * cell.Percent / 100;
  if (filled > 0) {
    // Inset 2 px from the track's left and top, 4 px high.
    const Gdiplus::RectF fill = ToRectF(r.left + 6, barTop + 2, filled, 4);
    if (FProcess)
      DrawPictureStretched(paint.Canvas, FProcess.get(), fill);
    else
      FillRect(paint.Canvas, fill, 0x58A218);
  }
  // The percentage text goes under the bar, as wide as the bar.
  DrawText(paint.Canvas, cell.Text, PageFont(8, false, kGreyText), ToRectF(r.left + 4, barTop + 12, barWidth, 16),
           oneLine);
  // The right-hand text starts 6 px after the bar and ends 2 px before the cell's right edge.
  const int rightLeft = r.left + 4 + barWidth + 6;
  DrawText(paint.Canvas, cell.RightText, PageFont(8), ToRectF(rightLeft, barTop - 4, std::max(0, static_cast<int>(r.right) - 2 - rightLeft), 16),
           oneLine);
}

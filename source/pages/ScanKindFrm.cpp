/*
 * A scan page for one kind of system file, chosen by FInfo.Kind: DLL, EXE or SYS. The scan button
 * runs the TKorvane scanner synchronously, and each file it reports becomes a row of vdtFiles; the
 * fix button hands copies of those rows to the downloader form. FTaskStatus drives the page:
 * SetTaskStatus resets counters, writes the HTML report after a scan that found files, switches
 * the notebook between the info sheet and the result list, and lays the page out again. Scanning
 * pumps messages, so click handlers check a busy scope before touching the page again. Repaired
 * files are counted from WM_FILE_REPAIRED messages.
 */
#include "ScanKindFrm.h"

#include <shellapi.h>

#include <algorithm>
#include <cmath>

#include "AppPaths.h"
#include "CommFuncLibs.h"
#include "Config.h"
#include "DownloaderFrm.h"
#include "FileBytes.h"
#include "LocalTime.h"
#include "MessagePump.h"
#include "PNGButton.h"
#include "PONotebook.h"
#include "POPaintBox.h"
#include "POPanel.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "ReDirFunc.h"
#include "ScanHandOver.h"
#include "ScanKindReport.h"
#include "ScanReportFile.h"
#include "StringConv.h"
#include "TextRecord.h"
#include "VirtualTree.h"

using enum TScanKindStatus;

namespace {

constexpr TColor kSheetHeadColor = 0xEAEAEA;
constexpr TColor kFoundColor = 0xFF0000;
constexpr TColor kNoneFoundColor = 0x008000;
constexpr int kSplitter = 5;
constexpr float kCountFontSize = 16;
// Scan progress repaints at most once per this many milliseconds; see OnScanProc.
constexpr uint32_t kRepaintEveryMs = 1000;

// Each entry pairs a text-record key, the stringized field name, with the member it fills, so
// LoadTextRecord sets every caption from this one table. A field added to TScanDLLStrRect is
// loaded only if it also gets an entry here.
const TTextField<TScanDLLStrRect> kTextFields[] = {
#define SCAN_TEXT(name) TTextField<TScanDLLStrRect>{#name, &TScanDLLStrRect::name}
    SCAN_TEXT(Header_Title_Caption),        SCAN_TEXT(Header_Description1_Caption),
    SCAN_TEXT(Header_Description2_Caption), SCAN_TEXT(Header_Description3_Caption),
    SCAN_TEXT(Body_ScanResult_Caption),     SCAN_TEXT(Body_FixedResult_Caption),
    SCAN_TEXT(Button_Scan_Caption),         SCAN_TEXT(Button_FixAll_Caption),
    SCAN_TEXT(Button_Report_Caption),       SCAN_TEXT(Body_Sheet_Info_Header_Caption),
    SCAN_TEXT(vdtFiles_Header_Col_0),       SCAN_TEXT(vdtFiles_Header_Col_1),
    SCAN_TEXT(vdtFiles_Header_Col_2),
#undef SCAN_TEXT
};

// The shell's large icon of a file extension, or null.
std::unique_ptr<Gdiplus::Bitmap> ExtensionIcon(const char* extension) {
  // SHGFI_USEFILEATTRIBUTES makes the shell answer from the extension alone, without any file on
  // disk.
  SHFILEINFOW info{};
  if (!SHGetFileInfoW(Widen(extension).c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                      SHGFI_ICON | SHGFI_LARGEICON | SHGFI_USEFILEATTRIBUTES) ||
      !info.hIcon)
    return nullptr;
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromHICON(info.hIcon));
  // SHGetFileInfo leaves the icon handle to the caller, so it is released whether or not the
  // bitmap conversion worked.
  DestroyIcon(info.hIcon);
  if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok) return nullptr;
  return bitmap;
}

// Any file type other than EXE and SYS is shown with the DLL icon.
const char* ExtensionOf(TFileType kind) {
  switch (kind) {
    case ftExe: return ".EXE";
    case ftSys: return ".SYS";
    default: return ".DLL";
  }
}

// Converts edge coordinates to the left, top, width, height form ToRectF takes; e.g. Box(80, 14,
// 300, 42) is a 220 by 28 rectangle at (80, 14).
Gdiplus::RectF Box(int left, int top, int right, int bottom) { return ToRectF(left, top, right - left, bottom - top); }

}  // namespace

TFormScanKind::TFormScanKind(const TScanKindInfo& info) : FInfo(info) { SetCaption(info.ClassName); }

TFormScanKind::~TFormScanKind() = default;

// The report path is relative to the application folder, so every scan of this kind overwrites the
// same file.
std::string TFormScanKind::ReportFileName() const { return ApplicationFolder() + FInfo.ReportFile; }

int TFormScanKind::HeaderHeight() const { return HeaderBandHeight(FInfo, FLanguageCode); }

// --- creation ------------------------------------------------------------------------------

void TFormScanKind::FormCreate() {
  TFormBase::FormCreate();
  FKorvane = std::make_unique<TKorvane>();
  // The scan-start handler empties the list and restarts the repaint timer and the found count
  // before the first file is reported.
  FKorvane->SetOnScanStart([this](TKorvane*) {
    vdtFiles->Clear();
    FTickCount = GetTickCount();
    FFoundCount = 0;
  });
  FKorvane->SetOnScanProc([this](TKorvane*, double percent) { OnScanProc(percent); });
  FKorvane->SetOnScanError([this](TKorvane*, TScanType t, const std::string& n, const std::string& p,
                                  const std::string& v, int32_t size, TDateTime c) { OnScanError(t, n, p, v, size, c); });
  // Pumping messages on every scanned file keeps the window responsive during the synchronous
  // scan, and is why the click handlers guard against reentry.
  FKorvane->SetOnScanFile([](const std::string&) { ProcessMessages(); });
  FProcessPng = LoadSharedPicture("ScanProcess");
  FProcessBGPng = LoadSharedPicture("ScanProcessBG");
  FLogoPicture = LoadSharedPicture(FInfo.LogoPicture);
  FKindIcon = ExtensionIcon(ExtensionOf(FInfo.Kind));
  CreateControls();
  LoadErrorList();
  // Without process objects no language is applied here, so the captions stay empty.
  if (ProcessObjectsExist()) ApplyLanguage(MultiLanguage());
}

void TFormScanKind::InitStyle() { SetColor(kPageFrameColor); }

void TFormScanKind::CreateControls() {
  pbHeader = Make<TPOPaintBox>();
  pbHeader->SetName("pbHeader");
  pbHeader->SetTransparent(false);
  pbHeader->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) { pbHeaderPaint(canvas); };

  pbBody = Make<TPOPaintBox>();
  pbBody->SetName("pbBody");
  pbBody->SetTransparent(false);
  pbBody->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) { pbBodyPaint(canvas); };
  btnScan = MakePageButton(*pbBody, "btnScan", "NormalButton", [this] { btnScanClick(); });
  btnFixAll = MakePageButton(*pbBody, "btnFixAll", "NormalButton", [this] { btnFixAllClick(); });
  btnReport = MakePageButton(*pbBody, "btnReport", "NormalButton", [this] { btnReportClick(); });
  WidenPageButtons({btnScan, btnFixAll, btnReport});

  pgcMain = pbBody->Make<TPONotebook>();
  pgcMain->SetName("pgcMain");
  TPOPanel* tsInfo = pgcMain->AddPage("tsInfo");
  tsInfo->SetColor(clWhite);
  pbInfo = tsInfo->Make<TPOPaintBox>();
  pbInfo->SetName("pbInfo");
  pbInfo->SetTransparent(false);
  pbInfo->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) { pbInfoPaint(canvas); };
  TPOPanel* tsResult = pgcMain->AddPage("tsResult");
  tsResult->SetColor(clWhite);
  vdtFiles = tsResult->Make<TPOVirtualTree>();
  vdtFiles->SetName("vdtFiles");
  vdtFiles->SetColumns({{"", 200}, {"", 120}, {"", 300}});
  vdtFiles->SetHeaderHeight(30);
  vdtFiles->SetHeaderFont(PageFont(10));
  vdtFiles->SetDefaultNodeHeight(48);
  vdtFiles->OnDrawNode = [this](TPOVirtualTree&, const TVTPaintInfo& info) { vdtFilesDrawNode(info); };
  // Rows alternate colors by position. The position is found by counting nodes from the first one,
  // so each erase walks as many nodes as the row's index.
  vdtFiles->OnBeforeItemErase = [](TPOVirtualTree& tree, PVirtualNode node, const RECT&, TColor& color) {
    int index = 0;
    for (PVirtualNode n = tree.GetFirst(); n && n != node; n = tree.GetNext(n)) ++index;
    color = index % 2 == 0 ? 0xFBFDFC : 0xF6F6F5;
  };
}

void TFormScanKind::LoadErrorList() {
  // The list is cleared first, so a missing or unreadable file leaves it empty and not stale.
  FErrorList.clear();
  const std::string path = ApplicationFolder() + FInfo.ErrorFile;
  if (!RedirFileExists(path)) return;
  try {
    FErrorList = ReadErrorDescriptions(ReadFileBytes(path));
  } catch (...) {
    // Unreadable: the panel shows its title only.
  }
}

void TFormScanKind::ApplyLanguage(TPOMultiLanguage& Sender) {
  LoadTextRecord(Sender, FInfo.ClassName, FScanDLLStr, kTextFields);
  FLanguageCode = Sender.LanguageCode();
  // Only languages whose header picture holds the texts get a picture. Otherwise FHeaderPicture is
  // emptied and pbHeaderPaint draws the texts itself.
  FHeaderPicture = HeaderPictureHasTexts(FLanguageCode) ? LoadSharedPicture(HeaderPictureName(FInfo, FLanguageCode))
                                                        : TPicture();
  btnScan->SetCaption(FScanDLLStr.Button_Scan_Caption);
  btnFixAll->SetCaption(FScanDLLStr.Button_FixAll_Caption);
  btnReport->SetCaption(FScanDLLStr.Button_Report_Caption);
  vdtFiles->SetColumnText(0, FScanDLLStr.vdtFiles_Header_Col_0);
  vdtFiles->SetColumnText(1, FScanDLLStr.vdtFiles_Header_Col_1);
  vdtFiles->SetColumnText(2, FScanDLLStr.vdtFiles_Header_Col_2);
  // New captions change the button widths, so the layout is redone before anything repaints.
  AdjustLayout();
  vdtFiles->Invalidate();
  pbHeader->Invalidate();
  pbBody->Invalidate();
  pbInfo->Invalidate();
}

void TFormScanKind::AdjustLayout() {
  // The controls exist only after CreateControls; until then there is nothing to place.
  if (!pbHeader) return;
  // The page is laid out for at least 400 by 400 pixels, even when the client area is smaller.
  const int w = std::max(ClientWidth(), 400);
  const int h = std::max(ClientHeight(), 400);
  const int headerHeight = HeaderHeight();
  pbHeader->SetBounds(0, 0, w, headerHeight);
  const int bodyTop = headerHeight + kSplitter;
  pbBody->SetBounds(0, bodyTop, w, h - bodyTop);
  const int W = pbBody->Width();
  const int H = pbBody->Height();

  const SIZE caption = MeasureText(FScanDLLStr.Body_ScanResult_Caption + " 0", PageFont(kCountFontSize, true));
  // The buttons sit below the count caption, measured with " 0" appended and at least 20 high,
  // plus 16 pixels above and 8 below; e.g. a 26-pixel caption puts them at 16 + 26 + 8 = 50.
  const int buttonsTop = 16 + std::max<int>(caption.cy, 20) + 8;
  FitPageButtonsToCaptions({btnScan, btnFixAll, btnReport});
  btnScan->SetBounds(16, buttonsTop, btnScan->Width(), btnScan->Height());
  btnFixAll->SetBounds(btnScan->Left() + btnScan->Width() + 8, buttonsTop, btnFixAll->Width(), btnFixAll->Height());
  btnReport->SetBounds(btnFixAll->Left() + btnFixAll->Width() + 8, buttonsTop, btnReport->Width(),
                       btnReport->Height());
  const int barTop = buttonsTop + btnScan->Height() + 8;
  // When the view has no wide sheet, 30 pixels stay free above the notebook for the 22-pixel
  // progress bar that pbBodyPaint draws at barTop.
  const int sheetTop = ScanKindView(FTaskStatus).WideSheet ? barTop : barTop + 30;
  pgcMain->SetBounds(16, sheetTop, W - 32, std::max(0, H - sheetTop - 16));
  pbInfo->SetBounds(0, 0, pgcMain->Width(), pgcMain->Height());
  vdtFiles->SetBounds(4, 4, std::max(0, pgcMain->Width() - 8), std::max(0, pgcMain->Height() - 8));
  const int d = std::max(0, vdtFiles->Width() - 30);
  const double shares[] = {0.3, 0.2, 0.5};
  // The list width less 30 pixels is split 3:2:5; e.g. a 630-pixel list gives d = 600 and columns
  // of 180, 120 and 300.
  for (int c = 0; c < 3; ++c) vdtFiles->Columns()[c].Width = static_cast<int>(std::nearbyint(shares[c] * d));
  vdtFiles->Invalidate();
}

void TFormScanKind::FormShow() {
  TFormBase::FormShow();
  // Only the first show, while the status is still ttNone, sets style and layout and moves to
  // ttInit. Later shows keep the current state and rows.
  if (FTaskStatus == ttNone) {
    InitStyle();
    AdjustLayout();
    SetTaskStatus(ttInit);
  }
}

void TFormScanKind::FormDestroy() {
  TFormBase::FormDestroy();
  // FKorvane is null if FormCreate never ran, so the stop request is skipped then.
  if (FKorvane) FKorvane->SetStop(true);
}

LRESULT TFormScanKind::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_FILE_REPAIRED) {
    // A message that arrives after the page has retired is acknowledged but not counted.
    if (!Retired()) {
      ++FFixedCount;
      pbBody->Invalidate();
    }
    return 0;
  }
  return TFormBase::HandleMessage(msg, wp, lp);
}

// --- state ---------------------------------------------------------------------------------

void TFormScanKind::SetTaskStatus(TScanKindStatus status) {
  // Setting the same status again does nothing, so counters are not reset and the report is not
  // rewritten.
  if (status == FTaskStatus) return;
  FTaskStatus = status;
  if (status == ttScanning) FFoundCount = 0;
  if (status == ttFixing) FFixedCount = 0;
  // The report is written only on entering ttScaned with at least one found file. A clean scan
  // leaves any earlier report file as it was.
  if (status == ttScaned && FFoundCount > 0) CreateScanReport();
  // The view of the new status picks which notebook page is shown, and AdjustLayout then moves the
  // notebook to match.
  pgcMain->SetActivePage(ScanKindView(status).InfoSheet ? "tsInfo" : "tsResult");
  AdjustLayout();
  pbBody->Invalidate();
  ProcessMessages();
}

// The pointers refer into the tree's node data and stay valid only until vdtFiles is cleared, e.g.
// when the next scan starts.
std::vector<const TSoftUpdateDetailInfo*> TFormScanKind::Rows() const {
  std::vector<const TSoftUpdateDetailInfo*> rows;
  for (PVirtualNode n = vdtFiles->GetFirst(); n; n = vdtFiles->GetNext(n))
    if (const auto* info = vdtFiles->GetNodeData<TSoftUpdateDetailInfo>(n)) rows.push_back(info);
  return rows;
}

// --- scan ----------------------------------------------------------------------------------

void TFormScanKind::btnScanClick() {
  const TBusyScope busy(*this);
  // A nested click, delivered by a message pumped during a running scan, returns at once.
  if (busy.Nested() || !ScanAllowed(FTaskStatus)) return;
  SetTaskStatus(ttScanning);
  // SetTaskStatus pumps messages, so the page may be gone when it returns; Alive is checked after
  // each call that pumps.
  if (!busy.Alive()) return;
  FCurProcess = 0;
  EnableMainMenu(false);
  FKorvane->SetStop(false);
  FKorvane->ScanSystemDllFile(TFileTypes{FInfo.Kind});  // ends by itself; processes messages
  if (!busy.Alive()) return;
  // The status after the scan depends on how many rows the tree holds.
  SetTaskStatus(StatusAfterScan(vdtFiles->RootNodeCount()));
  EnableMainMenu(true);
  pbBody->Invalidate();
}

void TFormScanKind::OnScanProc(double percent) {
  FCurProcess = percent;
  const uint32_t now = GetTickCount();
  // Unsigned subtraction keeps the interval right when GetTickCount wraps; e.g. FTickCount
  // 0xFFFFFF00 and now 0x00000300 give 0x400, which is 1024 ms.
  if (now - FTickCount < kRepaintEveryMs) return;
  FTickCount = now;
  // Repaint paints at once, unlike Invalidate, so the bar moves while the scan keeps this thread
  // busy.
  pbBody->Repaint();
  ProcessMessages();
}

void TFormScanKind::OnScanError(TScanType AScanType, const std::string& AFileName, const std::string& AFilePath,
                                const std::string& AFileVer, int32_t AFileSize, TDateTime ACreationTime) {
  ++FFoundCount;
  // Without process objects the file server is passed as an empty string.
  const TRepairPlace place =
      RepairPlaceOf(ProcessObjectsExist() ? AppCongfig().FileServer() : std::string(), GetWindowsEditionName(),
                    GetWindowsFolder(), ApplicationFolder(), AScanType, AFilePath, AFileName);
  TSoftUpdateDetailInfo row;
  row.ScanType = AScanType;
  row.FileType = FInfo.Kind;
  row.FileName = AFileName;
  row.FileSize = AFileSize;
  row.FileVer = AFileVer;
  row.CreationTime = ACreationTime;
  row.DownLoadUrl = place.DownLoadUrl;
  row.SavePath = place.SavePath;
  row.DestPath = place.DestPath;
  PVirtualNode node = vdtFiles->AddChild(nullptr, std::move(row));
  // The row records its own node, so code that holds only the record can find its place in the
  // tree.
  vdtFiles->GetNodeData<TSoftUpdateDetailInfo>(node)->UpdateNode = node;
  pbBody->Invalidate();
}

// --- report and repair ---------------------------------------------------------------------

void TFormScanKind::CreateScanReport() {
  try {
    const TPOMultiLanguage& language = MultiLanguage();
    TScanKindReportTexts texts;
    texts.Title = language.LanguageItems("TFormHome", "ScanReport");
    texts.TotalLabel = language.LanguageItems("TFormHome", "TotalErrorFiles");
    texts.SectionTitle = language.LanguageItems("TFormHome", FInfo.ReportTitleKey);
    texts.DateText = ReportDateText(Now());
    std::vector<TScanKindReportRow> rows;
    for (const TSoftUpdateDetailInfo* r : Rows())
      rows.push_back({r->FileName, FormatFileSize(r->FileSize), r->FileVer, r->DestPath});
    WriteReportFile(ReportFileName(), ScanKindReportHtml(rows, static_cast<int>(FFoundCount), texts));
  } catch (...) {
    // A report that cannot be written is left out; the list is still there.
  }
}

void TFormScanKind::btnReportClick() {
  // The report opens only if a file exists at that path; it may be from an earlier scan.
  if (RedirFileExists(ReportFileName())) ShellOpen(ReportFileName());
}

void TFormScanKind::btnFixAllClick() {
  // Without a parent window there is nowhere to show the downloader, so nothing happens.
  if (!FixAllAllowed(FTaskStatus, FFoundCount) || !Parent()) return;
  TSoftUpdateDetailList list;
  // Only the fields the downloader needs are copied into a new list, so it holds no pointers into
  // vdtFiles.
  for (const TSoftUpdateDetailInfo* r : Rows()) {
    TSoftUpdateDetailInfo info;
    info.ScanType = r->ScanType;
    info.FileType = r->FileType;
    info.FileName = r->FileName;
    info.FileSize = r->FileSize;
    info.FileVer = r->FileVer;
    info.CreationTime = r->CreationTime;
    info.DestPath = r->DestPath;
    info.SavePath = r->SavePath;
    info.DownLoadUrl = r->DownLoadUrl;
    list.push_back(std::move(info));
  }
  if (list.empty()) return;
  // Switching to ttFixing before the downloader opens zeroes FFixedCount, so WM_FILE_REPAIRED
  // counts start from zero.
  SetTaskStatus(ttFixing);
  TFormDownloader::ShowForm(Handle(), *Parent(), list, static_cast<int>(FFoundCount));
}

// --- painting ------------------------------------------------------------------------------

void TFormScanKind::Paint(Gdiplus::Graphics& canvas) { FillRect(canvas, ToRectF(0, 0, Width(), Height()), kPageFrameColor); }

void TFormScanKind::pbHeaderPaint(Gdiplus::Graphics& canvas) {
  const int w = pbHeader->Width();
  const int h = pbHeader->Height();
  PaintPagePanel(canvas, *pbHeader);
  if (FHeaderPicture) {
    DrawPicture(canvas, FHeaderPicture.get(), 0, 0);
  } else {
    // The language has no header picture of its own: its texts, drawn.
    TTextFormat oneLine;
    oneLine.Ellipsis = true;
    DrawText(canvas, FScanDLLStr.Header_Title_Caption, PageFont(14, true, 0x23406B), Box(80, 14, w - 8, 42), oneLine);
    TTextFormat wrap;
    wrap.WordWrap = true;
    const std::string description = FScanDLLStr.Header_Description1_Caption + "\n" +
                                    FScanDLLStr.Header_Description2_Caption + "\n" +
                                    FScanDLLStr.Header_Description3_Caption;
    DrawText(canvas, description, PageFont(8), Box(80, 46, w - 8, h - 6), wrap);
  }
  // The logo is drawn last, at (16, 16), on top of either the header picture or the drawn texts.
  DrawPicture(canvas, FLogoPicture.get(), 16, 16);
}

void TFormScanKind::pbBodyPaint(Gdiplus::Graphics& canvas) {
  const int W = pbBody->Width();
  PaintPagePanel(canvas, *pbBody);
  const TScanKindView view = ScanKindView(FTaskStatus);
  const TFont font = PageFont(kCountFontSize, true);
  const std::string& caption = view.FixedCount ? FScanDLLStr.Body_FixedResult_Caption : FScanDLLStr.Body_ScanResult_Caption;
  DrawTextAt(canvas, caption, font, 16, 16);
  const SIZE size = MeasureText(canvas, caption, font);
  // The count follows the caption with a 6-pixel gap, measured on this canvas and font.
  const float after = static_cast<float>(16 + size.cx + 6);
  if (view.FixedCount)
    DrawTextAt(canvas, std::to_string(FFixedCount), font, after, 16);
  else if (view.FoundCount)
    DrawTextAt(canvas, std::to_string(FFoundCount), font.WithColor(FFoundCount > 0 ? kFoundColor : kNoneFoundColor),
               after, 16);
  if (view.ProgressBar) {
    const int top = btnScan->Top() + btnScan->Height() + 8;
    const Gdiplus::RectF bar = Box(20, top, W - 24, top + 22);
    if (FProcessBGPng) DrawPictureStretched(canvas, FProcessBGPng.get(), bar);
    // FCurProcess is clamped to 0..1 and scaled to the bar's inner width, 2 pixels less than the
    // bar; e.g. a 500-pixel bar at 0.5 fills 249 pixels starting at x = 21.
    const int fill = static_cast<int>(std::nearbyint(std::clamp(FCurProcess, 0.0, 1.0) * (bar.Width - 2)));
    // A zero fill draws nothing, so the foreground image is never stretched to zero width.
    if (fill > 0 && FProcessPng) DrawPictureStretched(canvas, FProcessPng.get(), Box(21, top + 1, 21 + fill, top + 21));
  }
}

void TFormScanKind::pbInfoPaint(Gdiplus::Graphics& canvas) {
  const int w = pbInfo->Width() - 4;
  const int h = pbInfo->Height() - 4;
  FillRect(canvas, ToRectF(0, 0, pbInfo->Width(), pbInfo->Height()), clWhite);
  FillRoundRect(canvas, ToRectF(0, 0, w, h), 5, clWhite);
  FrameRoundRect(canvas, ToRectF(0, 0, w, h), 5, kSheetHeadColor);
  FillRect(canvas, ToRectF(1, 1, w - 1, 29), kSheetHeadColor);
  DrawTextAt(canvas, FScanDLLStr.Body_Sheet_Info_Header_Caption, PageFont(10, true), 10, 8);
  TTextFormat oneLine;
  oneLine.Ellipsis = true;
  // Each entry gets a third of the width less 32, minus 8 pixels of gap when drawn.
  const int columnWidth = (w - 32) / 3;
  for (size_t i = 0; i < FErrorList.size(); ++i) {
    const TEntryPlace at = ErrorEntryPlace(0, 0, w, static_cast<int>(i));
    // Drawing stops at the first entry whose 20-pixel line would pass the bottom, so later entries
    // are not shown.
    if (at.Top + 20 > h) break;
    DrawText(canvas, FErrorList[i].FileName, PageFont(10, false, FromColorRef(FErrorList[i].crText)),
             ToRectF(at.Left, at.Top, columnWidth - 8, 20), oneLine);
  }
}

void TFormScanKind::vdtFilesDrawNode(const TVTPaintInfo& paint) {
  const auto* info = vdtFiles->GetNodeData<TSoftUpdateDetailInfo>(paint.Node);
  if (!info) return;
  const RECT& r = paint.ContentRect;
  TTextFormat oneLine;
  oneLine.Ellipsis = true;
  if (paint.Column == 0) {
    int textLeft = r.left + 4;
    // The 32-pixel icon height centers the icon vertically. The name and the size are drawn beside
    // it, one above the other.
    const int iconTop = r.top + (r.bottom - r.top - 32) / 2;
    if (FKindIcon) {
      DrawPicture(paint.Canvas, FKindIcon.get(), r.left + 4, iconTop);
      // Without an icon the text starts 4 pixels from the cell's left edge.
      textLeft = r.left + 4 + static_cast<int>(FKindIcon->GetWidth()) + 8;
    }
    DrawText(paint.Canvas, info->FileName, PageFont(11), Box(textLeft, iconTop - 2, r.right - 2, iconTop + 18), oneLine);
    DrawText(paint.Canvas, FormatFileSize(info->FileSize), PageFont(9), Box(textLeft, iconTop + 18, r.right - 2, iconTop + 34),
             oneLine);
    return;
  }
  // Column 1 shows the version and column 2 the destination path, each on one vertically centered
  // line.
  oneLine.Vert = TVertAlign::Center;
  DrawText(paint.Canvas, paint.Column == 1 ? info->FileVer : info->DestPath, PageFont(10),
           Box(r.left + 4, r.top, r.right - 4, r.bottom), oneLine);
}

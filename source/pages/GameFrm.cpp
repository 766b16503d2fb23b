/*
 * Shows the game files that can be downloaded, with a progress or button cell for each. The update
 * task pool reports each entry through AddGameRow, which stores a copy in the tree and records its
 * node in FRows under its BaseID. Status reports reach TaskReport, which copies the figures and
 * posts them to the UI thread; there UpdateGameRow refreshes the row and starts the next queued
 * download. Painting records each row's button rectangles, and the mouse handlers hit-test against
 * them. FAlive ties posted work to the page's lifetime.
 */
#include "GameFrm.h"

#include <cmath>

#include "AppPaths.h"
#include "CommFuncLibs.h"
#include "Config.h"
#include "Drawing.h"
#include "GameList.h"
#include "LocalTime.h"
#include "POPaintBox.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "TextRecord.h"
#include "UiThread.h"
#include "VirtualTree.h"

namespace {

constexpr TColor kEvenRow = 0xFBFDFC;
constexpr TColor kOddRow = 0xF6F6F5;
constexpr int kHeaderHeight = 100;
constexpr int kSplitterHeight = 5;
// kRowHeight also places the stop button in DrawStatusCell: (48 - 20) / 2 - 5 puts it 9 pixels
// below the cell top.
constexpr int kRowHeight = 48;

// The test is half-open: right and bottom are excluded. An empty RECT{} therefore contains no
// point, so a cleared button rectangle never hits.
bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

Gdiplus::RectF BoxOf(const TWindow& w) { return ToRectF(0, 0, w.ClientWidth(), w.ClientHeight()); }

// White rounded panel with the page's frame colour as border.
void FramedPanel(Gdiplus::Graphics& canvas, const Gdiplus::RectF& box) {
  FillRoundRect(canvas, box, 5, clWhite);
  FrameRoundRect(canvas, box, 5, kPageFrameColor);
}

// A missing picture gives an empty rectangle, so nothing can be clicked where nothing was drawn.
RECT PictureRect(Gdiplus::Image* picture, int x, int y) {
  if (!picture) return {};
  return {x, y, x + static_cast<int>(picture->GetWidth()), y + static_cast<int>(picture->GetHeight())};
}

}  // namespace

TFormGame::TFormGame() = default;
TFormGame::~TFormGame() = default;

const TFormBaseClass& TFormGame::ClassType() const { return FormClass<TFormGame>(); }

// FRows is indexed by BaseID. An index past the end gives null, and slots left empty by resize
// give a null node, which RowAt turns into null.
const TSoftUpdateDetailInfo* TFormGame::Row(size_t baseId) const {
  return baseId < FRows.size() ? RowAt(FRows[baseId]) : nullptr;
}

TSoftUpdateDetailInfo* TFormGame::RowAt(PVirtualNode node) const {
  return node ? vdtFiles->GetNodeData<TSoftUpdateDetailInfo>(node) : nullptr;
}

// The controls must exist first, because ApplyLanguage, the task pool's row callback and
// AdjustLayout all use vdtFiles.
void TFormGame::FormCreate() {
  TFormBase::FormCreate();
  MakeControls();
  InitStyle();
  InitFileList();
  if (ProcessObjectsExist()) ApplyLanguage(MultiLanguage());
  FProcess = LoadSharedPicture("FileUpdateProcess");
  FProcessBG = LoadSharedPicture("FileUpdateProcessBG");
  m_png_download = LoadSharedPicture("PNG_Download_32");
  m_png_open = LoadSharedPicture("PNG_Open_32");
  FRowIcon = LoadSharedPicture("ICON_GameFile");
  FHeaderIcon = LoadSharedPicture("ICON_GameDll");

  // FAlive is the only owner of this pointer, and FAliveToken watches it. Posted reports lock the
  // token, so once FormDestroy resets FAlive they do nothing.
  FAlive = std::make_shared<TFormGame*>(this);
  FAliveToken = FAlive;
  m_GameDllUpdateManager = std::make_unique<TSoftwareUpdateTaskPool>(nullptr, 10);
  m_GameDllUpdateManager->SetImagesList(nullptr);
  // Both handlers are bound before the game list is handed to the pool, so any row reported during
  // that call reaches AddGameRow.
  m_GameDllUpdateManager->OnUpdateData = TUpdateDataEvent::Bind<&TFormGame::AddGameRow>(this);
  m_GameDllUpdateManager->OnCurrentRunStatus = TCurrentRunStatus::Bind<&TFormGame::TaskReport>(this);
  m_GameDllUpdateManager->GetUpdateTaskCount(LoadGameList());
  AdjustLayout();
}

void TFormGame::FormShow() {
  TFormBase::FormShow();
  AdjustLayout();
}

void TFormGame::FormDestroy() {
  // Reports still on their way find the page gone; every task ends here and
  // keeps its partial file for the next visit.
  FAlive.reset();
  // Stop runs before the pool is released, so its tasks end while the pool object still exists.
  if (m_GameDllUpdateManager) {
    m_GameDllUpdateManager->Stop();
    m_GameDllUpdateManager.reset();
  }
  TFormBase::FormDestroy();
}

// Builds the hierarchy header panel > header paint box, then the splitter, then client panel >
// client paint box > file tree. The header's mouse-up acts only inside the HowToRegister rectangle
// set by the language.
void TFormGame::MakeControls() {
  pnlHeader = Make<TWindow>();
  pnlHeader->SetName("pnlHeader");
  pbHeader = pnlHeader->Make<TPOPaintBox>();
  pbHeader->SetName("pbHeader");
  pbHeader->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) { pbHeaderPaint(canvas); };
  pbHeader->OnMouseMove = [this](TWindow&, TShiftState, int x, int y) { pbHeaderMouseMove(x, y); };
  pbHeader->OnMouseUp = [this](TWindow&, TMouseButton, TShiftState, int x, int y) {
    if (Inside(FGameDLLRect.HowToRegister, x, y)) lblHowToRegisterClick();
  };
  pnlSplitter = Make<TWindow>();
  pnlSplitter->SetName("pnlSplitter");
  pnlClient = Make<TWindow>();
  pnlClient->SetName("pnlClient");
  pnlClient->OnResize = [this](TWindow&) { pnlClientResize(); };
  pbClient = pnlClient->Make<TPOPaintBox>();
  pbClient->SetName("pbClient");
  pbClient->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) { pbClientPaint(canvas); };
  vdtFiles = pbClient->Make<TPOVirtualTree>();  // on the framed surface, not under it
  vdtFiles->SetName("vdtFiles");
  // Column 0 holds the file name and takes the spare width through SetAutoSizeIndex(0). Column 1
  // is the status cell drawn by DrawStatusCell.
  vdtFiles->SetColumns({{"", 520, 10}, {"", 160, 160}});
  vdtFiles->SetAutoSizeIndex(0);
  vdtFiles->SetDefaultNodeHeight(kRowHeight);
  vdtFiles->SetGridLines(true, false);
  // Rows are striped by BaseID parity, not by position: an odd BaseID gets kOddRow, and anything
  // else, including a node with no data, gets kEvenRow.
  vdtFiles->OnBeforeItemErase = [this](TPOVirtualTree&, PVirtualNode node, const RECT&, TColor& color) {
    const TSoftUpdateDetailInfo* row = RowAt(node);
    color = row && row->BaseID % 2 == 1 ? kOddRow : kEvenRow;
  };
  vdtFiles->OnDrawNode = [this](TPOVirtualTree&, const TVTPaintInfo& info) { vdtFilesDrawNode(info); };
  vdtFiles->OnMouseDown = [this](TWindow&, TMouseButton button, TShiftState, int x, int y) {
    if (button == mbLeft) vdtFilesMouseDown(x, y);
  };
  vdtFiles->OnMouseMove = [this](TWindow&, TShiftState, int x, int y) { vdtFilesMouseMove(x, y); };
  vdtFiles->OnMouseUp = [this](TWindow&, TMouseButton button, TShiftState, int x, int y) {
    if (button == mbLeft) vdtFilesMouseUp(x, y);
  };
}

void TFormGame::InitFileList() {
  vdtFiles->SetHeaderVisible(false);
  vdtFiles->Clear();
  FRows.clear();
}

void TFormGame::ApplyLanguage(TPOMultiLanguage& Sender) {
  static const TTextField<GAMEDLLLANGUAGE> kFields[] = {
      {"Title", &GAMEDLLLANGUAGE::Title},
      {"Description", &GAMEDLLLANGUAGE::Description},
      {"HowToRegister", &GAMEDLLLANGUAGE::HowToRegister},
  };
  LoadTextRecord(Sender, ClassName(), FLanguage, kFields);
  FHeaderPicture = LoadSharedPicture(GetHeaderImageName());
  FGameDLLRect.HowToRegister = GameHowToRegisterRect(Sender.LanguageCode());
  // Without this guard, a call made before MakeControls would dereference the not-yet-made
  // controls; the text and rectangles above are still loaded.
  if (!vdtFiles) return;
  vdtFiles->Invalidate();
  pbHeader->Invalidate();
  pbClient->Invalidate();
}

void TFormGame::InitStyle() {
  if (pnlSplitter) pnlSplitter->SetColor(kPageFrameColor);
}

// Stacks a 100-pixel header, a 5-pixel splitter at y 100, and the client panel from y 105 down. A
// page height of 600 gives a client height of 495, clamped to 0 when the page is shorter than 105.
void TFormGame::AdjustLayout() {
  if (!vdtFiles) return;
  const int w = ClientWidth();
  const int h = ClientHeight();
  pnlHeader->SetBounds(0, 0, w, kHeaderHeight);
  pbHeader->SetBounds(0, 0, w, kHeaderHeight);
  pnlSplitter->SetBounds(0, kHeaderHeight, w, kSplitterHeight);
  pnlClient->SetBounds(0, kHeaderHeight + kSplitterHeight, w, std::max(0, h - kHeaderHeight - kSplitterHeight));
  vdtFiles->SetHeaderHeight(30);
  FGameDLLRect.Header_Logo = {16, 16, 80, 80};
  if (ProcessObjectsExist()) FGameDLLRect.HowToRegister = GameHowToRegisterRect(MultiLanguage().LanguageCode());
  pnlClientResize();
  pbHeader->Invalidate();
}

// m_FilesRect is inset 5 pixels, with right = w - 10 and bottom = h - 10. For 400×300 that is
// {5,5,390,290}: 385×285, so the tree goes at (6,7) with size 384×281, inside the frame painted by
// pbClientPaint.
void TFormGame::pnlClientResize() {
  const int w = pnlClient->ClientWidth();
  const int h = pnlClient->ClientHeight();
  pbClient->SetBounds(0, 0, w, h);
  m_FilesRect = {5, 5, w - 10, h - 10};
  const int filesWidth = m_FilesRect.right - m_FilesRect.left;
  const int filesHeight = m_FilesRect.bottom - m_FilesRect.top;
  vdtFiles->SetBounds(6, 7, std::max(0, filesWidth - 1), std::max(0, filesHeight - 4));
  pbClient->Invalidate();
}

std::string TFormGame::GetHeaderImageName() const {
  // Without process objects, the header image of the "eng" language is used.
  return GameHeaderImageName(ProcessObjectsExist() ? MultiLanguage().LanguageCode() : "eng");
}

std::unique_ptr<TSoftUpdateDetailList> TFormGame::LoadGameList() {
  TGameListPlaces places;
  places.SiteBase = ProcessObjectsExist() ? AppCongfig().WebSite() : "";
  while (!places.SiteBase.empty() && places.SiteBase.back() == '/') places.SiteBase.pop_back();
  places.SaveFolder = ApplicationFolder() + "DownLoad\\Game DLL\\";
  places.CreationTime = std::floor(Now());
  return ::LoadGameList(ApplicationFolder() + "Data\\GameDll.Dat", places);
}

// The tree keeps its own copy of the record, with the UI state reset: not started, stop button up
// and not hovered, no stop rectangle. FRows grows to BaseID + 1; BaseID 3 on an empty list gives
// four slots, with 0 to 2 empty until filled. The node is also returned through UpdateNode.
void TFormGame::AddGameRow(TSoftUpdateDetailInfo* AData, void*& UpdateNode) {
  if (!AData) return;
  TSoftUpdateDetailInfo row = *AData;
  row.UpdateStatus = susNone;
  row.StopButtonState = ubsNormal;
  row.StopMoverOverControl = false;
  row.BtnStopRect = {};
  PVirtualNode node = vdtFiles->AddChild(nullptr, std::move(row));
  RowAt(node)->UpdateNode = node;
  if (static_cast<size_t>(AData->BaseID) >= FRows.size()) FRows.resize(static_cast<size_t>(AData->BaseID) + 1);
  FRows[static_cast<size_t>(AData->BaseID)] = node;
  UpdateNode = node;
}

// Reports may arrive while the page is going away. The early expiry check skips posting, and the
// closure holds only the weak token and a copy of the figures, so the update runs only if the page
// is still alive when the UI thread gets to it.
void TFormGame::TaskReport(TThreadUpdateTask* Sender, TDownLoadTask* AData, int32_t ACode) {
  if (!Sender || !AData) return;
  // The record is reused by the task's next report: its figures go by value.
  TReport report{Sender->BaseID(), static_cast<TDownLoadStatus>(ACode), AData->Process, AData->Speed,
                 AData->Percentage};
  std::weak_ptr<TFormGame*> alive = FAliveToken;
  if (alive.expired()) return;
  PostToUiThread([alive, report] {
    if (const auto page = alive.lock()) (*page)->UpdateGameRow(report);
  });
}

// Only codes accepted by ChangesListStatus change the row's status. FQueue.Report may name a
// waiting download to start now that this one has reported. Progress figures are copied whatever
// the code.
void TFormGame::UpdateGameRow(const TReport& report) {
  if (report.BaseID < 0 || static_cast<size_t>(report.BaseID) >= FRows.size()) return;
  PVirtualNode node = FRows[static_cast<size_t>(report.BaseID)];
  TSoftUpdateDetailInfo* row = RowAt(node);
  if (!row) return;
  if (ChangesListStatus(report.Code)) row->UpdateStatus = SoftUpdateStatusOf(report.Code);
  if (const auto next = FQueue.Report(report.BaseID, report.Code)) m_GameDllUpdateManager->Start(*next);
  row->Process = report.Process;
  row->Speed = report.Speed;
  row->Percentage = report.Percentage;
  vdtFiles->RepaintNode(node);
}

// A download can start only from a row that is not started or was stopped. If the queue grants a
// slot, the task starts now. If the row is only queued, it shows the waiting state, and its
// cleared percentage makes the progress cell read "0.0%".
void TFormGame::DownloadClick(int64_t baseId) {
  if (baseId < 0 || static_cast<size_t>(baseId) >= FRows.size()) return;
  TSoftUpdateDetailInfo* row = RowAt(FRows[static_cast<size_t>(baseId)]);
  if (!row || (row->UpdateStatus != susNone && row->UpdateStatus != susStop)) return;
  if (FQueue.Request(baseId)) {
    m_GameDllUpdateManager->Start(baseId);
  } else if (FQueue.Queued(baseId)) {
    row->UpdateStatus = susWaitforConnection;
    row->Percentage.clear();
  }
  vdtFiles->RepaintNode(row->UpdateNode ? static_cast<PVirtualNode>(row->UpdateNode) : nullptr);
}

// A paused row (its transfer broke off) can be stopped too: it then offers
// the download button again, which continues from the partial file.
void TFormGame::StopClick(int64_t baseId) {
  // A negative id converts to a huge index, so Row finds nothing and nothing is cancelled.
  const TSoftUpdateDetailInfo* row = Row(static_cast<size_t>(baseId));
  if (row && ShowsStopButton(row->UpdateStatus)) m_GameDllUpdateManager->Cancel(static_cast<int32_t>(baseId));
}

void TFormGame::OpenClick(int64_t baseId) {
  const TSoftUpdateDetailInfo* row = Row(static_cast<size_t>(baseId));
  // Opening is offered only after setup is complete, matching the open button drawn for that
  // state.
  if (row && row->UpdateStatus == susSetupComplete) ShellOpen(row->DestPath);
}

void TFormGame::lblHowToRegisterClick() {
  if (!ProcessObjectsExist()) return;
  const std::string link = AppCongfig().HowToRegGameDll();
  // An empty link from the configuration opens nothing.
  if (!link.empty()) ShellOpen(link);
}

// ---- painting ----

void TFormGame::pbHeaderPaint(Gdiplus::Graphics& canvas) {
  // Fills with the frame colour, then draws the white panel one pixel smaller so its right and
  // bottom borders stay inside the client area. The header picture is drawn last, over the logo,
  // at 0,0.
  const Gdiplus::RectF box = BoxOf(*pbHeader);
  FillRect(canvas, box, kPageFrameColor);
  FramedPanel(canvas, Gdiplus::RectF(box.X, box.Y, box.Width - 1, box.Height - 1));
  DrawPicture(canvas, FHeaderIcon.get(), FGameDLLRect.Header_Logo.left, FGameDLLRect.Header_Logo.top);
  DrawPicture(canvas, FHeaderPicture.get(), 0, 0);
}

// Draws the same outer panel, then a second framed panel at m_FilesRect behind the tree, which
// pnlClientResize places just inside it.
void TFormGame::pbClientPaint(Gdiplus::Graphics& canvas) {
  const Gdiplus::RectF box = BoxOf(*pbClient);
  FillRect(canvas, box, kPageFrameColor);
  FramedPanel(canvas, Gdiplus::RectF(box.X, box.Y, box.Width - 1, box.Height - 1));
  FramedPanel(canvas, ToRectF(m_FilesRect.left, m_FilesRect.top, m_FilesRect.right - m_FilesRect.left,
                              m_FilesRect.bottom - m_FilesRect.top));
}

// In column 0, the icon is centred vertically and the text starts 8 pixels to its right. With a
// 48-pixel cell and a 32-pixel icon, iconTop is top + 8, the name sits at top + 6 and the
// description at top + 26.
void TFormGame::vdtFilesDrawNode(const TVTPaintInfo& info) {
  TSoftUpdateDetailInfo* row = RowAt(info.Node);
  if (!row) return;
  const RECT& cell = info.CellRect;
  if (info.Column == 1) {
    DrawStatusCell(info, *row);
    return;
  }
  const int iconSize = FRowIcon ? static_cast<int>(FRowIcon->GetHeight()) : 32;
  const int iconWidth = FRowIcon ? static_cast<int>(FRowIcon->GetWidth()) : 32;
  const int iconTop = cell.top + (cell.bottom - cell.top - iconSize) / 2;
  DrawPicture(info.Canvas, FRowIcon.get(), cell.left + 4, iconTop);
  const float textLeft = static_cast<float>(cell.left + 4 + iconWidth + 8);
  DrawTextAt(info.Canvas, row->FileName, PageFont(10), textLeft, static_cast<float>(iconTop - 2));
  // A language item keyed by FileName + "_Description" replaces the list's own description when it
  // is not empty.
  const std::string description =
      ProcessObjectsExist() ? MultiLanguage().LanguageItems(ClassName(), row->FileName + "_Description") : "";
  DrawTextAt(info.Canvas, description.empty() ? row->Description : description, PageFont(8), textLeft,
             static_cast<float>(iconTop + 18));
}

// All three button rectangles are cleared on every paint, so only the button drawn this time can
// be hit. The mouse handlers read these rectangles from the last paint of the row.
void TFormGame::DrawStatusCell(const TVTPaintInfo& info, TSoftUpdateDetailInfo& row) {
  Gdiplus::Graphics& canvas = info.Canvas;
  const RECT& cell = info.CellRect;
  const int cellHeight = cell.bottom - cell.top;
  // Places a picture 2 pixels from the cell's right edge, centred vertically, and returns where it
  // went; a missing picture returns an empty rectangle.
  auto rightPicture = [&](const TPicture& picture) {
    if (!picture) return RECT{};
    const int x = cell.right - 2 - static_cast<int>(picture->GetWidth());
    const int y = cell.top + (cellHeight - static_cast<int>(picture->GetHeight())) / 2;
    DrawPicture(canvas, picture.get(), x, y);
    return PictureRect(picture.get(), x, y);
  };
  row.Download_Button_Rect = {};
  row.Open_Button_Rect = {};
  row.BtnStopRect = {};
  switch (GameCellOf(row.UpdateStatus)) {
    case TGameCell::gcDownloadButton:
      row.Download_Button_Rect = rightPicture(m_png_download);
      break;
    case TGameCell::gcOpenButton:
      row.Open_Button_Rect = rightPicture(m_png_open);
      break;
    case TGameCell::gcComplete: {
      const int y = cell.top + (cellHeight - 8) / 2;
      DrawPicture(canvas, FProcessBG.get(), cell.left, y);
      // A finished row shows the full bar: GameFillWidth(100) with the percentage fixed at
      // "100.0%".
      DrawPictureStretched(canvas, FProcess.get(), ToRectF(cell.left + 2, y + 2, GameFillWidth(100), 4));
      DrawTextAt(canvas, "100.0%", PageFont(10), static_cast<float>(cell.left + 117), static_cast<float>(y - 6));
      break;
    }
    case TGameCell::gcProgress: {
      // The bar starts 145 pixels left of the cell's right edge; a right edge of 680 puts it at x
      // 535. The second text follows the measured percentage plus a 4-pixel gap.
      const int x = cell.right - 145;
      const int y = cell.top + 12;
      DrawPicture(canvas, FProcessBG.get(), x, y);
      const int fill = GameFillWidth(row.Process);
      if (fill > 0) DrawPictureStretched(canvas, FProcess.get(), ToRectF(x + 2, y + 2, fill, 4));
      const TFont font = PageFont(10);
      const std::string percent = row.Percentage.empty() ? "0.0%" : row.Percentage;
      DrawTextAt(canvas, percent, font, static_cast<float>(x + 2), static_cast<float>(y + 6 + 4));
      const SIZE used = MeasureText(percent, font);
      DrawTextAt(canvas, GameSecondText(row), font, static_cast<float>(x + 2 + used.cx + 4),
                 static_cast<float>(y + 6 + 4));
      // The pressed image shows only while the pointer is over the button. The 20×20 rectangle
      // recorded here is what the mouse handlers test.
      if (ShowsStopButton(row.UpdateStatus)) {
        const bool over = row.StopMoverOverControl;
        const char* name = over && row.StopButtonState == ubsDown ? "soft_stop_down"
                           : over                                  ? "soft_stop_move"
                                                                   : "soft_stop_normal";
        const int sx = cell.right - 25;
        const int sy = cell.top + (kRowHeight - 20) / 2 - 5;
        DrawPicture(canvas, LoadSharedPicture(name).get(), sx, sy);
        row.BtnStopRect = {sx, sy, sx + 20, sy + 20};
      }
      break;
    }
    case TGameCell::gcNothing:
      break;
  }
}

// ---- mouse ----

PVirtualNode TFormGame::NodeAt(int y) const { return vdtFiles->GetHitTestInfoAt(10, y).Node; }

// Download and open act on press. Stop only arms the button here; StopClick runs on release in
// vdtFilesMouseUp.
void TFormGame::vdtFilesMouseDown(int x, int y) {
  TSoftUpdateDetailInfo* row = RowAt(NodeAt(y));
  if (!row) return;
  if ((row->UpdateStatus == susNone || row->UpdateStatus == susStop) && Inside(row->Download_Button_Rect, x, y)) {
    DownloadClick(row->BaseID);
  } else if (row->UpdateStatus == susSetupComplete && Inside(row->Open_Button_Rect, x, y)) {
    OpenClick(row->BaseID);
  } else if (ShowsStopButton(row->UpdateStatus) && Inside(row->BtnStopRect, x, y) &&
             row->StopButtonState == ubsNormal) {
    row->StopButtonState = ubsDown;
    vdtFiles->RepaintNode(NodeAt(y));
  }
}

// Every row is visited, not just the one under the pointer, so a row the pointer has left loses
// its hover image. A row is repainted only when its hover state changes.
void TFormGame::vdtFilesMouseMove(int x, int y) {
  const PVirtualNode hit = NodeAt(y);
  for (PVirtualNode node : FRows) {
    TSoftUpdateDetailInfo* row = RowAt(node);
    if (!row) continue;
    const bool over = node == hit && ShowsStopButton(row->UpdateStatus) && Inside(row->BtnStopRect, x, y);
    if (over != row->StopMoverOverControl) {
      row->StopMoverOverControl = over;
      vdtFiles->RepaintNode(node);
    }
  }
  const TSoftUpdateDetailInfo* row = RowAt(hit);
  // The hand cursor appears over a download or open button, except while a row is downloading or
  // its download is complete.
  const bool hand = row && row->UpdateStatus != susDownLoading && row->UpdateStatus != susDownLoadComplete &&
                    (Inside(row->Download_Button_Rect, x, y) || Inside(row->Open_Button_Rect, x, y));
  vdtFiles->SetCursor(hand ? IDC_HAND : nullptr);
}

// An armed stop button fires only when released inside its rectangle on the row under the pointer;
// otherwise it is just released without cancelling.
void TFormGame::vdtFilesMouseUp(int x, int y) {
  const PVirtualNode node = NodeAt(y);
  TSoftUpdateDetailInfo* row = RowAt(node);
  if (!row) return;
  if (row->StopButtonState == ubsDown && Inside(row->BtnStopRect, x, y)) {
    row->StopButtonState = ubsNormal;
    StopClick(row->BaseID);
    vdtFiles->RepaintNode(node);
  } else if (row->StopButtonState == ubsDown) {
    row->StopButtonState = ubsNormal;
    vdtFiles->RepaintNode(node);
  }
}

void TFormGame::pbHeaderMouseMove(int x, int y) {
  // The hand cursor marks the "how to register" area, the same rectangle the header's mouse-up
  // tests.
  pbHeader->SetCursor(Inside(FGameDLLRect.HowToRegister, x, y) ? IDC_HAND : nullptr);
}

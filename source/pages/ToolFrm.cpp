/*
 * Builds and drives the tools page. MakeControls stacks a header, a splitter and a client paint
 * box. ApplyLanguage fills FToolLanguage and repaints. FormShow lays out FToolDrawList once, from
 * the client width. The paint handlers draw from FToolDrawList and from the header rectangles set
 * in pnlHeaderResize. The mouse handlers hit-test icons through ToolAtPoint, and a left click goes
 * to RunTool, which plans the start with ToolStart and carries it out with ToolRun.
 */
#include "ToolFrm.h"

#include "Drawing.h"
#include "POPaintBox.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "TextRecord.h"
#include "ToolRun.h"

namespace {

// Fixed header height in pixels; pnlHeaderResize places the logo and texts inside it.
constexpr int kHeaderHeight = 100;
constexpr int kSplitterHeight = 5;

using TR = TToolLanguageRec;

// A tool's texts in the record.
struct TToolTexts {
  TToolType Tool;
  std::string TR::*Title;
  std::string TR::*Description;
};
// Kept in TToolType order, not display order. Lookups go through TextsOf by tool, so the order of
// this table and of kToolInfo never have to agree.
constexpr TToolTexts kToolTexts[] = {
    {ttWinUpdate, &TR::lblWinUpdate_Title, &TR::lblWinUpdate_Description},
    {ttWinSecurity, &TR::lblWinSecurity_Title, &TR::lblWinSecurity_Description},
    {ttIEClean, &TR::lblIEClean_Title, &TR::lblIEClean_Description},
    {ttSysBackup, &TR::lblSysBackup_Title, &TR::lblSysBackup_Description},
    {ttSysRestore, &TR::lblSysRestore_Title, &TR::lblSysRestore_Description},
    {ttUninstall, &TR::lblUninstall_Title, &TR::lblUninstall_Description},
    {ttSysInfo, &TR::lblSysInfo_Title, &TR::lblSysInfo_Description},
    {ttSysConfig, &TR::lblSysConfig_Title, &TR::lblSysConfig_Description},
    {ttComputeMgr, &TR::lblComputeMgr_Title, &TR::lblComputeMgr_Description},
    {ttDiskClean, &TR::lblDiskClean_Title, &TR::lblDiskClean_Description},
    {ttDiskDfrg, &TR::lblDiskDfrg_Title, &TR::lblDiskDfrg_Description},
    {ttRegedit, &TR::lblRegedit_Title, &TR::lblRegedit_Description},
    {ttServices, &TR::lblServices_Title, &TR::lblServices_Description},
    {ttgpEdit, &TR::lblgpEdit_Title, &TR::lblgpEdit_Description},
};

// A linear search over the fourteen entries; null for ttNone or any tool not listed, which
// ToolTitle and ToolDescription turn into an empty string.
const TToolTexts* TextsOf(TToolType tool) {
  for (const TToolTexts& texts : kToolTexts)
    if (texts.Tool == tool) return &texts;
  return nullptr;
}

// Converts edge coordinates to x, y, width and height; for example {369,150,584,183} becomes
// 369,150,215,33.
Gdiplus::RectF CellRectF(const TLayoutRect& r) { return ToRectF(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

}  // namespace

void TFormTool::FormCreate() {
  TFormBase::FormCreate();
  MakeControls();
  // Texts are loaded only when the shared process objects exist; otherwise FToolLanguage stays
  // empty until a later ApplyLanguage.
  if (ProcessObjectsExist()) ApplyLanguage(MultiLanguage());
  // The grid starts empty; BuildToolList fills it at show, so a paint before then draws only the
  // panel.
  FToolDrawList.clear();
}

void TFormTool::MakeControls() {
  FHeaderLogo = LoadSharedPicture("SysInfoLogo");
  pnlTool = Make<TWindow>();
  pnlTool->SetName("pnlTool");
  pnlTool->SetColor(kPageFrameColor);
  pnlTool->SetAlign(alClient);

  pnlHeader = pnlTool->Make<TWindow>();
  pnlHeader->SetName("pnlHeader");
  pnlHeader->SetHeight(kHeaderHeight);
  // Both alTop panels stack in the order they are made: the header first, then the splitter below
  // it, with pnlClient filling the rest.
  pnlHeader->SetAlign(alTop);
  pnlHeader->OnResize = [this](TWindow&) { pnlHeaderResize(); };
  pbHeader = pnlHeader->Make<TPOPaintBox>();
  pbHeader->SetName("pbHeader");
  pbHeader->SetAlign(alClient);
  pbHeader->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) { pbHeaderPaint(canvas); };

  pnlSplitter = pnlTool->Make<TWindow>();
  pnlSplitter->SetName("pnlSplitter");
  pnlSplitter->SetColor(kPageFrameColor);
  pnlSplitter->SetHeight(kSplitterHeight);
  pnlSplitter->SetAlign(alTop);

  pnlClient = pnlTool->Make<TWindow>();
  pnlClient->SetName("pnlClient");
  pnlClient->SetAlign(alClient);
  pbClient = pnlClient->Make<TPOPaintBox>();
  pbClient->SetName("pbClient");
  pbClient->SetAlign(alClient);
  pbClient->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) { pbClientPaint(canvas); };
  pbClient->OnMouseMove = [this](TWindow&, TShiftState, int x, int y) { pbClientMouseMove(x, y); };
  pbClient->OnMouseUp = [this](TWindow&, TMouseButton button, TShiftState, int x, int y) {
    pbClientMouseUp(button, x, y);
  };
  // Called once by hand so the header rectangles hold values before the first OnResize arrives.
  pnlHeaderResize();
}

void TFormTool::FormShow() {
  TFormBase::FormShow();
  // Built at show rather than at create, so the client box already has its real width when the
  // cells are computed.
  BuildToolList();
}

void TFormTool::ApplyLanguage(TPOMultiLanguage& Sender) {
  static const TTextField<TR> kFields[] = {
      {"msgFileLose", &TR::msgFileLose},
      {"lblTitle_Caption", &TR::lblTitle_Caption},
      {"lblDescription1_Caption", &TR::lblDescription1_Caption},
      {"lblDescription2_Caption", &TR::lblDescription2_Caption},
      {"lblWinUpdate_Title", &TR::lblWinUpdate_Title},
      {"lblWinUpdate_Description", &TR::lblWinUpdate_Description},
      {"lblWinSecurity_Title", &TR::lblWinSecurity_Title},
      {"lblWinSecurity_Description", &TR::lblWinSecurity_Description},
      {"lblIEClean_Title", &TR::lblIEClean_Title},
      {"lblIEClean_Description", &TR::lblIEClean_Description},
      {"lblSysBackup_Title", &TR::lblSysBackup_Title},
      {"lblSysBackup_Description", &TR::lblSysBackup_Description},
      {"lblSysRestore_Title", &TR::lblSysRestore_Title},
      {"lblSysRestore_Description", &TR::lblSysRestore_Description},
      {"lblUninstall_Title", &TR::lblUninstall_Title},
      {"lblUninstall_Description", &TR::lblUninstall_Description},
      {"lblSysInfo_Title", &TR::lblSysInfo_Title},
      {"lblSysInfo_Description", &TR::lblSysInfo_Description},
      {"lblSysConfig_Title", &TR::lblSysConfig_Title},
      {"lblSysConfig_Description", &TR::lblSysConfig_Description},
      {"lblComputeMgr_Title", &TR::lblComputeMgr_Title},
      {"lblComputeMgr_Description", &TR::lblComputeMgr_Description},
      {"lblDiskClean_Title", &TR::lblDiskClean_Title},
      {"lblDiskClean_Description", &TR::lblDiskClean_Description},
      {"lblDiskDfrg_Title", &TR::lblDiskDfrg_Title},
      {"lblDiskDfrg_Description", &TR::lblDiskDfrg_Description},
      {"lblRegedit_Title", &TR::lblRegedit_Title},
      {"lblRegedit_Description", &TR::lblRegedit_Description},
      {"lblServices_Title", &TR::lblServices_Title},
      {"lblServices_Description", &TR::lblServices_Description},
      {"lblgpEdit_Title", &TR::lblgpEdit_Title},
      {"lblgpEdit_Description", &TR::lblgpEdit_Description},
  };
  // Fills each listed field of FToolLanguage from the language source under this form's class
  // name.
  LoadTextRecord(Sender, ClassName(), FToolLanguage, kFields);
  // The null checks let ApplyLanguage run before MakeControls has made the paint boxes.
  if (pbHeader) pbHeader->Invalidate();
  if (pbClient) pbClient->Invalidate();
}

const std::string& TFormTool::ToolTitle(TToolType tool) const {
  // A static empty string, so the returned reference stays valid when the tool has no texts.
  static const std::string none;
  const TToolTexts* texts = TextsOf(tool);
  return texts ? FToolLanguage.*(texts->Title) : none;
}

const std::string& TFormTool::ToolDescription(TToolType tool) const {
  static const std::string none;
  const TToolTexts* texts = TextsOf(tool);
  return texts ? FToolLanguage.*(texts->Description) : none;
}

// Laid out once, at show: a later resize leaves the grid where it is.
void TFormTool::BuildToolList() {
  FToolDrawList.clear();
  // The width is read once; both columns split it in half, and later resizes do not move the
  // cells.
  const int width = pbClient->ClientWidth();
  for (int i = 0; i < kToolCount; ++i) {
    TToolDrawItem item;
    item.ToolType = kToolInfo[i].ToolType;
    item.Cell = ToolCellAt(i, width);
    item.Picture = LoadSharedPicture(kToolInfo[i].ResName);
    FToolDrawList.push_back(std::move(item));
  }
  pbClient->Invalidate();
}

// The cells are copied in list order, so the index ToolIconAt returns also indexes FToolDrawList;
// -1 means no icon and maps to ttNone.
TToolType TFormTool::ToolAtPoint(int x, int y) const {
  std::vector<TToolCell> cells;
  for (const TToolDrawItem& item : FToolDrawList) cells.push_back(item.Cell);
  const int index = ToolIconAt(cells, x, y);
  return index < 0 ? ttNone : FToolDrawList[index].ToolType;
}

// A program run directly is waited for with messages processed: the scope
// keeps the page alive through a page switch meanwhile. A second icon may be
// clicked while the first program runs.
void TFormTool::RunTool(TToolType tool) {
  // Held for the whole start, including any wait in CarryOutToolStart.
  TBusyScope busy(*this);
  CarryOutToolStart(PlanToolStart(tool, RunningVistaOr7(), SystemToolEnvironment()), Handle(),
                    FToolLanguage.msgFileLose);
}

// Only the width and height vary. With a 500 x 100 header the title is {88,16,492,36} and the
// description {88,44,492,92}; the logo box stays fixed.
void TFormTool::pnlHeaderResize() {
  const int w = pnlHeader->ClientWidth();
  const int h = pnlHeader->ClientHeight();
  FHeader_Logo = {16, 8, 80, 79};
  FHeader_Title = {88, 16, w - 8, 36};
  FHeader_Description = {88, 44, w - 8, h - 8};
}

void TFormTool::pbHeaderPaint(Gdiplus::Graphics& canvas) {
  PaintPagePanel(canvas, *pbHeader);
  // Only the logo rectangle's top-left is used; the picture is drawn at its own size.
  DrawPicture(canvas, FHeaderLogo.get(), FHeader_Logo.left, FHeader_Logo.top);
  TTextFormat oneLine;
  oneLine.Ellipsis = true;
  // The title is kept to one line and cut with an ellipsis when it does not fit.
  DrawText(canvas, FToolLanguage.lblTitle_Caption, PageFont(15, true), ToRectF(FHeader_Title), oneLine);
  TTextFormat wrapped;
  wrapped.WordWrap = true;
  // The two description captions are joined with a line break and word-wrapped together in one
  // rectangle.
  DrawText(canvas, FToolLanguage.lblDescription1_Caption + "\n" + FToolLanguage.lblDescription2_Caption,
           PageFont(10), ToRectF(FHeader_Description), wrapped);
}

void TFormTool::pbClientPaint(Gdiplus::Graphics& canvas) {
  PaintPagePanel(canvas, *pbClient);
  // The fonts are made once per paint and shared by all cells.
  const TFont titleFont = PageFont(11, true);
  const TFont descriptionFont = PageFont(10);
  TTextFormat wrapped;
  wrapped.WordWrap = true;
  for (const TToolDrawItem& item : FToolDrawList) {
    DrawPicture(canvas, item.Picture.get(), item.Cell.IconRect.Left, item.Cell.IconRect.Top);
    DrawTextAt(canvas, ToolTitle(item.ToolType), titleFont, static_cast<float>(item.Cell.TitleRect.Left),
               static_cast<float>(item.Cell.TitleRect.Top));
    DrawText(canvas, ToolDescription(item.ToolType), descriptionFont, CellRectF(item.Cell.DescriptionRect), wrapped);
  }
}

void TFormTool::pbClientMouseMove(int x, int y) {
  // A null cursor on the box leaves it on its default; the immediate ::SetCursor call below shows
  // the change without waiting for the next move.
  const LPCWSTR cursor = ToolAtPoint(x, y) == ttNone ? nullptr : IDC_HAND;
  pbClient->SetCursor(cursor);
  ::SetCursor(LoadCursorW(nullptr, cursor ? cursor : IDC_ARROW));
}

void TFormTool::pbClientMouseUp(TMouseButton button, int x, int y) {
  // Only a left-button release counts, and only over an icon; releases over a title or description
  // start nothing.
  if (button != mbLeft) return;
  const TToolType tool = ToolAtPoint(x, y);
  if (tool != ttNone) RunTool(tool);
}

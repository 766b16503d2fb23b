/*
 * Drives a DLL scan page that builds four notebook pages and a shared finding list, then wires a
 * TKorvane walk whose callbacks fill that list. ShowPage picks the page and resets the per-scan
 * state on entry to Scaning. RunScan runs the walk while the callbacks add grouped rows, update
 * the labels and pump messages. Fix All swaps each checked row for a numeric id kept in
 * FHandedOver, and WM_FILE_REPAIRED messages bring those ids back so FileRepaired can remove the
 * rows. AdjustLayout lays out every page on each call, so any control it touches must already
 * exist.
 */
#include "ScanForm.h"

#include <algorithm>

#include "AppPaths.h"
#include "CommFuncLibs.h"
#include "Config.h"
#include "DownloaderFrm.h"
#include "LocalTime.h"
#include "MessagePump.h"
#include "PNGButton.h"
#include "POCheckBox.h"
#include "POLabel.h"
#include "PONotebook.h"
#include "POPaintBox.h"
#include "POPanel.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "Prompt.h"
#include "ScanHandOver.h"
#include "ShellMessages.h"
#include "TextFormat.h"
#include "TextUtils.h"
#include "VirtualTree.h"

namespace {

// Height of the pbTitle strip; the notebook and the finding list both start below it.
constexpr int kTitleHeight = 84;
constexpr int kBandHeight = 112;  // the notebook above the list on "Scaning" and "HaveProblem"
constexpr int kMargin = 24;
// OnScanProc repaints the progress bar at most once per this many milliseconds.
constexpr uint32_t kRepaintEveryMs = 1000;
// The fourth of the columns set in CreateControls, where finding rows draw the link text; clicks
// and the hand cursor are tied to it.
constexpr int kMoreInfoColumn = 3;

constexpr TColor kGroupRowColor = 0xF6F8FB;
constexpr TColor kTitleColor = 0x23406B;
constexpr TColor kErrorColor = 0xD0021B;
constexpr TColor kLinkColor = 0x1A5FB4;

// Both branches turn auto size off, so every label gets its size from AdjustLayout. Wrapped labels
// break into lines, and the others cut off with an ellipsis.
TPOLabel* MakeLabel(TWindow& parent, const char* name, const TFont& font, bool wrap = false) {
  TPOLabel* label = parent.Make<TPOLabel>();
  label->SetName(name);
  label->SetFont(font);
  if (wrap) {
    label->SetAutoSize(false);
    label->SetWordWrap(true);
  } else {
    label->SetAutoSize(false);
    label->SetEllipsis(true);
  }
  return label;
}

}  // namespace

TFormScaner::TFormScaner() { SetCaption(StaticClassName); }

TFormScaner::~TFormScaner() = default;

const TFormBaseClass& TFormScaner::ClassType() const { return FormClass<TFormScaner>(); }

// The cast assumes the caller passes a TFormScaner.
void TFormScaner::InitFuncInfo(TFormBase& AForm) { static_cast<TFormScaner&>(AForm).ShowPage(spInit); }

// --- creation ------------------------------------------------------------------------------

void TFormScaner::FormCreate() {
  TFormBase::FormCreate();
  FDllErrorNum = 0;
  FScanLogo = LoadSharedPicture("ScanLogo");
  FProblemLogo = LoadSharedPicture("ManagerDllLogo");
  FErrorLogo = LoadSharedPicture("ErrorLogo");
  FScanProcessPng = LoadSharedPicture("ScanProcess");
  FScanProcessBGPNG = LoadSharedPicture("ScanProcessBG");
  // Must run before ApplyLanguage and ShowPage below, because both dereference the controls it
  // creates.
  CreateControls();

  // The callbacks capture this; they fire only while ScanSystemDllFile runs inside RunScan.
  FDllScan = std::make_unique<TKorvane>();
  FDllScan->SetOnScanError(ScanErrorAsRecord([this](const TDllErrorInfo& file) { OnScanError(file); }));
  FDllScan->SetOnScanProc([this](TKorvane*, double percent) { OnScanProc(percent); });
  FDllScan->SetOnScanFile([this](const std::string& path) { OnScanFile(path); });

  // Without process objects the captions and texts from FScanerInfo are never loaded.
  if (ProcessObjectsExist()) ApplyLanguage(MultiLanguage());
  ShowPage(spInit);
  FCurRunStatus = ssInit;
}

void TFormScaner::InitStyle() { SetColor(clWhite); }

void TFormScaner::CreateControls() {
  pbTitle = Make<TPOPaintBox>();
  pbTitle->SetName("pbTitle");
  pbTitle->SetTransparent(false);
  pbTitle->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) { pbTitlePaint(canvas); };

  // Pages are added in order and are later found by ScanerPageName, not by index.
  nbMain = Make<TPONotebook>();
  nbMain->SetName("nbMain");
  CreateInitPage();
  CreateScaningPage();
  CreateNoResultPage();
  CreateHaveProblemPage();
  // The fifth page of the design; never shown.
  nbMain->AddPage("Search")->SetColor(clWhite);

  // The list is a child of the form, not of a page, so it can sit under the notebook band on both
  // Scaning and HaveProblem; AdjustLayout shows or hides it.
  vdtDllErrors = Make<TPOVirtualTree>();
  vdtDllErrors->SetName("vdtDllErrors");
  // Columns are the error icon, the file name (the one that stretches), the size, and the link;
  // vdtDllErrorsDrawNode draws them by the same indices.
  vdtDllErrors->SetColumns({{"", 220}, {"", 200}, {"", 90}, {"", 150}});
  vdtDllErrors->SetAutoSizeIndex(1);
  vdtDllErrors->SetHeaderFont(PageFont(8, true));
  vdtDllErrors->SetDefaultNodeHeight(24);
  vdtDllErrors->OnDrawNode = [this](TPOVirtualTree&, const TVTPaintInfo& info) { vdtDllErrorsDrawNode(info); };
  // Group rows (IsFather) get a tinted background; finding rows keep the default.
  vdtDllErrors->OnBeforeItemErase = [this](TPOVirtualTree&, PVirtualNode node, const RECT&, TColor& color) {
    const TDllErrorInfo* info = RowData(node);
    if (info && info->IsFather) color = kGroupRowColor;
  };
  // A group's box sets the boxes of its files.
  vdtDllErrors->OnChecked = [this](TPOVirtualTree& tree, PVirtualNode node) {
    const TDllErrorInfo* info = RowData(node);
    if (!info || !info->IsFather) return;
    // Only direct children follow the group's state; the loop walks siblings from the first child.
    for (PVirtualNode child = tree.GetFirstChild(node); child; child = tree.GetNextSibling(child))
      tree.SetCheckState(child, tree.CheckState(node));
    // Redraws so that the children's changed boxes show.
    tree.Invalidate();
  };
  vdtDllErrors->OnMouseDown = [this](TWindow&, TMouseButton button, TShiftState, int x, int y) {
    if (button == mbLeft) vdtDllErrorsMouseDown(x, y);
  };
  vdtDllErrors->OnMouseMove = [this](TWindow&, TShiftState, int x, int y) { vdtDllErrorsMouseMove(x, y); };
}

void TFormScaner::CreateInitPage() {
  TPOPanel* page = nbMain->AddPage(ScanerPageName(spInit));
  page->SetColor(clWhite);
  pbInit = page->Make<TPOPaintBox>();
  pbInit->SetName("pbInit");
  pbInit->SetTransparent(false);
  pbInit->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) { pbInitPaint(canvas); };

  pcbSelectAll = pbInit->Make<TPOCheckBox>();
  pcbSelectAll->SetName("pcbSelectAll");
  // Tag 1000 marks select-all and tags 1001 to 1005 mark the kind boxes; KindBoxClick tells them
  // apart by these values.
  pcbSelectAll->SetTag(1000);
  SetPOCheckBoxStyle(*pcbSelectAll);
  // Every box starts checked, so a first scan covers every kind.
  pcbSelectAll->SetChecked(true);
  pcbSelectAll->OnClick = [this](TWindow&) { KindBoxClick(1000); };
  for (int i = 0; i < 5; ++i) {
    TPOCheckBox* box = pbInit->Make<TPOCheckBox>();
    box->SetName("pcbScanType" + std::to_string(i + 1));
    box->SetTag(1001 + i);
    SetPOCheckBoxStyle(*box);
    box->SetChecked(true);
    // i is captured by value, so each box reports its own tag.
    box->OnClick = [this, i](TWindow&) { KindBoxClick(1001 + i); };
    FArrCheckBoxScanType[i] = box;
  }
  btnStartScan = MakePageButton(*pbInit, "btnStartScan", "HomeScanBtn", [this] { btnStartScanClick(); }, 11);
  lblStartScan = MakeLabel(*pbInit, "lblStartScan", PageFont(8), true);
  lblStartScan->SetAlignment(THorzAlign::Center);
}

void TFormScaner::CreateScaningPage() {
  TPOPanel* page = nbMain->AddPage(ScanerPageName(spScaning));
  page->SetColor(clWhite);
  plblScanStatus = MakeLabel(*page, "plblScanStatus", PageFont(10, true, kTitleColor));
  pbScanProcess = page->Make<TPOPaintBox>();
  pbScanProcess->SetName("pbScanProcess");
  pbScanProcess->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) { pbScanProcessPaint(canvas); };
  pBtnCancelScan = MakePageButton(*page, "pBtnCancelScan", "NormalButton", [this] { pBtnCancelScanClick(); });
  plblScanCount = MakeLabel(*page, "plblScanCount", PageFont(9, true, kErrorColor));
  plblScanTime = MakeLabel(*page, "plblScanTime", PageFont(9));
  plblScanPath = MakeLabel(*page, "plblScanPath", PageFont(8));
}

void TFormScaner::CreateNoResultPage() {
  TPOPanel* page = nbMain->AddPage(ScanerPageName(spNoResult));
  page->SetColor(clWhite);
  pbNoResult = page->Make<TPOPaintBox>();
  pbNoResult->SetName("pbNoResult");
  pbNoResult->SetTransparent(false);
  pbNoResult->OnPaint = [this](TWindow& box, Gdiplus::Graphics& canvas) {
    pbResultPaint(static_cast<TPOPaintBox&>(box), canvas);
  };
  plblDllProblemDes = MakeLabel(*pbNoResult, "plblDllProblemDes", PageFont(12, true, kTitleColor));
  plblDllProblemContent = MakeLabel(*pbNoResult, "plblDllProblemContent", PageFont(9), true);
  plblNoProblem2Title = MakeLabel(*pbNoResult, "plblNoProblem2Title", PageFont(10, true, kTitleColor));
  plblNoProblem2Content = MakeLabel(*pbNoResult, "plblNoProblem2Content", PageFont(8), true);
  pbtnReturn = MakePageButton(*pbNoResult, "pbtnReturn", "NormalButton", [this] { pbtnReturnClick(); });
}

void TFormScaner::CreateHaveProblemPage() {
  TPOPanel* page = nbMain->AddPage(ScanerPageName(spHaveProblem));
  page->SetColor(clWhite);
  pbHaveProblem = page->Make<TPOPaintBox>();
  pbHaveProblem->SetName("pbHaveProblem");
  pbHaveProblem->SetTransparent(false);
  pbHaveProblem->OnPaint = [this](TWindow& box, Gdiplus::Graphics& canvas) {
    pbResultPaint(static_cast<TPOPaintBox&>(box), canvas);
  };
  plblErrorsDes = MakeLabel(*pbHaveProblem, "plblErrorsDes", PageFont(12, true, kTitleColor));
  plblErrorsContent = MakeLabel(*pbHaveProblem, "plblErrorsContent", PageFont(9), true);
  plblErrorsCount = MakeLabel(*pbHaveProblem, "plblErrorsCount", PageFont(11, true, kErrorColor));
  plblErrorsCount->SetAlignment(THorzAlign::Center);
  pBtnFixAll = MakePageButton(*pbHaveProblem, "pBtnFixAll", "NormalButton", [this] { pBtnFixAllClick(); });
  pBtnSubmit = MakePageButton(*pbHaveProblem, "pBtnSubmit", "NormalButton", [this] { pBtnSubmitClick(); });
  pbtnReturnHome =
      MakePageButton(*pbHaveProblem, "pbtnReturnHome", "NormalButton", [this] { pbtnReturnHomeClick(); });
  // Covers buttons from the Scaning, NoResult and HaveProblem pages, so it can only run after all
  // three are built.
  WidenPageButtons({pBtnCancelScan, pbtnReturn, pBtnFixAll, pBtnSubmit, pbtnReturnHome});
}

void TFormScaner::ApplyLanguage(TPOMultiLanguage& Sender) {
  LoadScanerInfo(Sender, FScanerInfo);
  const TScanerInfo& t = FScanerInfo;
  // An empty language code uses the eng picture. A missing picture also falls back to eng, and if
  // that fails too, pbInitPaint draws only white.
  FInitPicture = LoadSharedPicture("Scan_Init_tpe_" + (Sender.LanguageCode().empty() ? std::string("eng")
                                                                                      : Sender.LanguageCode()));
  if (!FInitPicture) FInitPicture = LoadSharedPicture("Scan_Init_tpe_eng");
  pcbSelectAll->SetCaption(t.SelectAll);
  for (int i = 0; i < 5; ++i) FArrCheckBoxScanType[i]->SetCaption(ScanTypeName(t, i));
  lblStartScan->SetCaption(t.StartScanDes);
  plblScanStatus->SetCaption(t.ScanStatusDes);
  plblDllProblemDes->SetCaption(t.NoProblem1Title);
  plblDllProblemContent->SetCaption(t.NoProblem1Content);
  plblNoProblem2Title->SetCaption(t.NoProblem2Title);
  plblNoProblem2Content->SetCaption(NoProblem2Text(t));
  plblErrorsDes->SetCaption(t.HaveErrorsTitle);
  btnStartScan->SetCaption(Sender.LanguageItems("TButton", "btnStartScan"));
  pBtnCancelScan->SetCaption(Sender.LanguageItems("TButton", "btnCancel"));
  pbtnReturn->SetCaption(Sender.LanguageItems("TButton", "btnReturn"));
  // Both Return buttons use the same language item.
  pbtnReturnHome->SetCaption(Sender.LanguageItems("TButton", "btnReturn"));
  pBtnSubmit->SetCaption(Sender.LanguageItems("TButton", "btnSubmit"));
  pBtnFixAll->SetCaption(Sender.LanguageItems("TButton", "btnFixAll"));
  const std::string headers[] = {t.vdtDllErrorsHeader1, t.vdtDllErrorsHeader2, t.vdtDllErrorsHeader3,
                                 t.vdtDllErrorsHeader4};
  for (int c = 0; c < 4; ++c) vdtDllErrors->SetColumnText(c, headers[c]);
  // The count labels are built from templates in FScanerInfo, so they are rebuilt after it is
  // reloaded.
  UpdateCountLabels();
  // Runs after the captions are set, because FitPageButtonsToCaptions sizes the buttons from them.
  AdjustLayout();
  vdtDllErrors->Invalidate();
  pbTitle->Invalidate();
  pbInit->Invalidate();
}

void TFormScaner::AdjustLayout() {
  // Returns early when called before CreateControls. The client size is then clamped to at least
  // 500 wide and 84 + 112 + 100 = 296 high.
  if (!pbTitle) return;
  const int w = std::max(ClientWidth(), 500);
  const int h = std::max(ClientHeight(), kTitleHeight + kBandHeight + 100);
  pbTitle->SetBounds(0, 0, w, kTitleHeight);
  // On Scaning and HaveProblem the notebook shrinks to the band and the list fills the rest; for
  // example, h = 600 gives a list at top 196, 394 high. On the other pages the notebook takes all
  // of the height below the title.
  const bool withList = FPage == spScaning || FPage == spHaveProblem;
  const int bandHeight = withList ? kBandHeight : h - kTitleHeight;
  nbMain->SetBounds(0, kTitleHeight, w, bandHeight);
  vdtDllErrors->SetBounds(10, kTitleHeight + kBandHeight, w - 20, h - kTitleHeight - kBandHeight - 10);
  vdtDllErrors->SetVisible(withList);

  // "init": the kind boxes, the three steps, the start button.
  const int pageHeight = h - kTitleHeight;
  pbInit->SetBounds(0, 0, w, pageHeight);
  pcbSelectAll->SetLeft(kMargin);
  pcbSelectAll->SetTop(12);
  // Spacing of the kind boxes, never below 80. For example, w = 800 gives 776 / 5 - 15 = 140, so
  // the boxes sit at 24, 164, 304, 444 and 584.
  const int step = std::max((w - kMargin) / 5 - 15, 80);
  for (int i = 0; i < 5; ++i) {
    TPOCheckBox* box = FArrCheckBoxScanType[i];
    box->SetLeft(kMargin + step * i);
    box->SetTop(pcbSelectAll->Top() + 22);
  }
  // Matches the top at which pbInitPaint draws the picture; the start button goes 170 + 18 pixels
  // lower, at 258.
  const int pictureTop = 70;
  const int buttonTop = pictureTop + 170 + 18;
  btnStartScan->SetBounds((w - btnStartScan->Width()) / 2, buttonTop, btnStartScan->Width(), btnStartScan->Height());
  lblStartScan->SetBounds(kMargin, buttonTop + btnStartScan->Height() + 8, w - 2 * kMargin, 36);

  // Must come before the code below, which reads the button widths.
  FitPageButtonsToCaptions({pBtnCancelScan, pbtnReturn, pBtnFixAll, pBtnSubmit, pbtnReturnHome});
  // "Scaning": status, progress bar with Cancel beside it, count, time, path.
  const int barWidth = std::min(563, w - 2 * kMargin - pBtnCancelScan->Width() - 16);
  plblScanStatus->SetBounds(kMargin, 8, w - 2 * kMargin, 20);
  pbScanProcess->SetBounds(kMargin, 34, barWidth, 22);
  pBtnCancelScan->SetBounds(kMargin + barWidth + 16, 30, pBtnCancelScan->Width(), pBtnCancelScan->Height());
  plblScanCount->SetBounds(kMargin, 64, (w - 2 * kMargin) / 2, 18);
  plblScanTime->SetBounds(kMargin + (w - 2 * kMargin) / 2, 64, (w - 2 * kMargin) / 2, 18);
  plblScanPath->SetBounds(kMargin, 86, w - 2 * kMargin, 18);

  // "NoResult": the result, what was checked, Return.
  pbNoResult->SetBounds(0, 0, w, pageHeight);
  // 24 + 64 + 16 = 104, which puts the texts right of the logo that pbResultPaint draws at x = 24.
  const int textLeft = kMargin + 64 + 16;
  plblDllProblemDes->SetBounds(textLeft, 16, w - textLeft - kMargin, 24);
  plblDllProblemContent->SetBounds(textLeft, 44, w - textLeft - kMargin, 40);
  plblNoProblem2Title->SetBounds(kMargin, 100, w - 2 * kMargin, 22);
  // Return sits 16 pixels above the page bottom, and the content label fills from 126 down to 8
  // above it, never with a negative height.
  const int returnTop = pageHeight - pbtnReturn->Height() - 16;
  plblNoProblem2Content->SetBounds(kMargin, 126, w - 2 * kMargin, std::max(0, returnTop - 134));
  pbtnReturn->SetBounds(w - kMargin - pbtnReturn->Width(), returnTop, pbtnReturn->Width(), pbtnReturn->Height());

  // "HaveProblem": the count, what to do, Fix All, Submit and Return.
  pbHaveProblem->SetBounds(0, 0, w, kBandHeight);
  plblErrorsDes->SetBounds(textLeft, 10, w - textLeft - kMargin, 24);
  plblErrorsContent->SetBounds(textLeft, 36, w - textLeft - kMargin, 34);
  plblErrorsCount->SetBounds(kMargin, 82, 64, 20);
  // Laid out right to left: Fix All at the right, then Submit, then Return, 10 pixels apart and 8
  // above the band's bottom.
  int x = w - kMargin;
  for (TPNGButton* b : {pBtnFixAll, pBtnSubmit, pbtnReturnHome}) {
    x -= b->Width();
    b->SetBounds(x, kBandHeight - b->Height() - 8, b->Width(), b->Height());
    x -= 10;
  }
}

// --- pages and state -----------------------------------------------------------------------

void TFormScaner::ShowPage(TScanerPage page) {
  FPage = page;
  // Only entering Scaning resets the rows, groups, count, progress and stop flag. Other pages keep
  // the rows, so HaveProblem after Cancel shows what was found so far.
  if (page == spScaning) {
    FGroups.Clear();
    // Clearing the ids means an answer from the repair window about rows freed by the Clear below
    // finds nothing in FileRepaired.
    FHandedOver.clear();
    FCurProcess = 0;
    vdtDllErrors->Clear();
    FDllErrorNum = 0;
    FDllScan->SetStop(false);
    // The path shows blank and the time shows zero until the first OnScanFile.
    plblScanPath->SetCaption(FormatText(FScanerInfo.ScanPathDes, {""}));
    plblScanTime->SetCaption(FormatText(FScanerInfo.ScanElaspedTimeDes, {ElapsedText(0)}));
    if (ProcessObjectsExist()) {
      IniOptions().SetconfigHasScan(true);
      IniOptions().SetconfigLastScanTime(Now());
    }
  }
  UpdateCountLabels();
  // Switched before AdjustLayout, which reads FPage to decide whether the list is shown.
  nbMain->SetActivePage(ScanerPageName(page));
  AdjustLayout();
  // Redrawn because the bar draws its fill only on Scaning.
  pbScanProcess->Invalidate();
}

void TFormScaner::UpdateCountLabels() {
  plblScanCount->SetCaption(FormatCountText(FScanerInfo.ScanErrorCountDes, FDllErrorNum));
  plblErrorsContent->SetCaption(FormatCountText(FScanerInfo.HaveErrorsContent, FDllErrorNum));
  plblErrorsCount->SetCaption(std::to_string(FDllErrorNum));
}

void TFormScaner::FormShow() {
  TFormBase::FormShow();
  AdjustLayout();
  if (!ProcessObjectsExist()) return;
  TIniOptions& ini = IniOptions();
  // Only the flag of the request that PendingRequest returns is cleared; any other set flag stays
  // for a later show.
  const TScanerRequest request = PendingRequest(ini.configAutoScan(), ini.configShowDetailDLL(), ini.configFixDll());
  if (request == srNone) return;
  if (request == srScan) ini.SetconfigAutoScan(false);
  if (request == srShowDetails) ini.SetconfigShowDetailDLL(false);
  if (request == srFixAll) ini.SetconfigFixDll(false);
  // Carried out from the message loop, once the page switch has finished.
  PostMessageW(Handle(), WM_SCANER_COMMAND, request, 0);
}

void TFormScaner::FormDestroy() {
  TFormBase::FormDestroy();
  // Sets the stop flag so that a walk still running under a message handler ends.
  if (FDllScan) FDllScan->SetStop(true);
}

LRESULT TFormScaner::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_SCANER_COMMAND) {
    // WPARAM is unsigned, so this one comparison rejects every value outside the three requests; a
    // retired page ignores them.
    if (!Retired() && wp <= srFixAll) RunRequest(static_cast<TScanerRequest>(wp));
    return 0;
  }
  if (msg == WM_FILE_REPAIRED) {
    // WPARAM carries the hand-over id that pBtnFixAllClick gave the record.
    if (!Retired()) FileRepaired(static_cast<uintptr_t>(wp));
    return 0;
  }
  return TFormBase::HandleMessage(msg, wp, lp);
}

void TFormScaner::RunRequest(TScanerRequest request) {
  // Requests that arrive while the page is busy are dropped, not queued.
  if (Busy()) return;
  if (request == srScan) {
    btnStartScanClick();
    return;
  }
  // A new page holds no findings yet: the findings the summary page speaks
  // of come from a scan of every kind first.
  if (vdtDllErrors->RootNodeCount() == 0) {
    const TBusyScope busy(*this);
    if (busy.Nested()) return;
    if (!RunScan(kAllSystemFileTypes)) return;
    // When nothing was found, the page RunScan chose stays and no repair starts.
    if (FDllErrorNum == 0) return;
  }
  ShowPage(spHaveProblem);
  if (request == srFixAll) pBtnFixAllClick();
}

// --- kind boxes ----------------------------------------------------------------------------

void TFormScaner::KindBoxClick(int tag) {
  // Blocks re-entry while this method sets the other boxes' states.
  if (FMouseCheckBoxClick) return;
  FMouseCheckBoxClick = true;
  if (tag == 1000) {
    for (TPOCheckBox* box : FArrCheckBoxScanType) box->SetChecked(pcbSelectAll->Checked());
  } else {
    TKindChecks checks{};
    for (int i = 0; i < 5; ++i) checks[i] = FArrCheckBoxScanType[i]->Checked();
    // SelectAllOf derives the select-all state from the five kind boxes.
    pcbSelectAll->SetChecked(SelectAllOf(checks));
  }
  FMouseCheckBoxClick = false;
}

// --- scan ----------------------------------------------------------------------------------

void TFormScaner::btnStartScanClick() {
  const TBusyScope busy(*this);
  // A click during a running walk or another busy step does nothing.
  if (busy.Nested()) return;
  TKindChecks checks{};
  for (int i = 0; i < 5; ++i) checks[i] = FArrCheckBoxScanType[i]->Checked();
  const TFileTypes kinds = KindsOfChecks(checks);
  // With no kind checked, the user sees a warning and no walk starts.
  if (kinds.Empty()) {
    ShowPrompt(Handle(), FScanerInfo.SearchWarning, AppCongfig().AppName(), MB_OK | MB_ICONWARNING);
    return;
  }
  RunScan(kinds);
}

bool TFormScaner::RunScan(TFileTypes kinds) {
  FCurRunStatus = ssScaning;
  ShowPage(spScaning);
  // Gives the Scaning page time to paint before the walk. Because messages run here, the page may
  // have been retired, which the check below catches.
  DelayWithMessages(100);
  if (Retired()) return false;
  EnableMainMenu(false);
  // The 64-bit tick times the elapsed text; the 32-bit one throttles the bar repaint.
  FStartTick = GetTickCount64();
  FTickCount = GetTickCount();
  FDllScan->ScanSystemDllFile(kinds);  // ends by itself; processes messages
  if (Retired()) return false;
  // After Cancel the walk also returns here, so the status becomes ssComplete and the page is
  // chosen from the count found so far.
  FCurRunStatus = ssComplete;
  ShowPage(PageAfterScan(FDllErrorNum));
  IniOptions().SetconfigLastScanErrorCount(FDllErrorNum);
  EnableMainMenu(true);
  return true;
}

void TFormScaner::pBtnCancelScanClick() {
  // Only acts while a walk runs.
  if (FCurRunStatus != ssScaning) return;
  FDllScan->SetStop(true);
  ShowPage(spHaveProblem);
  FCurRunStatus = ssStop;
}

void TFormScaner::OnScanError(const TDllErrorInfo& file) {
  // The count rises before the row is added, and FileType is worked out again from the extension
  // so that the row lands in the group of that kind.
  ++FDllErrorNum;
  TDllErrorInfo row = file;
  row.FileType = TKorvane::GetFileType(ExtractFileExt(file.FileName));
  PVirtualNode node = AddErrorRow(*vdtDllErrors, FGroups, std::move(row));
  // Keeps the newest finding in view.
  vdtDllErrors->ScrollIntoView(node);
  UpdateCountLabels();
}

void TFormScaner::OnScanFile(const std::string& path) {
  plblScanPath->SetCaption(FormatText(FScanerInfo.ScanPathDes, {path}));
  plblScanTime->SetCaption(FormatText(FScanerInfo.ScanElaspedTimeDes, {ElapsedText(GetTickCount64() - FStartTick)}));
  // Pumping messages per file keeps the window live, which is how a Cancel click reaches the walk.
  ProcessMessages();
}

void TFormScaner::OnScanProc(double percent) {
  FCurProcess = percent;
  const uint32_t now = GetTickCount();
  // Unsigned subtraction survives tick wrap-around. For example, a last tick of 0xFFFFFF00 and now
  // 0x300 differ by 0x400 = 1024, so the bar repaints.
  if (now - FTickCount < kRepaintEveryMs) return;
  FTickCount = now;
  pbScanProcess->Repaint();
  ProcessMessages();
}

// --- results -------------------------------------------------------------------------------

void TFormScaner::pbtnReturnClick() {
  ShowPage(spInit);
  // Also clears the stop flag; ShowPage(spScaning) clears it again on the next scan.
  FDllScan->SetStop(false);
}

void TFormScaner::pbtnReturnHomeClick() { ShowPage(spInit); }

void TFormScaner::pBtnSubmitClick() {
  // Posts WPARAM 0 and LPARAM 1 to the main window; with no main window nothing happens.
  if (HWND main = MainWindowHandle()) PostMessageW(main, WM_MANAGER_COMMAND, 0, 1);
}

TDllErrorInfo* TFormScaner::RowData(PVirtualNode row) const {
  // Null when the list does not exist yet.
  return vdtDllErrors ? vdtDllErrors->GetNodeData<TDllErrorInfo>(row) : nullptr;
}

TSoftUpdateDetailList TFormScaner::CheckedFindings() const {
  TSoftUpdateDetailList list;
  const std::string edition = GetWindowsEditionName();
  const std::string windows = GetWindowsFolder();
  // Without process objects the server is empty, and RepairPlaceOf gets an empty string.
  const std::string server = ProcessObjectsExist() ? AppCongfig().FileServer() : std::string();
  for (PVirtualNode n = vdtDllErrors->GetFirst(); n; n = vdtDllErrors->GetNext(n)) {
    const TDllErrorInfo* row = RowData(n);
    // Group rows, rows without data, and rows not fully checked (csCheckedNormal) are all left
    // out.
    if (!row || row->IsFather || vdtDllErrors->CheckState(n) != csCheckedNormal) continue;
    const TRepairPlace place =
        RepairPlaceOf(server, edition, windows, ApplicationFolder(), row->ScanType, row->FilePath, row->FileName);
    TSoftUpdateDetailInfo info;
    info.ResultNode = n;
    info.ScanType = row->ScanType;
    info.FileType = row->FileType;
    info.FileName = row->FileName;
    info.FileSize = row->FileSize;
    info.FileVer = row->FileVer;
    info.CreationTime = row->CreationTime;
    info.DownLoadUrl = place.DownLoadUrl;
    info.SavePath = place.SavePath;
    info.DestPath = place.DestPath;
    list.push_back(std::move(info));
  }
  return list;
}

void TFormScaner::pBtnFixAllClick() {
  // Nothing happens during a walk, with no checked finding, or without a parent.
  if (FCurRunStatus == ssScaning) return;
  TSoftUpdateDetailList list = CheckedFindings();
  if (list.empty() || !Parent()) return;
  // The repair window answers with the id each record carries, never with a
  // row pointer that a later scan may have freed.
  FHandedOver.clear();
  for (TSoftUpdateDetailInfo& info : list) {
    // FNextHandOverId is never reset, so an id from an earlier hand-over can never match a row
    // handed over later.
    const uintptr_t id = FNextHandOverId++;
    FHandedOver[id] = static_cast<PVirtualNode>(info.ResultNode);
    // The record carries the id in place of the row pointer; FHandedOver maps the id back.
    info.ResultNode = reinterpret_cast<void*>(id);
  }
  // The repair window gets the current count together with the list.
  TFormDownloader::ShowForm(Handle(), *Parent(), list, FDllErrorNum);
}

void TFormScaner::FileRepaired(uintptr_t handOverId) {
  const auto it = FHandedOver.find(handOverId);
  // Unknown ids, and ids already used, are ignored; each id is erased on first use, so a repeated
  // answer removes nothing.
  if (it == FHandedOver.end()) return;
  PVirtualNode row = it->second;
  FHandedOver.erase(it);
  RemoveRepairedRow(*vdtDllErrors, FGroups, row);
  // The count never drops below zero, and the stored count follows it.
  if (FDllErrorNum > 0) --FDllErrorNum;
  UpdateCountLabels();
  if (ProcessObjectsExist()) IniOptions().SetconfigLastScanErrorCount(FDllErrorNum);
  vdtDllErrors->Invalidate();
}

std::string TFormScaner::MoreInfoAddress(PVirtualNode row) const {
  const TDllErrorInfo* info = RowData(row);
  // Group rows and rows without data have no address.
  if (!info || info->IsFather) return {};
  const std::string site = ProcessObjectsExist() ? AppCongfig().WebSite() : std::string();
  return DllInfoAddress(site, info->FilePath, info->FileName, GetWindowsEditionName());
}

void TFormScaner::MoreInfoClick(PVirtualNode row) {
  // MoreInfoActive decides from the run status whether links work; an empty address opens nothing.
  if (!MoreInfoActive(FCurRunStatus)) return;
  const std::string address = MoreInfoAddress(row);
  if (!address.empty()) ShellOpen(address);
}

void TFormScaner::vdtDllErrorsMouseDown(int x, int y) {
  const TVTHitInfo hit = vdtDllErrors->GetHitTestInfoAt(x, y);
  // Only a click on a node in the link column counts.
  if (hit.Node && hit.Column == kMoreInfoColumn) MoreInfoClick(hit.Node);
}

void TFormScaner::vdtDllErrorsMouseMove(int x, int y) {
  const TVTHitInfo hit = vdtDllErrors->GetHitTestInfoAt(x, y);
  const TDllErrorInfo* info = RowData(hit.Node);
  // The hand cursor uses the same test as a click, except that it does not check the address.
  const bool link = info && !info->IsFather && hit.Column == kMoreInfoColumn && MoreInfoActive(FCurRunStatus);
  vdtDllErrors->SetCursor(link ? IDC_HAND : IDC_ARROW);
}

// --- painting ------------------------------------------------------------------------------

void TFormScaner::Paint(Gdiplus::Graphics& canvas) { FillRect(canvas, ToRectF(0, 0, Width(), Height()), clWhite); }

void TFormScaner::pbTitlePaint(Gdiplus::Graphics& canvas) {
  const int w = pbTitle->Width();
  // The gradient runs down the whole strip, and a frame-colored line marks its bottom edge.
  FillVerticalGradient(canvas, ToRectF(0, 0, w, kTitleHeight), 0xEEF2F8, clWhite);
  DrawLine(canvas, 0, kTitleHeight - 1.0f, static_cast<float>(w), kTitleHeight - 1.0f, kPageFrameColor);
  DrawPicture(canvas, FScanLogo.get(), 16, 10);
  TTextFormat oneLine;
  oneLine.Ellipsis = true;
  // The heading stays on one line with an ellipsis; the text below wraps into 40 pixels.
  DrawText(canvas, FScanerInfo.IntroduceHead, PageFont(13, true, kTitleColor),
           Gdiplus::RectF(96, 12, static_cast<float>(w - 110), 26), oneLine);
  TTextFormat wrap;
  wrap.WordWrap = true;
  DrawText(canvas, FScanerInfo.IntroduceContent, PageFont(8), Gdiplus::RectF(96, 40, static_cast<float>(w - 110), 40),
           wrap);
}

void TFormScaner::pbInitPaint(Gdiplus::Graphics& canvas) {
  FillRect(canvas, ToRectF(0, 0, pbInit->Width(), pbInit->Height()), clWhite);
  if (!FInitPicture) return;
  const int pw = static_cast<int>(FInitPicture->GetWidth());
  const int ph = static_cast<int>(FInitPicture->GetHeight());
  const int avail = pbInit->Width() - 2 * kMargin;
  // A picture that fits is centered at top 70. A wider one is scaled to the width: for example,
  // 800 × 170 in a 452-wide space becomes 452 × 96.
  if (pw <= avail) {
    DrawPicture(canvas, FInitPicture.get(), (pbInit->Width() - pw) / 2, 70);
  } else {
    // Narrower page: scaled down to the width, proportions kept.
    DrawPictureStretched(canvas, FInitPicture.get(),
                         ToRectF(kMargin, 70, avail, ph * avail / std::max(pw, 1)));
  }
}

void TFormScaner::pbScanProcessPaint(Gdiplus::Graphics& canvas) {
  const int w = pbScanProcess->Width();
  const int h = pbScanProcess->Height();
  if (FScanProcessBGPNG)
    DrawPictureStretched(canvas, FScanProcessBGPNG.get(), ToRectF(0, 0, w, h));
  else
    FrameRoundRect(canvas, ToRectF(0, 0, w, h), 3, kPageFrameColor);
  // The fill shows only on Scaning with positive progress.
  if (FPage != spScaning || FCurProcess <= 0) return;
  // Progress is clamped to 0 to 1, scaled to the inner width and rounded; for example, w = 563 at
  // 0.5 gives 561 × 0.5 + 0.5, which is 281 pixels.
  const int filled = static_cast<int>((w - 2) * std::clamp(FCurProcess, 0.0, 1.0) + 0.5);
  if (filled <= 0) return;
  // Inset by one pixel and at most 19 high.
  const Gdiplus::RectF fill = ToRectF(1, 1, filled, std::min(19, h - 2));
  if (FScanProcessPng)
    DrawPictureStretched(canvas, FScanProcessPng.get(), fill);
  else
    FillRect(canvas, fill, 0x58A218);
}

void TFormScaner::pbResultPaint(TPOPaintBox& box, Gdiplus::Graphics& canvas) {
  FillRect(canvas, ToRectF(0, 0, box.Width(), box.Height()), clWhite);
  // Shared by the NoResult and HaveProblem boxes; the logo sits where textLeft in AdjustLayout
  // leaves room for it.
  DrawPicture(canvas, FProblemLogo.get(), kMargin, 12);
}

void TFormScaner::vdtDllErrorsDrawNode(const TVTPaintInfo& paint) {
  const TDllErrorInfo* info = RowData(paint.Node);
  if (!info) return;
  const RECT& r = paint.ContentRect;
  // The cell is inset 2 pixels on the left and 4 on the right.
  const Gdiplus::RectF box = ToRectF(r.left + 2, r.top, r.right - r.left - 6, r.bottom - r.top);
  TTextFormat format;
  format.Vert = TVertAlign::Center;
  format.Ellipsis = true;
  // A group row draws only its kind's title, in column 0.
  if (info->IsFather) {
    if (paint.Column == 0)
      DrawText(paint.Canvas, ScanerKindTitle(FScanerInfo, info->FileType), PageFont(8, true, kTitleColor), box,
               format);
    return;
  }
  switch (paint.Column) {
    case 0:
      // The icon is centered vertically in the row; with no icon the cell stays empty.
      if (FErrorLogo)
        DrawPicture(paint.Canvas, FErrorLogo.get(), r.left + 2,
                    r.top + (r.bottom - r.top - static_cast<int>(FErrorLogo->GetHeight())) / 2);
      return;
    case 1:
      DrawText(paint.Canvas, info->FileName, PageFont(8), box, format);
      return;
    case 2:
      format.Horz = THorzAlign::Right;
      DrawText(paint.Canvas, FormatFileSize(info->FileSize), PageFont(8), box, format);
      return;
    case kMoreInfoColumn: {
      TFont link = PageFont(8, false, kLinkColor);
      link.Underline = true;
      DrawText(paint.Canvas, FScanerInfo.vdtNodeText_MoreInfo, link, box, format);
      return;
    }
  }
}

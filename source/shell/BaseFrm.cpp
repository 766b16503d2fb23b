/*
 * Manages page lifetimes in the main window's page area. TBaseFunctionList::Execute frees pages
 * that allow it, then TFormBase::Excute reuses or creates a page of the chosen class. Pages asked
 * to go while a TBusyScope is held are torn down, hidden and listed in g_retired. FreeRetiredPages
 * later frees them from a posted message and then runs the callbacks waiting for the list to
 * empty. The globals are shared by all pages, and each page's destructor clears its own entries.
 */
#include "BaseFrm.h"

#include "Application.h"
#include "Drawing.h"
#include "POCheckBox.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "ShellMessages.h"
#include "UiThread.h"

namespace {

// Cleared when the page is retired or destroyed, so RunCommand never reaches a page that is
// leaving.
TFormBase* g_currentPage = nullptr;
// Pages asked to go while busy; each removes itself when freed.
std::vector<TFormBase*> g_retired;
// Each runs once, the first time FreeRetiredPages finds g_retired empty.
std::vector<std::function<void()>> g_whenNoRetired;

TLangChangedNotify LanguageNotify(TFormBase* page) {
  return TLangChangedNotify::Bind<&TFormBase::ApplyLanguage>(page);
}

// Compares names, not descriptor addresses.
bool SameClass(const TFormBase& page, const TFormBaseClass& cls) {
  return std::string_view(page.ClassName()) == cls.ClassName;
}

}  // namespace

// --- TFormBase -----------------------------------------------------------------

TFormBase::TFormBase() {
  SetSize(726, 552);
  SetColor(clWhite);
}

TFormBase::~TFormBase() {
  StopLanguageNotify();
  if (g_currentPage == this) g_currentPage = nullptr;
  std::erase(g_retired, this);
}

// --- busy scope ----------------------------------------------------------------

TFormBase::TBusyScope::TBusyScope(TFormBase& page) : FPage(page), FNested(page.FBusyCount > 0) {
  // Nested is decided before the increment, so the first scope is not nested.
  ++page.FBusyCount;
}

TFormBase::TBusyScope::~TBusyScope() {
  // The handler is still on the stack (and so may be its caller's): the
  // page goes from a posted message, once everything has unwound. Without a
  // dispatcher to post to, it stays hidden until its host goes.
  if (--FPage.FBusyCount == 0 && FPage.FRetired) PostToUiThread(&TFormBase::FreeRetiredPages);
}

void TFormBase::Retire() {
  // Idempotent, so a page is listed in g_retired at most once.
  if (FRetired) return;
  FRetired = true;
  if (g_currentPage == this) g_currentPage = nullptr;
  g_retired.push_back(this);
  Hide();
}

void TFormBase::Release() {
  // A second Release does nothing, so FormDestroy runs once.
  if (FRetired) return;
  try {
    FormDestroy();
  } catch (...) {
    // A page that fails to tear down is freed all the same.
  }
  Retire();
  // When busy, the last TBusyScope destructor posts the free instead.
  if (!Busy()) PostToUiThread(&TFormBase::FreeRetiredPages);
}

void TFormBase::FreeRetiredPages() {
  // A copy, because a freed page's destructor erases itself from g_retired during the loop.
  const std::vector<TFormBase*> retired = g_retired;
  for (TFormBase* page : retired) {
    // Busy pages stay listed until their scopes end and post again.
    if (page->Busy()) continue;
    std::erase(g_retired, page);
    if (TWindow* host = page->Parent()) host->FreeChild(page);
  }
  // The callbacks wait until every retired page is gone.
  if (!g_retired.empty()) return;
  // Taken out and cleared first, so a callback that calls WhenNoRetiredPages finds the list empty
  // and runs at once.
  auto waiting = std::move(g_whenNoRetired);
  g_whenNoRetired.clear();
  for (auto& then : waiting) then();
}

int TFormBase::RetiredCount() { return static_cast<int>(g_retired.size()); }

void TFormBase::WhenNoRetiredPages(std::function<void()> then) {
  if (g_retired.empty())
    then();
  else
    g_whenNoRetired.push_back(std::move(then));
}

const TFormBaseClass& TFormBase::ClassType() const { return FormClass<TFormBase>(); }

void TFormBase::CreateWnd() {
  FormCreate();
  // Set after FormCreate, so resizes and visibility changes during creation do not call
  // AdjustLayout or FormShow.
  FCreated = true;
}

void TFormBase::FormCreate() {
  SetAlign(alClient);
  // The flag records the registration, so StopLanguageNotify removes only what was added.
  if (ProcessObjectsExist()) {
    MultiLanguage().RegistryLangChangedNotify(LanguageNotify(this));
    FLanguageRegistered = true;
  }
  InitStyle();
}

void TFormBase::FormShow() { EnableMainMenu(true); }

void TFormBase::FormDestroy() { StopLanguageNotify(); }

void TFormBase::StopLanguageNotify() {
  if (!FLanguageRegistered) return;
  // Cleared first, so the destructor after FormDestroy does not remove the notification twice.
  FLanguageRegistered = false;
  if (ProcessObjectsExist()) MultiLanguage().RemoveLangChangedNotify(LanguageNotify(this));
}

void TFormBase::Resized() {
  TWindow::Resized();
  if (FCreated) AdjustLayout();
}

void TFormBase::VisibleChanged() {
  if (Visible() && FCreated) FormShow();
}

void TFormBase::Paint(Gdiplus::Graphics& canvas) {
  TTextFormat format;
  format.Horz = THorzAlign::Center;
  format.Vert = TVertAlign::Center;
  // Without an overriding Paint, a page shows its class name centred.
  DrawText(canvas, ClassName(), Font(), ToRectF(ClientRect()), format);
}

TFormBase* TFormBase::CurrentPage() { return g_currentPage; }

HWND TFormBase::MainWindowHandle() {
  TApplication* app = Application();
  return app ? app->MainForm() : nullptr;
}

TFormBase* TFormBase::FindPage(TWindow& AControl, const TFormBaseClass& AClass) {
  for (TWindow* child : AControl.Controls()) {
    auto* page = dynamic_cast<TFormBase*>(child);
    // Retired pages are skipped, so a page waiting to be freed is never reused.
    if (page && !page->Retired() && SameClass(*page, AClass)) return page;
  }
  return nullptr;
}

void TFormBase::SetOtherModelNoVisible(const TFormBaseClass& AClass, TWindow& AControl) {
  for (TWindow* child : AControl.Controls()) {
    auto* page = dynamic_cast<TFormBase*>(child);
    // Retired pages of other classes are hidden too.
    if (page && !SameClass(*page, AClass)) page->Hide();
  }
}

void TFormBase::Excute(TWindow& AControl, const TFormBaseClass& AClass) {
  if (TFormBase* kept = FindPage(AControl, AClass)) {
    AClass.InitFuncInfo(*kept);
    kept->BringToFront();
    kept->Show();
    g_currentPage = kept;
    return;
  }
  // Made hidden, so that the show handler runs once the page is in place.
  auto* page = static_cast<TFormBase*>(AControl.Adopt(AClass.Create()));
  page->SetVisible(false);
  try {
    page->CreateHandle(&AControl);
  } catch (...) {
    // A page whose window cannot be made is removed from AControl before the error propagates.
    AControl.FreeChild(page);
    throw;
  }
  // Set before other pages are hidden, so the new page is current even if hiding throws.
  g_currentPage = page;
  try {
    SetOtherModelNoVisible(AClass, AControl);
    page->BringToFront();
  } catch (...) {
    // On failure the new page is still shown before the error propagates.
    page->Show();
    throw;
  }
  page->Show();
}

void TFormBase::RunCommand(WORD ACmd) {
  TFormBase* page = g_currentPage;
  if (page && ACmd == 1 && page->ClassType().StaticFuncType() == mftHome) page->ExecuteCommand(ACmd);
}

void TFormBase::GotoPage(TMenuFuncType APage) {
  if (HWND main = MainWindowHandle()) PostMessageW(main, WM_GOTO_PAGE, APage, 0);
}

void TFormBase::EnableMainMenu(bool AEnabled) {
  if (HWND main = MainWindowHandle()) SendMessageW(main, WM_MAINMENU_STATE, 1, AEnabled ? 1 : 0);
}

void TFormBase::SetPOCheckBoxStyle(TPOCheckBox& ACheckBox) {
  TFont font = ACheckBox.Font();
  font.Size = 10;
  font.Bold = false;
  font.Italic = false;
  font.Underline = false;
  font.Color = clBlack;
  ACheckBox.SetFont(font);
  ACheckBox.SetTransparent(false);
  ACheckBox.SetColor(0xFAF9F7);
  ACheckBox.SetCheckColor(0x2F6DB5);
  ACheckBox.SetBorderColor(0x8C96A5);
}

// --- TBaseFunctionList ------------------------------------------------------------

void TBaseFunctionList::RegisterClass(const TFormBaseClass& AClass) {
  // Duplicates are found by descriptor address.
  for (const TFormBaseClass* known : FClasses)
    if (known == &AClass) return;
  FClasses.push_back(&AClass);
}

const TFormBaseClass* TBaseFunctionList::FindClass(TMenuFuncType AFuncType) const {
  for (const TFormBaseClass* cls : FClasses)
    if (cls->StaticFuncType() == AFuncType) return cls;
  return nullptr;
}

void TBaseFunctionList::FreePages(TWindow& AControl) {
  // A copy, because FreeChild changes AControl's child list.
  const std::vector<TWindow*> children = AControl.Controls();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* page = dynamic_cast<TFormBase*>(*it);
    // Already retired pages were torn down once; pages whose class refuses destruction are kept
    // for Excute to reuse.
    if (!page || page->Retired() || !page->ClassType().StaticAllowDestroy()) continue;
    try {
      page->FormDestroy();
    } catch (...) {
      // A page that fails to tear down is freed all the same.
    }
    if (page->Busy())
      page->Retire();
    else
      AControl.FreeChild(page);
  }
}

void TBaseFunctionList::Execute(TMenuFuncType AFuncType, TWindow& AControl) {
  try {
    // Pages are freed even when no class of that kind is registered, which leaves the area without
    // freeable pages.
    FreePages(AControl);
    if (const TFormBaseClass* cls = FindClass(AFuncType)) TFormBase::Excute(AControl, *cls);
  } catch (...) {
    TFormBase::EnableMainMenu(true);
    throw;
  }
  TFormBase::EnableMainMenu(true);
}

#pragma once
// The base of every page (TFormBase), the page classes (TFormBaseClass) and
// the page registry (TBaseFunctionList). A page lives in the main window's
// page area, one at a time, and reaches the main window only through its
// messages (ShellMessages.h), sent to the application's main form.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MenuFuncType.h"
#include "PageKit.h"
#include "Window.h"

class TFormBase;
class TPOCheckBox;
class TPOMultiLanguage;

// A page class: its name and its class-level operations. FormClass<T>() makes
// the one descriptor of page class T, which declares
//   static constexpr const char* StaticClassName = "TFormHome";
// and may hide StaticFuncType, StaticAllowDestroy and InitFuncInfo of TFormBase.
struct TFormBaseClass {
  const char* ClassName;
  TMenuFuncType (*StaticFuncType)();
  bool (*StaticAllowDestroy)();
  void (*InitFuncInfo)(TFormBase& AForm);
  std::unique_ptr<TFormBase> (*Create)();
};

template <class T>
const TFormBaseClass& FormClass() {
  static const TFormBaseClass descriptor{
      T::StaticClassName, &T::StaticFuncType, &T::StaticAllowDestroy, &T::InitFuncInfo,
      []() -> std::unique_ptr<TFormBase> { return std::make_unique<T>(); }};
  return descriptor;
}

class TFormBase : public TWindow {
 public:
  static constexpr const char* StaticClassName = "TFormBase";

  // Held by a handler of the page for as long as it runs a nested message
  // loop (a scan walk, a wait for a transfer). A page switch or close that
  // arrives meanwhile runs the page's FormDestroy (which tells its engine or
  // transfer to stop) and hides it at once; the page is freed by a posted
  // message only after the last scope has ended, so no handler resumes
  // inside a freed object. After every nested loop the handler asks Alive()
  // and, when false, returns without touching the page's controls further.
  //   void TFormX::btnScanClick() {
  //     TBusyScope busy(*this);
  //     if (busy.Nested()) return;        // a second click from inside the loop
  //     FEngine->ScanSystemDllFile(...);  // processes messages
  //     if (!busy.Alive()) return;        // switched away meanwhile
  //     ...
  //   }
  class TBusyScope {
   public:
    explicit TBusyScope(TFormBase& page);
    ~TBusyScope();
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;
    // False once the page was asked to go.
    bool Alive() const { return !FPage.FRetired; }
    // True when another scope of the page was already held: the page is busy
    // with something else and this handler should not start its own work.
    bool Nested() const { return FNested; }

   private:
    TFormBase& FPage;
    bool FNested;
  };

  // 726 x 552, filling its parent once placed there.
  TFormBase();
  ~TFormBase() override;

  // Class-level operations; page classes hide them with their own.
  static TMenuFuncType StaticFuncType() { return mftNone; }
  static bool StaticAllowDestroy() { return true; }
  // Re-initialises a kept instance before it is shown again.
  static void InitFuncInfo(TFormBase& AForm) {}

  // Reloads every text of the page; runs on every language change, and pages
  // call it once themselves during creation.
  virtual void ApplyLanguage(TPOMultiLanguage& Sender) {}
  // Colours and control styles; called once by the base creation handler.
  virtual void InitStyle() {}
  // Places the controls for the current client size; the base calls it on
  // every resize after creation, pages call it during their creation.
  virtual void AdjustLayout() {}
  // A page command; only the home page has one (1: start a scan).
  virtual void ExecuteCommand(WORD ACmd) {}

  // The class of this page (pages answer FormClass<TheirClass>()).
  virtual const TFormBaseClass& ClassType() const;
  const char* ClassName() const { return ClassType().ClassName; }

  // Shows a page of AClass in AControl: a kept instance when one exists, else a new one.
  static void Excute(TWindow& AControl, const TFormBaseClass& AClass);
  // The child page of AControl whose class name is AClass's, or null.
  static TFormBase* FindPage(TWindow& AControl, const TFormBaseClass& AClass);
  // Hides every child page of AControl of another class than AClass.
  static void SetOtherModelNoVisible(const TFormBaseClass& AClass, TWindow& AControl);
  // Command 1 reaches the current page when it is the home page; nothing otherwise.
  static void RunCommand(WORD ACmd);
  // Asks the main window (posted, so after the caller returns) to select a page kind.
  static void GotoPage(TMenuFuncType APage);
  // Enables or disables the side menu and toolbar (sent, so done on return).
  static void EnableMainMenu(bool AEnabled);
  // The common page look of a painted check box.
  static void SetPOCheckBoxStyle(TPOCheckBox& ACheckBox);

  // The page leaves by itself (a Return button): its FormDestroy runs, it is
  // hidden at once and freed from a posted message once no handler of it is
  // on the stack, so the click that asked for it returns safely.
  void Release();

  // A handler holds a TBusyScope now.
  bool Busy() const { return FBusyCount > 0; }
  // Asked to go while busy: hidden, freed once the last scope ends.
  bool Retired() const { return FRetired; }
  // Pages asked to go while busy that still wait for their scopes to end.
  static int RetiredCount();
  // Runs `then` once no retired page is left (at once when none is); the
  // main window ends the program through it.
  static void WhenNoRetiredPages(std::function<void()> then);

  // The page shown last by Excute; null once it is destroyed.
  static TFormBase* CurrentPage();
  // Where the page messages go: the application's main form, or null.
  static HWND MainWindowHandle();

  // The destruction handler: the registry runs it before freeing a page and
  // swallows what it throws. Pages override it (calling the base) for work
  // that may fail; the base stops following language changes.
  virtual void FormDestroy();

 protected:
  // The creation handler, run when the page's window exists. Pages override
  // it and call the base first: it sets the alignment, follows language
  // changes and calls InitStyle.
  virtual void FormCreate();
  // The show handler, run when the page becomes visible: enables the main menu.
  virtual void FormShow();

  void Paint(Gdiplus::Graphics& canvas) override;
  void CreateWnd() override;
  void Resized() override;
  void VisibleChanged() override;

 private:
  friend class TBaseFunctionList;

  void StopLanguageNotify();
  // FreePages for a page whose handler is still on the stack.
  void Retire();
  static void FreeRetiredPages();

  bool FCreated = false;
  int FBusyCount = 0;
  bool FRetired = false;
  bool FLanguageRegistered = false;
};

// The page classes, in registration order, without duplicates.
class TBaseFunctionList {
 public:
  TBaseFunctionList() = default;
  TBaseFunctionList(const TBaseFunctionList&) = delete;
  TBaseFunctionList& operator=(const TBaseFunctionList&) = delete;

  // Appends the class unless it is registered already.
  void RegisterClass(const TFormBaseClass& AClass);
  // The first registered class of that kind, or null.
  const TFormBaseClass* FindClass(TMenuFuncType AFuncType) const;
  const std::vector<const TFormBaseClass*>& Classes() const { return FClasses; }
  int Count() const { return static_cast<int>(FClasses.size()); }

  // Switches the page shown in AControl: frees the pages there that allow it,
  // shows the first class of that kind, and always enables the main menu
  // afterwards. What creating the page throws reaches the caller.
  void Execute(TMenuFuncType AFuncType, TWindow& AControl);
  // Frees the child pages of AControl that allow it, from the last to the
  // first; an error while one page is freed does not stop the others. Each
  // page's FormDestroy runs first; a busy page (TBusyScope) is hidden and
  // freed after its last scope ends instead.
  static void FreePages(TWindow& AControl);

 private:
  std::vector<const TFormBaseClass*> FClasses;
};

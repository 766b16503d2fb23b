#pragma once
// The real main window in a temporary application folder: configuration,
// menu and language files written by the test, the process-wide objects
// made from them, and probe pages for kinds the program gives no page, so
// that page switches can be watched. Closing the window runs everything up to
// the end of the program, which is replaced by a counter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "BaseFrm.h"
#include "GdiplusSession.h"
#include "POKorvaneMainFrm.h"
#include "POMenu.h"
#include "PromptRecorder.h"
#include "TestAppFolder.h"

// What the probe pages did, in order ("create TRestoreProbe", "free
// TRestoreProbe"), and the pages told to stop their work (FormDestroy).
struct ProbeLog {
  std::vector<std::string> events;
  std::vector<std::string> stopped;
  int made = 0;
};
extern ProbeLog g_probes;

template <TMenuFuncType Kind>
class TProbePage : public TFormBase {
 public:
  TProbePage() : Serial(++g_probes.made) {}
  ~TProbePage() override { g_probes.events.push_back("free " + FName); }
  static TMenuFuncType StaticFuncType() { return Kind; }
  const int Serial;
  void FormDestroy() override {
    g_probes.stopped.push_back(FName);
    TFormBase::FormDestroy();
  }

 protected:
  void FormCreate() override {
    TFormBase::FormCreate();
    FName = ClassName();
    g_probes.events.push_back("create " + FName);
  }

 private:
  std::string FName;  // the class's, kept for the destructor
};

#define KORVANE_PROBE(Name, Kind)                                                   \
  class Name : public TProbePage<Kind> {                                            \
   public:                                                                          \
    static constexpr const char* StaticClassName = #Name;                           \
    const TFormBaseClass& ClassType() const override { return FormClass<Name>(); }  \
  }
KORVANE_PROBE(TRestoreProbe, mftRestore);
KORVANE_PROBE(TNewsProbe, mftNews);
KORVANE_PROBE(TSolutionProbe, mftSolution);
#undef KORVANE_PROBE

// Restore and News are top items, News with three sub-items (Solution has a
// probe page, DllAnswers and Downloader none); a hidden History item with a
// sub-item; the summary page; an item of no known kind.
extern const char kTestMenu[];

class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Config\Menu.xml with the test's "Application" element and this "menu" element.
  void WriteMenu(const std::string& menu);
  void OpenWindow();

  TPOSearchDllMainFrm& Form() const { return *form_; }
  TSEM_Menu& Menu() const { return form_->MainMenu(); }
  // The first item of a kind; fails the test when there is none.
  TSE_MenuItem& Item(TMenuFuncType kind) const;
  void Click(TWindow& control) const;
  // The pages in the page area.
  std::vector<TFormBase*> Pages() const;
  // The page area shows exactly one page, of this class; null otherwise.
  template <class T>
  T* OnlyPage() const {
    const auto pages = Pages();
    return pages.size() == 1 ? dynamic_cast<T*>(pages[0]) : nullptr;
  }

  GdiplusSession gdiplus_;
  TApplication app_;
  TestAppFolder folder_;
  PromptRecorder prompts_;
  std::unique_ptr<TPOSearchDllMainFrm> form_;
  int ended_ = 0;
};

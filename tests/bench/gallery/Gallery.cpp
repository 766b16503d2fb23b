// The control gallery: a window with every painted control in its states, a
// skinned dialog, a window whose skin is missing, and the about page. Run by
// scripts/gallery-screenshot under Xvfb; "--ready FILE" writes FILE once
// everything has been painted. Reads the files of the build's bin folder.
#include <windows.h>
#include <shellapi.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AboutFrm.h"
#include "AppPaths.h"
#include "Application.h"
#include "BaseDialogFrm.h"
#include "BaseFrm.h"
#include "BuildPaths.h"
#include "Drawing.h"
#include "GdiplusSession.h"
#include "POCheckBox.h"
#include "POComboBox.h"
#include "PODateTimePicker.h"
#include "POEdit.h"
#include "POLabel.h"
#include "POLinkLabel.h"
#include "POListBox.h"
#include "POMemo.h"
#include "PONotebook.h"
#include "PNGButton.h"
#include "POPaintBox.h"
#include "POPanel.h"
#include "POProgressBar.h"
#include "POSkinFrm.h"
#include "POSpinEdit.h"
#include "ProcessObjects.h"
#include "StringConv.h"
#include "VirtualTree.h"

namespace {

// Builds four top-level windows that share one message loop and, when asked, writes a file once
// they have had time to paint. The gallery fills its client area in CreateWnd. Each Add function
// draws a Section on the band colour and places live controls in it. States that need input
// (pointer over, pressed, focused) are instead produced on fresh controls in a hidden TStudio,
// rendered to bitmaps, and laid out by a TStateStrip. The other three windows are created owned by
// the gallery once it has a handle. Destroying the gallery posts the quit message that ends the
// loop.
constexpr TColor kBand = 0xC0C8DB;
// Text colour shared by the check boxes and the wrapped labels of the dialog and the plain window.
constexpr TColor kText = 0x444445;

// A section: a white rounded panel with a title, drawn on the band colour.
TPOPaintBox* Section(TWindow& parent, const std::string& title, int x, int y, int w, int h) {
  // The title is captured by value because the paint handler outlives this call. Content starts
  // below the rule at y 26, so callers place controls from y 34 to 38.
  auto* box = parent.Make<TPOPaintBox>();
  box->SetBounds(x, y, w, h);
  box->OnPaint = [title](TWindow& self, Gdiplus::Graphics& g) {
    const Gdiplus::RectF r = ToRectF(0, 0, self.Width(), self.Height());
    FillRoundRect(g, r, 5, clWhite);
    FrameRoundRect(g, r, 5, kBand);
    TFont font = DialogFont(9).WithBold(true).WithColor(0x23406B);
    DrawTextAt(g, title, font, 10, 7);
    DrawLine(g, 10, 26, static_cast<float>(self.Width() - 10), 26, 0xE1E6EE);
  };
  return box;
}

// Pictures of one control in the states a user brings it into, side by side with their names.
class TStateStrip : public TPOPaintBox {
 public:
  // One picture and the caption drawn under it; the bitmap is owned here, so it outlives the
  // studio control it was rendered from.
  struct Shot {
    std::string name;
    std::unique_ptr<Gdiplus::Bitmap> picture;
  };
  std::vector<Shot> shots;
  int gap = 12;

 protected:
  // Pictures run left to right, each caption centred in a 14-pixel band 2 pixels below its
  // picture. Two 104-wide pictures with gap 12 start at x 0 and 116. The strip's height must cover
  // the tallest picture plus 16.
  void Paint(Gdiplus::Graphics& g) override {
    int x = 0;
    for (const Shot& s : shots) {
      DrawPicture(g, s.picture.get(), x, 0);
      TTextFormat f;
      f.Horz = THorzAlign::Center;
      DrawText(g, s.name, DialogFont(7).WithColor(0x8C96A5),
               ToRectF(x, static_cast<int>(s.picture->GetHeight()) + 2, static_cast<int>(s.picture->GetWidth()), 14), f);
      x += static_cast<int>(s.picture->GetWidth()) + gap;
    }
  }
};

// A hidden window in which controls are driven into their states and photographed.
class TStudio : public TWindow {
 public:
  // Given a handle but never shown, so controls made here are real windows that accept the mouse
  // and focus messages sent to them.
  TStudio() {
    SetBounds(0, 0, 600, 200);
    SetColor(clWhite);
    CreateHandle(nullptr);
  }
  // Every shot uses a new control, freed after rendering, so no state carries from one shot to the
  // next. T is deduced from the std::function parameter, and deduction does not look through a
  // lambda's conversion. That is why callers pass a named std::function rather than a bare lambda.
  template <class T, class Drive>
  std::unique_ptr<Gdiplus::Bitmap> Shoot(const std::function<void(T&)>& setup, Drive drive) {
    auto* control = Make<T>();
    setup(*control);
    drive(*control);
    auto picture = control->RenderToBitmap();
    FreeChild(control);
    return picture;
  }
};

// SendMessageW returns only after the control has handled the message, so the state is in place
// before Shoot renders. Coordinates are in the control's client area.
void Move(TWindow& w, int x, int y) { SendMessageW(w.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
void Press(TWindow& w, int x, int y) { SendMessageW(w.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }

void AddButtons(TWindow& window, TStudio& studio) {
  TPOPaintBox* s = Section(window, "Picture buttons", 15, 15, 580, 190);
  auto* scan = s->Make<TPNGButton>();
  scan->LoadPictures("HomeScanBtn");
  scan->SetCaption("Scan Now");
  scan->SetFont(DialogFont(10).WithBold(true).WithColor(0x3A3A3A));
  scan->SetBounds(15, 38, scan->Width(), scan->Height());
  int x = scan->Left() + scan->Width() + 15;
  // The other buttons follow the scan button, 12 pixels apart. Each is centred in a 46-pixel band
  // from y 38: a 30-high button lands at 38 + 8 = 46.
  for (auto [base, caption] : {std::pair{"btnDelete", "Delete"}, std::pair{"Save", "Save"}, std::pair{"Active", "Active"}}) {
    auto* b = s->Make<TPNGButton>();
    b->LoadPictures(base);
    b->SetCaption(caption);
    b->SetBounds(x, 38 + (46 - b->Height()) / 2, b->Width(), b->Height());
    x += b->Width() + 12;
  }
  auto* strip = s->Make<TStateStrip>();
  strip->SetBounds(15, 100, 550, 80);
  const std::function<void(TPNGButton&)> setup = [](TPNGButton& b) {
    b.LoadPictures("NormalButton");
    b.SetCaption("Scan");
  };
  strip->shots.push_back({"normal", studio.Shoot(setup, [](TPNGButton&) {})});
  strip->shots.push_back({"pointer over", studio.Shoot(setup, [](TPNGButton& b) { Move(b, 20, 10); })});
  // The pointer is moved over the button before the press, as a real click would.
  strip->shots.push_back({"pressed", studio.Shoot(setup, [](TPNGButton& b) {
                            Move(b, 20, 10);
                            Press(b, 20, 10);
                            SetFocus(nullptr);
                          })});
  strip->shots.push_back({"disabled", studio.Shoot(setup, [](TPNGButton& b) { b.SetEnabled(false); })});
  strip->shots.push_back({"focused", studio.Shoot(setup, [](TPNGButton& b) { b.SetFocus(); })});
  // Takes keyboard focus away from every window of the thread, so the focus given in the studio
  // does not reach the gallery.
  SetFocus(nullptr);
}

void AddLabels(TWindow& window, TStudio& studio) {
  TPOPaintBox* s = Section(window, "Labels and links", 15, 215, 580, 130);
  auto* title = s->Make<TPOLabel>();
  title->SetFont(DialogFont(12).WithBold(true).WithColor(0x23406B));
  title->SetCaption("System file scan");
  // Zero width and height leave the label to size itself to its caption. The body label below
  // turns auto size off so it wraps inside fixed bounds.
  title->SetBounds(15, 36, 0, 0);
  auto* body = s->Make<TPOLabel>();
  body->SetAutoSize(false);
  body->SetWordWrap(true);
  body->SetBounds(15, 62, 280, 34);
  body->SetCaption("Finds the system files that should be present and are missing, then puts them back.");
  auto* disabled = s->Make<TPOLabel>();
  disabled->SetCaption("Disabled label");
  disabled->SetEnabled(false);
  disabled->SetBounds(15, 102, 0, 0);
  auto* link = s->Make<TPOLinkLabel>();
  link->SetCaption("View the scan report");
  link->SetBounds(320, 40, 0, 0);
  auto* strip = s->Make<TStateStrip>();
  strip->SetBounds(320, 70, 250, 50);
  const std::function<void(TPOLinkLabel&)> setup = [](TPOLinkLabel& l) { l.SetCaption("Support link"); };
  strip->shots.push_back({"link", studio.Shoot(setup, [](TPOLinkLabel&) {})});
  strip->shots.push_back({"pointer over", studio.Shoot(setup, [](TPOLinkLabel& l) { Move(l, 3, 3); })});
}

void AddCheckBoxes(TWindow& window, TStudio& studio) {
  TPOPaintBox* s = Section(window, "Check boxes", 15, 355, 580, 95);
  const char* captions[] = {"DLL files", "EXE files", "SYS files (disabled)"};
  for (int i = 0; i < 3; ++i) {
    auto* c = s->Make<TPOCheckBox>();
    c->SetCaption(captions[i]);
    c->SetFont(DialogFont(9).WithColor(kText));
    c->SetLeft(15 + i * 130);
    c->SetTop(38);
    // Gives the three states in turn: checked and enabled, unchecked and enabled, then checked and
    // disabled.
    c->SetChecked(i != 1);
    c->SetEnabled(i != 2);
  }
  auto* page = s->Make<TPOCheckBox>();
  page->SetCaption("Page style");
  TFormBase::SetPOCheckBoxStyle(*page);
  page->SetLeft(15);
  page->SetTop(65);
  page->SetChecked(true);
  auto* strip = s->Make<TStateStrip>();
  strip->SetBounds(420, 36, 150, 50);
  const std::function<void(TPOCheckBox&)> setup = [](TPOCheckBox& c) { c.SetCaption("Hot"); };
  strip->shots.push_back({"pointer over", studio.Shoot(setup, [](TPOCheckBox& c) { Move(c, 3, 5); })});
  strip->shots.push_back({"focused", studio.Shoot(setup, [](TPOCheckBox& c) {
                            c.SetChecked(true);
                            c.SetFocus();
                          })});
  // Clears the focus the focused shot took, for the same reason as in AddButtons.
  SetFocus(nullptr);
}

void AddEdits(TWindow& window) {
  TPOPaintBox* s = Section(window, "Edit boxes", 15, 460, 580, 150);
  auto* edit = s->Make<TPOEdit>();
  edit->SetBounds(15, 38, 250, 24);
  edit->SetText("kernel32.dll");
  auto* password = s->Make<TPOEdit>();
  password->SetBounds(15, 70, 250, 24);
  password->SetText("secret");
  // The text is set first and then masked; only the display changes.
  password->SetPassword(true);
  auto* disabled = s->Make<TPOEdit>();
  disabled->SetBounds(15, 102, 250, 24);
  disabled->SetText("Disabled");
  disabled->SetEnabled(false);
  auto* memo = s->Make<TPOMemo>();
  memo->SetBounds(285, 38, 280, 98);
  memo->SetColor(0xF6F7FB);
  memo->SetLines({"The file is missing from C:\\Windows\\System32.", "It was found on 07/04/2013.", "",
                  "Multi-line text with its scroll bar."});
}

void AddProgress(TWindow& window) {
  TPOPaintBox* s = Section(window, "Progress bars", 15, 620, 580, 120);
  auto* big = s->Make<TPOProgressBar>();
  // Background picture first, then the fill picture; position 60 fills part of the bar.
  big->LoadPictures("ScanProcessBG", "ScanProcess");
  big->SetBounds(8, 38, 563, 22);
  big->SetPosition(60);
  auto* small = s->Make<TPOProgressBar>();
  small->LoadPictures("FileUpdateProcessBG", "FileUpdateProcess");
  small->SetBounds(15, 72, 113, 8);
  small->SetPosition(35);
  auto* full = s->Make<TPOProgressBar>();
  full->LoadPictures("FileUpdateProcessBG", "FileUpdateProcess");
  full->SetBounds(145, 72, 113, 8);
  full->SetPosition(100);
  // Has no pictures, so this bar shows how it paints without them.
  auto* plain = s->Make<TPOProgressBar>();
  plain->SetBounds(15, 94, 250, 10);
  plain->SetPosition(75);
}

// Node data of the tree-grid. Group rows carry only a name and draw it in column 0.
struct Finding {
  bool group = false;
  std::string name, size, version, path, state;
};

Finding Group(const std::string& name) { return Finding{true, name, "", "", "", ""}; }

void AddTree(TWindow& window) {
  TPOPaintBox* s = Section(window, "Tree-grid", 605, 15, 580, 330);
  auto* tree = s->Make<TPOVirtualTree>();
  tree->SetBounds(10, 34, 560, 286);
  // Six columns. Index 4, the folder column, is the one set to auto size below.
  tree->SetColumns({{"", 125}, {"File name", 110}, {"Size", 60, 10, 2}, {"Version", 90}, {"Folder", 90}, {"", 75}});
  tree->SetAutoSizeIndex(4);
  tree->SetGridLines(true, false);
  tree->SetDefaultNodeHeight(22);
  // Group rows get a light fill; file rows keep the default background.
  tree->OnBeforeItemErase = [](TPOVirtualTree& t, PVirtualNode n, const RECT&, TColor& c) {
    if (t.GetNodeData<Finding>(n)->group) c = RgbColor(246, 246, 251);
  };
  tree->OnGetText = [](TPOVirtualTree& t, PVirtualNode n, int column, std::string& text) {
    const Finding& f = *t.GetNodeData<Finding>(n);
    if (f.group) {
      if (column == 0) text = f.name;
      return;
    }
    // Indexed by column, so it must keep one entry per column set above. Column 0 stays empty on
    // file rows.
    const std::string* fields[] = {nullptr, &f.name, &f.size, &f.version, &f.path, &f.state};
    if (fields[column]) text = *fields[column];
  };
  const Finding dlls[] = {{false, "msvcr71.dll", "340 KB", "7.10.3052.4", "system32\\", ""},
                          {false, "d3dx9_43.dll", "2.0 MB", "9.29.952.3111", "system32\\", "Fixing 45%"},
                          {false, "xinput1_3.dll", "105 KB", "9.18.944.0", "system32\\", ""},
                          {false, "mfc42.dll", "1.1 MB", "6.6.8063.0", "SysWOW64\\", ""}};
  PVirtualNode g = tree->AddChild(nullptr, Group("DLL files"));
  tree->SetCheckType(g, true);
  for (const Finding& f : dlls) {
    PVirtualNode n = tree->AddChild(g, f);
    tree->SetCheckType(n, true);
    // Compares addresses, so only the third entry is unchecked even if two entries held equal
    // data.
    tree->SetCheckState(n, &f == &dlls[2] ? csUncheckedNormal : csCheckedNormal);
  }
  tree->SetExpanded(g, true);
  PVirtualNode e = tree->AddChild(nullptr, Group("EXE files"));
  tree->SetCheckType(e, true);
  for (const char* name : {"regedit.exe", "notepad.exe"}) {
    PVirtualNode n = tree->AddChild(e, Finding{false, name, "150 KB", "6.1.7600.16385", "", ""});
    tree->SetCheckType(n, true);
    tree->SetCheckState(n, csCheckedNormal);
  }
  tree->SetExpanded(e, true);
  PVirtualNode sys = tree->AddChild(nullptr, Group("SYS files (closed)"));
  tree->SetCheckType(sys, true);
  // The SYS group is never expanded, so this row stays hidden under its closed group.
  PVirtualNode n = tree->AddChild(sys, Finding{false, "null.sys", "12 KB", "6.1.7600.16385", "system32\\drivers\\", ""});
  tree->SetCheckType(n, true);
  // Focuses the second child of the DLL group, the row whose state column reads "Fixing 45%".
  tree->SetFocusedNode(tree->GetNextSibling(tree->GetFirstChild(g)));
}

void AddChoosers(TWindow& window) {
  TPOPaintBox* s = Section(window, "Lists, numbers and times", 605, 355, 580, 140);
  auto* combo = s->Make<TPOComboBox>();
  combo->SetBounds(15, 38, 150, 200);
  combo->SetItems({"Daily", "Weekly", "Monthly"});
  combo->SetItemIndex(1);
  auto* spin = s->Make<TPOSpinEdit>();
  spin->SetBounds(15, 72, 70, 23);
  // The range is set before the value, so 3 falls inside 1 to 365.
  spin->SetRange(1, 365);
  spin->SetValue(3);
  auto* time = s->Make<TPODateTimePicker>(TPODateTimePicker::dtkTime);
  time->SetBounds(95, 72, 100, 23);
  time->SetFormat("HH:mm:ss");
  // A time is a fraction of a day: 0.875 × 24 = 21, so the picker shows 21:00:00, the same time as
  // the first list line.
  time->SetDateTime(0.875);
  auto* list = s->Make<TPOListBox>();
  list->SetBounds(220, 38, 345, 92);
  list->SetItemHeight(22);
  for (const char* t : {"At 21:00 every day, starting 07/04/2013", "At 09:30 every Monday of every week",
                        "At 12:00 on day 1 of every month", "At 18:15 every 3 days"})
    list->AddItem(t);
  list->SetItemIndex(1);
}

void AddNotebookAndPaintBox(TWindow& window) {
  TPOPaintBox* s = Section(window, "Notebook and paint box", 605, 505, 580, 235);
  auto* book = s->Make<TPONotebook>();
  book->SetBounds(15, 38, 300, 180);
  book->SetColor(0xF6F8FB);
  // Each page is a panel under its name. Setting the active page by name afterwards shows the last
  // one.
  for (const char* name : {"init", "Scaning", "HaveProblem"}) {
    TPOPanel* page = book->AddPage(name);
    auto* label = page->Make<TPOLabel>();
    label->SetCaption(std::string("Page \"") + name + "\"");
    label->SetFont(DialogFont(10).WithBold(true));
    label->SetBounds(12, 12, 0, 0);
    auto* note = page->Make<TPOLabel>();
    note->SetCaption("Pages lie on each other; no tabs. This one is active.");
    note->SetAutoSize(false);
    note->SetWordWrap(true);
    note->SetBounds(12, 40, 270, 40);
  }
  book->SetActivePage("HaveProblem");
  auto* gauge = s->Make<TPOPaintBox>();
  gauge->SetBounds(350, 30, 200, 200);
  // Held in shared pointers so the copies of the paint handler share one pair of pictures.
  auto face = std::make_shared<TPicture>(LoadSharedPicture("homeScore"));
  auto needle = std::make_shared<TPicture>(LoadSharedPicture("homePointer"));
  gauge->OnPaint = [face, needle](TWindow& self, Gdiplus::Graphics& g) {
    const float scale = 0.95f;
    // The state is saved before the transforms and restored after the needle. That way the score
    // text below is drawn neither scaled nor rotated.
    const Gdiplus::GraphicsState state = g.Save();
    g.ScaleTransform(scale, scale);
    DrawPicture(g, face->get(), 0, 0);
    // Turns the needle 60 degrees against the clock about (100, 100) of the scaled space, which is
    // pixel (95, 95) on screen.
    g.TranslateTransform(100, 100);
    g.RotateTransform(-60);
    g.TranslateTransform(-100, -100);
    DrawPicture(g, needle->get(), 0, 0);
    g.Restore(state);
    TTextFormat f;
    f.Horz = THorzAlign::Center;
    DrawText(g, "12", DialogFont(20).WithBold(true).WithColor(0xF7C045), ToRectF(0, 140, 190, 40), f);
  };
}

class TGalleryWindow : public TPOSkinForm {
 public:
  TGalleryWindow() {
    // The sections reach x 1185 and y 740, inside a 1200 by 755 area. The extra 8 and 34 pixels go
    // to the window frame.
    SetBounds(10, 10, 1200 + 8, 755 + 34);
    SetCaption("Korvane control gallery");
    SetShowMinButton(true);
  }

 protected:
  // The base CreateWnd runs first so the window exists before children are made. The studio lives
  // only for this call, while the rendered pictures stay with their strips.
  void CreateWnd() override {
    TPOSkinForm::CreateWnd();
    SetColor(kBand);
    TStudio studio;
    AddButtons(*this, studio);
    AddLabels(*this, studio);
    AddCheckBoxes(*this, studio);
    AddEdits(*this);
    AddProgress(*this);
    AddTree(*this);
    AddChoosers(*this);
    AddNotebookAndPaintBox(*this);
  }
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    // Only the gallery ends the loop; closing any other window leaves it running.
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return TPOSkinForm::HandleMessage(msg, wp, lp);
  }
};

class TSampleDialog : public TFormBaseDialog {
 public:
  TSampleDialog() {
    SetBounds(1225, 10, 380, 200);
    SetCaption("Skinned dialog");
  }

 protected:
  void CreateWnd() override {
    TFormBaseDialog::CreateWnd();
    auto* text = Make<TPOLabel>();
    text->SetAutoSize(false);
    text->SetWordWrap(true);
    text->SetBounds(15, 15, 330, 60);
    text->SetFont(DialogFont(9).WithColor(kText));
    text->SetCaption("Frame, caption, icon and close button drawn from the pictures of Skins\\Vista; the corners are cut along the transparent colour.");
    auto* ok = Make<TPNGButton>();
    ok->LoadPictures("NormalButton");
    ok->SetCaption("OK");
    // Both buttons are 104 wide and 45 pixels above the bottom. OK sits 233 pixels and Cancel 119
    // pixels from the right edge, leaving a 10-pixel gap between them.
    ok->SetBounds(ClientWidth() - 2 * 104 - 25, ClientHeight() - 45, 104, 30);
    auto* cancel = Make<TPNGButton>();
    cancel->LoadPictures("NormalButton");
    cancel->SetCaption("Cancel");
    cancel->SetBounds(ClientWidth() - 104 - 15, ClientHeight() - 45, 104, 30);
  }
};

class TPlainWindow : public TPOSkinForm {
 public:
  TPlainWindow() {
    SetBounds(1225, 225, 380, 130);
    // The skin name matches no folder, so the form paints its plain fallback frame.
    SetSkinName("NoSuchSkin");
    SetCaption("Window without its skin");
    SetShowMinButton(true);
  }

 protected:
  void CreateWnd() override {
    TPOSkinForm::CreateWnd();
    SetColor(clWhite);
    auto* text = Make<TPOLabel>();
    text->SetAutoSize(false);
    text->SetWordWrap(true);
    text->SetBounds(15, 15, 340, 60);
    text->SetFont(DialogFont(9).WithColor(kText));
    text->SetCaption("The skin folder is missing: a plain painted frame keeps the window usable.");
  }
};

class TAboutWindow : public TPOSkinForm {
 public:
  TAboutWindow() {
    SetBounds(1225, 370, 726 + 8, 552 + 34);
    SetCaption("About page");
    SetCanResizeWindow(false);
  }

 protected:
  void CreateWnd() override {
    TPOSkinForm::CreateWnd();
    // The page content comes from the base function list's about entry, built into this
    // already-created window.
    BaseFunctionList().Execute(mftAbout, *this);
  }
};

// Stops its timer at the first tick, so the message is posted once. Posted to the gallery's queue,
// it is picked out by the loop in wWinMain before dispatch.
void CALLBACK ReadyTimer(HWND h, UINT, UINT_PTR id, DWORD) {
  KillTimer(h, id);
  PostMessageW(h, WM_APP + 77, 0, 0);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::string readyFile;
  // Stopping at i + 1 < argc ignores a "--ready" given last with no file after it.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::wstring(argv[i]) == L"--ready") readyFile = Narrow(argv[i + 1]);
  LocalFree(argv);

  SetApplicationFolderForTesting(WinePathOf(KORVANE_BIN_DIR) + "\\");
  GdiplusSession gdiplus;
  TApplication app;
  app.Initialize();
  int code = 0;
  try {
    CreateProcessObjects();
    {
      // The windows live in this scope, so they are destroyed before FreeProcessObjects runs.
      TGalleryWindow gallery;
      gallery.CreateHandle(nullptr);
      TSampleDialog dialog;
      // Owned by the gallery, so it needs the gallery's handle and is created after it.
      dialog.CreateHandleIn(gallery.Handle());
      TPlainWindow plain;
      plain.CreateHandleIn(gallery.Handle());
      TAboutWindow about;
      about.CreateHandleIn(gallery.Handle());
      for (TWindow* w : std::initializer_list<TWindow*>{&gallery, &dialog, &plain, &about}) {
        ShowWindow(w->Handle(), SW_SHOWNOACTIVATE);
        UpdateWindow(w->Handle());
      }
      SetForegroundWindow(gallery.Handle());
      if (!readyFile.empty()) {
        // Ready once the first paints are through.
        SetTimer(gallery.Handle(), 77, 1500, &ReadyTimer);
      }
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_APP + 77) {
          // The temporary stream is closed at the end of the statement, so the file is complete
          // when another process sees it. Continue keeps the message from being dispatched.
          std::ofstream(std::filesystem::path(Widen(readyFile))) << "ready\n";
          continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      // When the loop ends on WM_QUIT, wParam carries the 0 that PostQuitMessage was given.
      code = static_cast<int>(msg.wParam);
    }
    FreeProcessObjects();
  } catch (...) {
    HandleException(std::current_exception());
    code = 1;
  }
  return code;
}

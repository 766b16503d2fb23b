// korvane-e2e-driver: works a page of a running Korvane as a user would,
// from outside the program. It finds the page (the window named after its
// class, "TFormHome" unless --page names another) in any top-level window,
// finds its buttons by their captions in the language file of the program's
// settings, clicks them with mouse messages and watches which buttons are
// shown.
//
//   korvane-e2e-driver --app <folder> [--language <code>] [--page <class>] <command> [seconds]
//     (captions are read from Languages\<code>.ini, by default in the
//     language of the program's settings)
//     ready   wait until the page shows its Scan or Re-check button
//     scan    press Scan (or Re-check) and wait until the scan has ended
//     fix     press Fix All and wait until the repair has ended (the click
//             returns then) and the page has repainted
//     close   close the window that holds the page
//     open <kind>   ask the main window for the page of that kind (a
//             TMenuFuncType ordinal, as the side menu does) and wait for it
//     press <section> <key> [seconds]   press the page's button whose caption
//             is that language text, wait until the click has returned and the
//             page has settled (the scan pages scan inside the click)
//     repaired [seconds]   wait until the repair window has put every file in
//             place (no file of its list is left waiting or running)
//   korvane-e2e-driver edition
//     prints the name of the running Windows edition, which names the library
// Exit code 0 when done, 1 on a time-out, 2 on bad usage.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CommFuncLibs.h"
#include "LanguageTable.h"
#include "StringConv.h"

namespace {

constexpr wchar_t kWindowClass[] = L"KorvaneWindow";
std::wstring g_pageName = L"TFormHome";  // --page

std::wstring g_app;  // the program's folder, with a trailing backslash
std::wstring g_language;  // --language; else the language of the program's settings

// A text of the page in the language given, else in the program's interface
// language (its settings).
std::wstring Text(const std::wstring& section, const std::wstring& key) {
  std::wstring code = g_language;
  if (code.empty()) {
    const int language = static_cast<int>(GetPrivateProfileIntW(L"config", L"LanguageItemIndex", kEnglishLanguageIndex,
                                                                 (g_app + L"Korvane.ini").c_str()));
    code = Widen(LanguageCode(language));
  }
  const std::wstring file = g_app + L"Languages\\" + code + L".ini";
  wchar_t buf[512] = {};
  GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", buf, 512, file.c_str());
  return buf;
}

std::wstring Text(const std::wstring& key) { return Text(L"TFormHome", key); }

std::wstring ClassOf(HWND w) {
  wchar_t buf[128] = {};
  GetClassNameW(w, buf, 128);
  return buf;
}

std::wstring TitleOf(HWND w) {
  wchar_t buf[512] = {};
  GetWindowTextW(w, buf, 512);
  return buf;
}

struct Search {
  const wchar_t* text;
  HWND found = nullptr;
};

BOOL CALLBACK FindChild(HWND w, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  if (ClassOf(w) == kWindowClass && TitleOf(w) == s->text) {
    s->found = w;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK FindPageIn(HWND top, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  if (!IsWindowVisible(top)) return TRUE;
  EnumChildWindows(top, &FindChild, lp);
  return s->found ? FALSE : TRUE;
}

HWND FindPage(const std::wstring& name = g_pageName) {
  Search s{name.c_str()};
  EnumWindows(&FindPageIn, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// A button of the page by its caption; null when the page or the button is missing.
HWND ButtonCaptioned(const std::wstring& caption) {
  HWND page = FindPage();
  if (!page) return nullptr;
  Search s{caption.c_str()};
  EnumChildWindows(page, &FindChild, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

HWND Button(const std::wstring& captionKey) { return ButtonCaptioned(Text(captionKey)); }

bool Shown(const std::wstring& captionKey) {
  HWND b = Button(captionKey);
  return b && IsWindowVisible(b);
}

template <class Done>
bool WaitFor(double seconds, Done done) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
  while (GetTickCount64() < deadline) {
    if (done()) return true;
    Sleep(20);
  }
  return false;
}

int Fail(const char* what) {
  std::fprintf(stderr, "korvane-e2e-driver: %s\n", what);
  return 1;
}

BOOL CALLBACK FindUnpainted(HWND w, LPARAM lp) {
  if (IsWindowVisible(w) && GetUpdateRect(w, nullptr, FALSE)) {
    *reinterpret_cast<bool*>(lp) = true;
    return FALSE;
  }
  return TRUE;
}

// The window that holds the page has answered and no part of the page waits
// for a repaint, and that for a moment: what a screenshot then shows is
// what the page shows.
bool Settled(double seconds) {
  ULONGLONG quietSince = 0;
  return WaitFor(seconds, [&] {
    HWND page = FindPage();
    if (!page) return false;
    DWORD_PTR result = 0;
    SendMessageTimeoutW(GetAncestor(page, GA_ROOT), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
    bool pending = GetUpdateRect(page, nullptr, FALSE) != FALSE;
    if (!pending) EnumChildWindows(page, &FindUnpainted, reinterpret_cast<LPARAM>(&pending));
    if (pending) {
      quietSince = 0;
      return false;
    }
    if (quietSince == 0) quietSince = GetTickCount64();
    return GetTickCount64() - quietSince >= 300;
  });
}

// The page scans and repairs inside a button's click, so a click sent (not
// posted) returns when the work has ended, whatever its outcome.
bool ClickAndWait(HWND button, double seconds) {
  RECT rc;
  GetClientRect(button, &rc);
  const LPARAM at = MAKELPARAM((rc.right - rc.left) / 2, (rc.bottom - rc.top) / 2);
  DWORD_PTR result = 0;
  SendMessageTimeoutW(button, WM_MOUSEMOVE, 0, at, SMTO_NORMAL, 5000, &result);
  SendMessageTimeoutW(button, WM_LBUTTONDOWN, MK_LBUTTON, at, SMTO_NORMAL, 5000, &result);
  return SendMessageTimeoutW(button, WM_LBUTTONUP, 0, at, SMTO_NORMAL, static_cast<UINT>(seconds * 1000),
                             &result) != 0;
}

int Ready(double seconds) {
  if (!WaitFor(seconds, [] { return Shown(L"pBtnStartScanCaption") || Shown(L"pBtnReScanCaption"); }))
    return Fail("no home page with a Scan button appeared");
  std::puts("home page ready");
  return 0;
}

BOOL CALLBACK FindSplash(HWND top, LPARAM lp) {
  if (!IsWindowVisible(top) || ClassOf(top) != kWindowClass || TitleOf(top) != L"TLoadEventSplash") return TRUE;
  *reinterpret_cast<HWND*>(lp) = top;
  return FALSE;
}

// The splash of the start-up checks, once it shows its first line.
int Splash(double seconds) {
  if (!WaitFor(seconds, [] {
        HWND splash = nullptr;
        EnumWindows(&FindSplash, reinterpret_cast<LPARAM>(&splash));
        return splash != nullptr;
      }))
    return Fail("no start-up splash appeared");
  Sleep(300);  // its first line drawn
  std::puts("start-up splash shown");
  return 0;
}

int Scan(double seconds) {
  HWND button = Shown(L"pBtnReScanCaption") ? Button(L"pBtnReScanCaption") : Button(L"pBtnStartScanCaption");
  if (!button || !IsWindowVisible(button)) return Fail("the Scan button is not shown");
  if (!ClickAndWait(button, seconds)) return Fail("the scan did not end in time");
  if (!WaitFor(5, [] {
        return !Shown(L"pbtnStopCaption") && (Shown(L"pBtnFixErrorsCaption") || Shown(L"pBtnStartScanCaption"));
      }))
    return Fail("the page did not return from its scan");
  if (!Settled(30)) return Fail("the page did not finish repainting");
  std::puts(Shown(L"pBtnFixErrorsCaption") ? "scan ended: missing files listed" : "scan ended: nothing missing");
  return 0;
}

int Fix(double seconds) {
  HWND button = Button(L"pBtnFixErrorsCaption");
  if (!button || !IsWindowVisible(button)) return Fail("the Fix button is not shown");
  if (!ClickAndWait(button, seconds)) return Fail("the repair did not end in time");
  if (!WaitFor(5, [] {
        return !Shown(L"pBtnCacelFixCaption") && (Shown(L"pBtnFixErrorsCaption") || Shown(L"pBtnStartScanCaption"));
      }))
    return Fail("the page did not return from its repair");
  if (!Settled(30)) return Fail("the page did not finish repainting");
  std::puts(Shown(L"pBtnFixErrorsCaption") ? "repair ended: some files are still missing"
                                            : "repair ended: every file repaired");
  return 0;
}

int Close() {
  HWND page = FindPage();
  if (!page) return Fail("no home page to close");
  PostMessageW(GetAncestor(page, GA_ROOT), WM_CLOSE, 0, 0);
  return 0;
}

BOOL CALLBACK FindMainWindow(HWND top, LPARAM lp) {
  if (!IsWindowVisible(top) || ClassOf(top) != kWindowClass) return TRUE;
  // The main window: the program's only top-level window this wide.
  RECT rc;
  GetWindowRect(top, &rc);
  if (rc.right - rc.left < 600) return TRUE;
  *reinterpret_cast<HWND*>(lp) = top;
  return FALSE;
}

int Open(int kind, double seconds) {
  HWND main = nullptr;
  if (!WaitFor(seconds, [&] {
        EnumWindows(&FindMainWindow, reinterpret_cast<LPARAM>(&main));
        return main != nullptr;
      }))
    return Fail("no main window");
  PostMessageW(main, WM_USER + 1006, static_cast<WPARAM>(kind), 0);
  if (!WaitFor(seconds, [] { return FindPage() != nullptr; })) return Fail("the page did not open");
  if (!Settled(30)) return Fail("the page did not finish repainting");
  std::puts("page open");
  return 0;
}

int Press(const std::wstring& section, const std::wstring& key, double seconds) {
  HWND button = ButtonCaptioned(Text(section, key));
  if (!button || !IsWindowVisible(button)) return Fail("the button is not shown");
  if (!ClickAndWait(button, seconds)) return Fail("the click did not return in time");
  if (!Settled(30)) return Fail("the page did not finish repainting");
  std::puts("pressed");
  return 0;
}

// The repair window's run has ended: its Return button is enabled and its
// Cancel button is not.
int Repaired(double seconds) {
  const std::wstring cancel = Text(L"TFormDownloader", L"btnCancel_Caption");
  const std::wstring back = Text(L"TFormDownloader", L"btnReturn_Caption");
  if (!WaitFor(seconds, [&] {
        HWND window = FindPage(L"TFormDownloader");
        if (!window) return false;
        Search c{cancel.c_str()}, r{back.c_str()};
        EnumChildWindows(window, &FindChild, reinterpret_cast<LPARAM>(&c));
        EnumChildWindows(window, &FindChild, reinterpret_cast<LPARAM>(&r));
        return r.found && IsWindowEnabled(r.found) && (!c.found || !IsWindowEnabled(c.found));
      }))
    return Fail("the repair window did not finish in time");
  std::puts("repair window finished");
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::wstring> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == L"edition") {
    std::puts(GetWindowsEditionName().c_str());
    return 0;
  }
  if (args.size() >= 2 && args[0] == L"--app") {
    g_app = args[1];
    if (!g_app.empty() && g_app.back() != L'\\') g_app += L'\\';
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() >= 2 && args[0] == L"--language") {
    g_language = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() >= 2 && args[0] == L"--page") {
    g_pageName = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (g_app.empty() || args.empty()) {
    std::fputs("usage: korvane-e2e-driver --app <folder> [--language <code>] [--page <class>]\n"
               "         splash|ready|scan|fix|close [seconds] | open <kind> | press <section> <key> [seconds]\n"
               "         | repaired [seconds]\n"
               "       korvane-e2e-driver edition\n",
               stderr);
    return 2;
  }
  if (args[0] == L"open" && args.size() >= 2) return Open(_wtoi(args[1].c_str()), 60);
  if (args[0] == L"press" && args.size() >= 3)
    return Press(args[1], args[2], args.size() > 3 ? _wtof(args[3].c_str()) : 300);
  const double seconds = args.size() > 1 ? _wtof(args[1].c_str()) : 120;
  if (args[0] == L"repaired") return Repaired(seconds);
  if (args[0] == L"splash") return Splash(seconds);
  if (args[0] == L"ready") return Ready(seconds);
  if (args[0] == L"scan") return Scan(seconds);
  if (args[0] == L"fix") return Fix(seconds);
  if (args[0] == L"close") return Close();
  std::fputs("korvane-e2e-driver: unknown command\n", stderr);
  return 2;
}

// Start-up benchmark: starts the built Korvane.exe against korvane-server
// (current library, no newer program) a few times and prints how long it
// took from the process's start to the main window with its home page, how
// much of that the splash of the start-up checks was shown (its pauses are
// specified), and how long closing took until the process had ended.
//
//   bench_startup [runs]
// Run it under X (Xvfb) with the X11 prefix to see what a user sees:
//   xvfb-run -a env WINEPREFIX=$PWD/build/win32/wineprefix-x11 wine build/win32/bench/bench_startup.exe
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "CommFuncLibs.h"
#include "ProgramProcess.h"
#include "ScanTestSupport.h"
#include "Seconds.h"
#include "TestDir.h"
#include "TestServer.h"
#include "TextUtils.h"

namespace {

struct Run {
  double ToHome = -1;   // process start to the main window with the home page
  double Splash = 0;    // the splash was shown this long
  double Close = -1;    // WM_CLOSE to the process's end
};

bool SplashShown(const ProgramProcess& program) {
  for (HWND w : program.Windows())
    if (IsWindowVisible(w) && TextOf(w) == "TLoadEventSplash") return true;
  return false;
}

BOOL CALLBACK FindPage(HWND w, LPARAM lp) {
  if (TextOf(w) == "TFormHome" && IsWindowVisible(w)) {
    *reinterpret_cast<bool*>(lp) = true;
    return FALSE;
  }
  return TRUE;
}

bool HomePageShown(HWND main) {
  bool found = false;
  EnumChildWindows(main, &FindPage, reinterpret_cast<LPARAM>(&found));
  return found;
}

Run StartOnce(const std::string& folder) {
  Run run;
  const double t0 = SecondsNow();
  ProgramProcess program(folder);
  if (!program.Started()) return run;
  double splashFrom = 0, splashTo = 0;
  HWND main = nullptr;
  while (SecondsNow() - t0 < 60 && program.Running()) {
    const bool splash = SplashShown(program);
    if (splash && splashFrom == 0) splashFrom = SecondsNow();
    if (!splash && splashFrom != 0 && splashTo == 0) splashTo = SecondsNow();
    main = WaitForMainWindow(program, 0);
    if (main && HomePageShown(main)) {
      run.ToHome = SecondsNow() - t0;
      break;
    }
    Sleep(5);
  }
  if (splashFrom != 0) run.Splash = (splashTo != 0 ? splashTo : SecondsNow()) - splashFrom;
  if (!main) return run;
  Sleep(500);
  const double c0 = SecondsNow();
  PostMessageW(main, WM_CLOSE, 0, 0);
  if (program.WaitForExit(30000)) run.Close = SecondsNow() - c0;
  return run;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  TestServer server;
  // The server holds the same library version as the folder: nothing to download.
  const std::string library = ZlibCompress(LibraryXml({{"bench.dll", "System32\\"}}, GetWindowsEditionName(), 12));
  server.PutLibrary(GetWindowsEditionName() + ".DAT", library);
  TestDir dir;
  for (const char* file : {"Config\\Splash.png", "Languages\\eng.ini"})
    WriteTestFile(dir / file, ReadTestFile(BuiltProgramFolder() + file));
  std::string menu = ReadTestFile(BuiltProgramFolder() + "Config\\Menu.xml");
  menu = ReplaceAll(menu, "http://127.0.0.1:8080", server.BaseUrl());
  WriteTestFile(dir / "Config\\Menu.xml", menu);
  WriteTestFile(dir / ("Data\\" + GetWindowsEditionName() + ".DAT"), library);
  WriteTestFile(dir / "Korvane.ini", "[config]\r\nLanguageItemIndex=3\r\nTestDataVersion=6.0.0.1\r\n");

  std::vector<double> toHome, splash, close;
  for (int i = 0; i < runs; ++i) {
    const Run r = StartOnce(dir.Path());
    std::printf("run %d: home page after %.2f s (splash shown %.2f s), closed in %.2f s\n", i + 1, r.ToHome,
                r.Splash, r.Close);
    std::fflush(stdout);
    if (r.ToHome < 0) return 1;
    toHome.push_back(r.ToHome);
    splash.push_back(r.Splash);
    close.push_back(r.Close);
  }
  const double home = Median(toHome), shown = Median(splash);
  std::printf("start to home page:      %6.2f s (median of %d)\n", home, runs);
  std::printf("splash shown:            %6.2f s (its specified pauses included)\n", shown);
  std::printf("start beyond the splash: %6.2f s\n", home - shown);
  std::printf("close to process end:    %6.2f s\n", Median(close));
  return 0;
}

// The repair window in a window of the main window's page-area size, running
// three files against korvane-server: the first put in place, the second
// held halfway by the server, the third waiting. Run by
// scripts/screenshot-repair under Xvfb:
//   KorvaneRepairShot.exe --server URL --language N --ready FILE
// writes FILE once the second file shows its progress. Reads the files of the
// build's bin folder; the files go to a folder below the temporary folder.
#include <windows.h>
#include <shellapi.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AppPaths.h"
#include "Application.h"
#include "BuildPaths.h"
#include "CommFuncLibs.h"
#include "DownloaderFrm.h"
#include "GdiplusSession.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "StringConv.h"
#include "WindowDriver.h"

namespace {

TFormDownloader* g_window = nullptr;
std::string g_readyFile;
ULONGLONG g_seenProgressAt = 0;

void CALLBACK ReadyTimer(HWND, UINT, UINT_PTR timer, DWORD) {
  if (!g_window || g_window->Rows().size() < 2) return;
  const TSoftUpdateDetailInfo& second = *g_window->Rows()[1];
  if (second.UpdateStatus != susDownLoading || second.Process < 5) return;
  if (g_seenProgressAt == 0) g_seenProgressAt = GetTickCount64();
  // A moment later, so the speed has a whole second behind it.
  if (GetTickCount64() - g_seenProgressAt < 1500) return;
  KillTimer(nullptr, timer);
  std::ofstream(std::filesystem::path(Widen(g_readyFile))) << "ready\n";
}

TSoftUpdateDetailInfo File(const std::string& server, const std::string& name, int64_t size,
                           const std::string& faults, const std::string& folder) {
  TSoftUpdateDetailInfo f;
  f.FileName = name;
  f.FileType = ftDll;
  f.FileSize = size;
  f.FileVer = "6.1.7601.17514";
  f.DownLoadUrl = server + (faults.empty() ? "/" : "/_fault/" + faults + "/") + name;
  f.SavePath = folder + "save\\";
  f.DestPath = folder + "dest\\";
  return f;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::string server;
  int language = 3;
  for (int i = 1; i + 1 < argc; ++i) {
    const std::wstring arg = argv[i];
    if (arg == L"--ready") g_readyFile = Narrow(argv[i + 1]);
    if (arg == L"--server") server = Narrow(argv[i + 1]);
    if (arg == L"--language") language = _wtoi(argv[i + 1]);
  }
  LocalFree(argv);

  SetApplicationFolderForTesting(WinePathOf(KORVANE_BIN_DIR) + "\\");
  GdiplusSession gdiplus;
  TApplication app;
  app.Initialize();
  int code = 0;
  try {
    CreateProcessObjects();
    MultiLanguage().SetLanguageItemIndex(language);
    const std::string folder = GetTempFolder() + "korvane-repair-shot\\";
    TTestHost host(742, 573);
    host.SetCaption("Korvane repair window");
    app.SetMainForm(host.Handle());
    ShowWindow(host.Handle(), SW_SHOW);
    const TSoftUpdateDetailList files{
        File(server, "shot1.dll", 300000, "", folder),
        File(server, "shot2.dll", 4000000, "stall=1500000,stallms=120000", folder),
        File(server, "shot3.dll", 300000, "", folder),
    };
    g_window = TFormDownloader::ShowForm(nullptr, host, files, 3);
    SetTimer(nullptr, 0, 200, &ReadyTimer);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    FreeProcessObjects();
  } catch (...) {
    code = 1;
  }
  return code;
}

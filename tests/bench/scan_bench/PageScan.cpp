/*
 * Runs one scan through the home page in a test host window and measures how the window behaves
 * meanwhile. MeasurePageScan writes the English texts and a minimal menu configuration into the
 * app folder, then opens the home page. It wraps the top area's paint handler to time the paints
 * made while the scanning flag is set, then calls the start-scan click. Throughout, AnswerWatch
 * sends the window empty messages from its own thread and keeps the longest round trip. The time
 * until the click call returns is taken as the scan's duration. When a file can't be written or
 * the page isn't found, the figures keep their defaults and Ran stays false.
 */
#include "PageScan.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "Application.h"
#include "GdiplusSession.h"
#include "HomeFrm.h"
#include "POPaintBox.h"
#include "ProcessObjects.h"
#include "Seconds.h"
#include "StringConv.h"
#include "TestAppFolder.h"
#include "TestDir.h"
#include "UiThread.h"
#include "VirtualTree.h"
#include "WindowDriver.h"

namespace {

// Asks the window every 10 ms, as the system and the user do, and keeps the
// longest wait for its answer.
class AnswerWatch {
 public:
  // thread_ is declared last, so stop_ and longest_ are built before Run starts reading them.
  explicit AnswerWatch(HWND window) : window_(window), thread_([this] { Run(); }) {}
  // The join can wait out one more message, up to the 30-second timeout, if the window is busy.
  ~AnswerWatch() {
    stop_ = true;
    thread_.join();
  }
  double Longest() const { return longest_; }

 private:
  void Run() {
    while (!stop_) {
      const double t0 = SecondsNow();
      DWORD_PTR result = 0;
      // WM_NULL does nothing, so the time measured is the wait for the window's thread to take the
      // message.
      SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result);
      // Only this thread writes longest_, so reading and then storing can't lose a larger value.
      longest_ = std::max(longest_.load(), SecondsNow() - t0);
      Sleep(10);
    }
  }
  HWND window_;
  std::atomic<bool> stop_{false};
  std::atomic<double> longest_{0};
  std::thread thread_;
};

}  // namespace

TPageScanFigures MeasurePageScan(const std::string& appFolder) {
  TPageScanFigures figures;
  const std::string english = ReadTestFile(KORVANE_SOURCE_DIR "/resources/dist/Languages/eng.ini");
  if (english.empty() ||
      !WriteTestFile(appFolder + "Languages\\eng.ini", Utf16LeWithBom(english)) ||
      !WriteTestFile(appFolder + "Config\\Menu.xml",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvane><Application><AppName Text=\"Korvane\"/>"
                     "</Application></Korvane>\n")) {
    std::fprintf(stderr, "cannot write the page's files into %s\n", appFolder.c_str());
    return figures;
  }
  GdiplusSession gdiplus;
  TApplication application;
  application.Initialize();
  CreateProcessObjects();
  {
    TTestHost host(760, 600);
    ShowWindow(host.Handle(), SW_SHOWNA);
    application.SetMainForm(host.Handle());
    TFormBase::Excute(host, FormClass<TFormHome>());
    auto* page = static_cast<TFormHome*>(TFormBase::FindPage(host, FormClass<TFormHome>()));
    if (page) {
      double lastPaint = 0;
      bool scanning = false;
      // The original handler is kept and called inside the wrapper, so the page still paints as
      // before.
      auto paint = page->TopArea().OnPaint;
      page->TopArea().OnPaint = [&](TWindow& w, Gdiplus::Graphics& canvas) {
        const double start = SecondsNow();
        paint(w, canvas);
        const double now = SecondsNow();
        // Paints outside the scan only move lastPaint.
        if (scanning) {
          figures.PaintSeconds += now - start;
          figures.LongestPaint = std::max(figures.LongestPaint, now - start);
          // lastPaint is set at the click, so the first gap counts from the scan's start.
          if (lastPaint > 0) figures.LongestPaintGap = std::max(figures.LongestPaintGap, now - lastPaint);
          ++figures.Paints;
        }
        lastPaint = now;
      };
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      {
        // The watch's scope ends right after the scan, so its thread is joined before the page's
        // rows are read.
        AnswerWatch watch(host.Handle());
        scanning = true;
        lastPaint = SecondsNow();
        const double t0 = lastPaint;
        page->pBtnStartScanClick();
        figures.Seconds = SecondsNow() - t0;
        scanning = false;
        figures.LongestAnswer = watch.Longest();
      }
      figures.Rows = static_cast<size_t>(page->TotalErrorFiles());
      figures.Ran = true;
    }
    TBaseFunctionList::FreePages(host);
    application.SetMainForm(nullptr);
  }
  FreeProcessObjects();
  return figures;
}

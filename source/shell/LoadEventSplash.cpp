#include "LoadEventSplash.h"

#include <timeapi.h>

#include <algorithm>
#include <chrono>

#include "CommFuncLibs.h"
#include "Drawing.h"
#include "HtmlDrawing.h"
#include "MessagePump.h"
#include "Picture.h"
#include "SplashLine.h"

namespace {

// The size of the shipped picture, kept when there is none.
constexpr int kPlainWidth = 720;
constexpr int kPlainHeight = 270;

constexpr int kLinesLeft = 207;
constexpr int kLinesTop = 185;
constexpr int kLinesWidth = 500;
constexpr int kLineHeight = 20;

// Both bars are 20 narrower than the lines above them.
constexpr int kBarWidth = kLinesWidth - 20;
constexpr int kBarHeight = 8;
constexpr POINT kProgressBarAt{210, 205};
constexpr POINT kDownloadBarAt{213, 220};
constexpr int kBarMax = 100;

constexpr int kStepRaise = 10;
constexpr int kStepPause = 500;  // ms, after each step
constexpr char kDownloadingColor[] = "#A45302";
constexpr char kDownloadingTitle[] = "Downloading DLLs Update......";

RECT PrimaryWorkArea() {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) return info.rcWork;
  return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

BOOL CALLBACK FindSplash(HWND hwnd, LPARAM found) {
  if (auto* splash = dynamic_cast<TLoadEventSplash*>(TWindow::FromHandle(hwnd))) {
    *reinterpret_cast<TLoadEventSplash**>(found) = splash;
    return FALSE;
  }
  return TRUE;
}

// One-millisecond timer resolution while the bar fills, so Sleep(1) sleeps a
// millisecond and not a whole clock tick.
class TFineTimerScope {
 public:
  TFineTimerScope() : FActive(timeBeginPeriod(1) == TIMERR_NOERROR) {}
  ~TFineTimerScope() {
    if (FActive) timeEndPeriod(1);
  }
  TFineTimerScope(const TFineTimerScope&) = delete;
  TFineTimerScope& operator=(const TFineTimerScope&) = delete;

 private:
  bool FActive;
};

}  // namespace

TLoadEventSplash::TLoadEventSplash(const std::string& APictureFile)
    : FPicture(LoadPictureFile(APictureFile)) {
  SetCaption(StaticClassName);
  SetColor(clWhite);
  TFont font = DialogFont(9);
  font.Color = clBlack;
  SetFont(font);
  const int width = FPicture ? static_cast<int>(FPicture->GetWidth()) : kPlainWidth;
  const int height = FPicture ? static_cast<int>(FPicture->GetHeight()) : kPlainHeight;
  const RECT area = PrimaryWorkArea();
  SetBounds(area.left + (area.right - area.left - width) / 2,
            area.top + (area.bottom - area.top - height) / 2, width, height);
  CreateHandle(nullptr);
}

TLoadEventSplash* TLoadEventSplash::FindInThread() {
  TLoadEventSplash* found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindSplash, reinterpret_cast<LPARAM>(&found));
  return found;
}

void TLoadEventSplash::CreateParams(TCreateParams& params) {
  TWindow::CreateParams(params);
  // Above every window, and no taskbar button of its own.
  params.ExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
}

void TLoadEventSplash::CreateWnd() {
  auto makeBar = [this](POINT at) {
    TPOProgressBar* bar = Make<TPOProgressBar>();
    bar->SetBounds(at.x, at.y, kBarWidth, kBarHeight);
    bar->SetRange(0, kBarMax);
    return bar;
  };
  FProgressBar = makeBar(kProgressBarAt);
  FDownloadBar = makeBar(kDownloadBarAt);
  FDownloadBar->Hide();
}

LRESULT TLoadEventSplash::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // The splash goes when its steps end, not on Alt+F4.
  if (msg == WM_CLOSE) return 0;
  return TWindow::HandleMessage(msg, wp, lp);
}

size_t TLoadEventSplash::AddLine(const std::string& markup) {
  FLines.push_back(markup);
  InvalidateRect(LinesRect());
  return FLines.size() - 1;
}

void TLoadEventSplash::SetLine(size_t index, const std::string& markup) {
  if (index >= FLines.size()) return;
  FLines[index] = markup;
  InvalidateRect(LinesRect());
}

void TLoadEventSplash::RaiseProgress(int amount) {
  FProgress += amount;
  FProgressBar->SetPosition(std::min(FProgress, FProgressBar->Max()));
}

// The progress bar lies over the lines below the first, so only the rows
// above it show: the newest lines, the last at the bottom.
int TLoadEventSplash::VisibleLineCount() const {
  return std::max<int>(1, (kProgressBarAt.y - kLinesTop) / kLineHeight);
}

RECT TLoadEventSplash::LinesRect() const {
  return RECT{kLinesLeft, kLinesTop, kLinesLeft + kLinesWidth, kLinesTop + VisibleLineCount() * kLineHeight};
}

void TLoadEventSplash::Paint(Gdiplus::Graphics& canvas) {
  if (FPicture) {
    DrawPicture(canvas, FPicture.get(), 0, 0);
  } else {
    // A plain panel in the colours of the picture: a light face, a frame and
    // the white box the lines sit in.
    const int w = ClientWidth();
    const int h = ClientHeight();
    FillVerticalGradient(canvas, ToRectF(0, 0, w, h), 0xFFFFFF, 0xE9EFF7);
    FrameRoundRect(canvas, ToRectF(0, 0, w, h), 1, 0x9DB1CB);
    FillRoundRect(canvas, ToRectF(kLinesLeft - 9, kLinesTop - 10, kLinesWidth + 14, 80), 5, clWhite);
    FrameRoundRect(canvas, ToRectF(kLinesLeft - 9, kLinesTop - 10, kLinesWidth + 14, 80), 5, 0xC8D3E2);
  }
  const int shown = std::min<int>(VisibleLineCount(), static_cast<int>(FLines.size()));
  const size_t first = FLines.size() - static_cast<size_t>(shown);
  THtmlStyle base;
  base.Size = Font().Size;
  base.Color = Font().Color;
  for (int row = 0; row < shown; ++row) {
    DrawHtmlRuns(canvas, ParseHtmlRuns(FLines[first + row], base), Font(),
                 ToRectF(kLinesLeft, kLinesTop + row * kLineHeight, kLinesWidth, kLineHeight),
                 static_cast<float>(kLineHeight));
  }
}

bool RunSplashSteps(TLoadEventSplash& ASplash, const std::vector<TLoadEventInfo>& ASteps) {
  ASplash.Show();
  ASplash.Repaint();
  for (const TLoadEventInfo& step : ASteps) {
    if (ApplicationTerminated()) {
      ASplash.Close();
      return false;
    }
    const size_t line = ASplash.AddLine(FormatSplashLine(step.ImageIndex, step.FontColor, step.Title));
    ASplash.RaiseProgress(kStepRaise);
    ProcessMessages();
    bool excuteOtherTask = false;
    if (step.OnEvent) step.OnEvent(step.UpdateType, excuteOtherTask);
    if (excuteOtherTask) {
      ASplash.DownloadBar().Show();
      if (step.UpdateType == uttCheckDLLsUpdate)
        ASplash.SetLine(line, FormatSplashLine(-1, kDownloadingColor, kDownloadingTitle));
      if (step.OnOtherEvent) step.OnOtherEvent(step.UpdateType, ASplash.DownloadBar());
    } else {
      ASplash.DownloadBar().Hide();
    }
    // The pause lets the line be read; the splash keeps painting meanwhile.
    DelayWithMessages(kStepPause);
  }
  ASplash.RaiseProgress(kStepRaise);
  {
    // One point per millisecond by the clock: where a repaint takes longer
    // than that (Wine), the bar takes bigger steps instead of more time.
    TFineTimerScope fineTimer;
    const int from = ASplash.Progress();
    const auto start = std::chrono::steady_clock::now();
    while (ASplash.Progress() <= kBarMax) {
      const auto elapsed =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
      ASplash.RaiseProgress(std::max(1, from + 1 + static_cast<int>(elapsed) - ASplash.Progress()));
      ASplash.ProgressBar().Repaint();
      Sleep(1);
    }
  }
  ASplash.Close();
  return true;
}

bool RunLoadEventSplash(const std::string& APictureFile, const std::vector<TLoadEventInfo>& ASteps) {
  TLoadEventSplash splash(APictureFile);
  return RunSplashSteps(splash, ASteps);
}

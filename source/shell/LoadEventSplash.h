#pragma once
// The splash window of the start-up steps and its runner. The splash is a
// borderless, topmost popup without a taskbar button, centred on the screen
// and sized to its background picture; it shows the line of the step that
// runs, a progress bar and, while a step downloads, a second bar that the
// step fills itself.
#include <memory>
#include <string>
#include <vector>

#include "POProgressBar.h"
#include "StartupSteps.h"
#include "Window.h"

class TLoadEventSplash final : public TWindow {
 public:
  // The window's caption: names the window for tools and tests that look for it.
  static constexpr const char* StaticClassName = "TLoadEventSplash";

  // Makes the window, hidden. A picture file that is missing or unreadable
  // gives a plain painted panel of the same size as the shipped picture.
  explicit TLoadEventSplash(const std::string& APictureFile);

  // The splash of the calling thread (the one the steps run behind), or null.
  static TLoadEventSplash* FindInThread();

  bool HasPicture() const { return FPicture != nullptr; }

  // The lines in their markup (HtmlRuns.h); the newest that fit above the
  // progress bar are shown.
  const std::vector<std::string>& Lines() const { return FLines; }
  // Adds a line and returns its index.
  size_t AddLine(const std::string& markup);
  void SetLine(size_t index, const std::string& markup);

  TPOProgressBar& ProgressBar() { return *FProgressBar; }
  TPOProgressBar& DownloadBar() { return *FDownloadBar; }

  // How far the steps have raised the progress; it may pass the bar's
  // maximum, where the bar stays full.
  int Progress() const { return FProgress; }
  void RaiseProgress(int amount);

  // Destroys the window; the object stays readable.
  void Close() { DestroyHandle(); }

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void Paint(Gdiplus::Graphics& canvas) override;

 private:
  RECT LinesRect() const;
  int VisibleLineCount() const;

  std::unique_ptr<Gdiplus::Bitmap> FPicture;
  std::vector<std::string> FLines;
  TPOProgressBar* FProgressBar = nullptr;
  TPOProgressBar* FDownloadBar = nullptr;
  int FProgress = 0;
};

// Shows the splash, runs the steps in order and closes it. Each step adds its
// line and raises the bar by 10, then runs its check; a check that asks for
// the follow-up gets the shown download bar (the library check's line then
// tells of the download). Ends with the bar filled. False when the
// application started ending before a step. What a step throws reaches the
// caller, with the splash gone.
bool RunSplashSteps(TLoadEventSplash& ASplash, const std::vector<TLoadEventInfo>& ASteps);

// RunSplashSteps on a new splash of the picture file.
bool RunLoadEventSplash(const std::string& APictureFile, const std::vector<TLoadEventInfo>& ASteps);

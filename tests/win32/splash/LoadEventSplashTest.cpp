// The start-up splash and its runner, with real windows and the shipped
// pictures. Every step costs its 500 ms pause, so the cases use few steps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "BuildPaths.h"
#include "DeafListener.h"
#include "GdiplusSession.h"
#include "LibraryUpdate.h"
#include "LoadEventSplash.h"
#include "MessagePump.h"
#include "POPaintBox.h"
#include "PaintCounter.h"
#include "SplashLine.h"
#include "TestDir.h"
#include "WindowDriver.h"

namespace {

// Pictures are taken from the source tree's Config folder, the same folder the splash loads from.
std::string ShippedPicture(const std::string& name) {
  return WinePathOf(std::string(KORVANE_SOURCE_DIR) + "/resources/dist/Config/" + name);
}

// OnOther defaults to empty, so a step made without it has no follow-up to run.
TLoadEventInfo Step(const std::string& title, TUpdateTaskType type, TGetUpdateTaskEvent onEvent,
                    TGetUpdateOtherTaskEvent onOther = {}) {
  TLoadEventInfo step;
  step.Title = title;
  step.UpdateType = type;
  step.OnEvent = std::move(onEvent);
  step.OnOtherEvent = std::move(onOther);
  return step;
}

// The exact text the runner adds for a step's title. Tests compare lines by this formatted string,
// not by the bare title.
std::string PlainLine(const std::string& title) { return FormatSplashLine(-1, "#000000", title); }

class SplashTest : public ::testing::Test {
 protected:
  ~SplashTest() override {
    // A case that ended the application leaves its WM_QUIT queued.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    // Clearing the ended-application flag lets the next case run its steps again.
    ResetApplicationTerminatedForTesting();
  }

  // GDI+ is started before any splash in the case is built, and stays up until the case is torn
  // down.
  GdiplusSession gdiplus_;
};

// What one step saw of the splash while it ran.
struct TSeen {
  TUpdateTaskType Type = uttNone;
  bool SplashShown = false;
  int Position = 0;
  bool DownloadBarShown = true;
  std::string LastLine;
};

TEST_F(SplashTest, StepsRunInOrderBehindTheShownSplashAndTheBarEndsFull) {
  std::vector<TSeen> seen;
  auto record = [&](TUpdateTaskType type, bool& other) {
    TLoadEventSplash* splash = TLoadEventSplash::FindInThread();
    // An ASSERT inside this lambda returns only from the lambda, so a missing splash shows up as
    // fewer than three records.
    ASSERT_NE(splash, nullptr);
    seen.push_back({type, IsWindowVisible(splash->Handle()) != FALSE, splash->ProgressBar().Position(),
                    splash->DownloadBar().Visible(), splash->Lines().back()});
  };
  const std::vector<TLoadEventInfo> steps = {Step("Checking the program", uttCheckSoftwareUpdate, record),
                                             Step("Checking the library", uttCheckDLLsUpdate, record),
                                             Step("Getting ready", uttDoOtherThings, record)};
  TLoadEventSplash splash(ShippedPicture("Splash.png"));
  EXPECT_FALSE(IsWindowVisible(splash.Handle())) << "shown by the runner";

  EXPECT_TRUE(RunSplashSteps(splash, steps));

  ASSERT_EQ(seen.size(), 3u);
  const TUpdateTaskType types[] = {uttCheckSoftwareUpdate, uttCheckDLLsUpdate, uttDoOtherThings};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].Type, types[i]);
    EXPECT_TRUE(seen[i].SplashShown);
    // The bar moves 10 points before each step, giving 10, 20 and 30 during the three steps.
    EXPECT_EQ(seen[i].Position, 10 * static_cast<int>(i + 1));
    EXPECT_FALSE(seen[i].DownloadBarShown);
    EXPECT_EQ(seen[i].LastLine, PlainLine(steps[i].Title));
  }
  // The splash's own count passes 100 during the closing fill, while the bar stops at its maximum
  // of 100.
  EXPECT_GT(splash.Progress(), 100);
  EXPECT_EQ(splash.ProgressBar().Position(), 100);
  EXPECT_FALSE(splash.HandleAllocated()) << "closed at the end";
  EXPECT_EQ(TLoadEventSplash::FindInThread(), nullptr);
}

TEST_F(SplashTest, TheClosingFillKeepsItsTimeWhenTheBarPaintsSlowly) {
  // No steps: 10, then one point per millisecond past 100, about 91 ms. A
  // bar painting in 8 ms must not stretch that to 91 paints' worth.
  TLoadEventSplash splash(ShippedPicture("Splash.png"));
  // Painted with the bar at every repaint of it.
  auto* slow = splash.ProgressBar().Make<TPOPaintBox>();
  // A 4 x 4 child of the bar. It is repainted whenever the bar repaints, so every repaint of the
  // bar costs 8 ms.
  slow->SetBounds(0, 0, 4, 4);
  int paints = 0;
  slow->OnPaint = [&](TWindow&, Gdiplus::Graphics&) {
    ++paints;
    Sleep(8);
  };
  const ULONGLONG t0 = GetTickCount64();
  EXPECT_TRUE(RunSplashSteps(splash, {}));
  const ULONGLONG elapsed = GetTickCount64() - t0;
  EXPECT_GT(splash.Progress(), 100);
  // Fewer than 60 paints means the fill ran by elapsed time, not by one paint per point.
  EXPECT_LT(paints, 60) << elapsed << " ms";
}

TEST_F(SplashTest, AFollowUpGetsTheShownDownloadBarAndTheLibraryLineTellsOfTheDownload) {
  struct TFollowUp {
    TUpdateTaskType Type;
    bool IsSplashBar;
    bool Shown;
    std::string Line;
  };
  std::vector<TFollowUp> followUps;
  TLoadEventSplash splash(ShippedPicture("Splash.png"));
  // Setting the flag asks the runner to call the step's follow-up with the download bar.
  auto askFollowUp = [](TUpdateTaskType, bool& other) { other = true; };
  auto noFollowUp = [](TUpdateTaskType, bool& other) {};
  auto followUp = [&](TUpdateTaskType type, TPOProgressBar& bar) {
    // Changes the range and position to check that the bar handed over is the splash's download
    // bar and is shown.
    bar.SetRange(0, 5000);  // the library download sets the file size
    bar.SetPosition(2500);
    followUps.push_back({type, &bar == &splash.DownloadBar(), bar.Visible(), splash.Lines().back()});
  };
  const std::vector<TLoadEventInfo> steps = {
      Step("Checking the program", uttCheckSoftwareUpdate, askFollowUp, followUp),
      Step("Checking the library", uttCheckDLLsUpdate, askFollowUp, followUp),
      Step("Getting ready", uttDoOtherThings, noFollowUp, followUp)};

  EXPECT_TRUE(RunSplashSteps(splash, steps));

  const std::string downloading = FormatSplashLine(-1, "#A45302", "Downloading DLLs Update......");
  // The third step left the flag false, so only two follow-ups ran.
  ASSERT_EQ(followUps.size(), 2u) << "only the steps that asked for it";
  EXPECT_EQ(followUps[0].Type, uttCheckSoftwareUpdate);
  EXPECT_EQ(followUps[1].Type, uttCheckDLLsUpdate);
  for (const TFollowUp& f : followUps) {
    EXPECT_TRUE(f.IsSplashBar);
    EXPECT_TRUE(f.Shown);
  }
  // The program step keeps its line during its follow-up. Only the library step's line is replaced
  // by the download text.
  EXPECT_EQ(followUps[0].Line, PlainLine("Checking the program")) << "only the library line changes";
  EXPECT_EQ(followUps[1].Line, downloading);
  // The download text takes the library step's place in the list rather than being added as a
  // fourth line.
  EXPECT_EQ(splash.Lines(), (std::vector<std::string>{PlainLine("Checking the program"), downloading,
                                                      PlainLine("Getting ready")}));
  EXPECT_FALSE(splash.DownloadBar().Visible()) << "hidden by the step that asked for nothing";
}

// The library download the main window runs as the library step's follow-up,
// against a server that never completes the handshake: it gives up after the
// size query's time-out and a second, the splash painting all the while.
TEST_F(SplashTest, ADeafLibraryServerCostsSecondsAndTheSplashKeepsPainting) {
  DeafListener deaf;
  TLoadEventSplash splash(ShippedPicture("Splash.png"));
  // Starts at a value the download must overwrite, so a call that never returned a result would
  // fail the check below.
  TLibraryUpdateResult result = TLibraryUpdateResult::luInstalled;
  int paints = 0;
  ULONGLONG took = 0;
  auto askFollowUp = [](TUpdateTaskType, bool& other) { other = true; };
  auto download = [&](TUpdateTaskType, TPOProgressBar&) {
    // Counts only the splash's paints made while the blocking download runs.
    PaintCounter counter(splash.Handle());
    const ULONGLONG start = GetTickCount64();
    result = DownloadLibraryUpdate(deaf.Url(""), nullptr, {});
    took = GetTickCount64() - start;
    paints = counter.Paints();
  };
  EXPECT_TRUE(RunSplashSteps(splash, {Step("Checking the library", uttCheckDLLsUpdate, askFollowUp, download)}));
  EXPECT_EQ(result, TLibraryUpdateResult::luNoSize);
  // The 3500 ms limit leaves room for the size query's time-out plus the extra second.
  EXPECT_LE(took, 3500u);
  EXPECT_GE(paints, 20);
}

TEST_F(SplashTest, AThrowingStepReachesTheCallerAndLeavesNoSplash) {
  HWND during = nullptr;
  bool secondRan = false;
  const std::vector<TLoadEventInfo> steps = {
      Step("Checking the program", uttCheckSoftwareUpdate,
           [&](TUpdateTaskType, bool&) {
             // Saves the handle so that, once the throw has unwound, the test can check the window
             // was destroyed.
             during = TLoadEventSplash::FindInThread()->Handle();
             throw std::runtime_error("check failed");
           }),
      Step("Checking the library", uttCheckDLLsUpdate, [&](TUpdateTaskType, bool&) { secondRan = true; })};

  // RunLoadEventSplash builds its own splash from the path, so the test reaches it only through
  // FindInThread.
  EXPECT_THROW(RunLoadEventSplash(ShippedPicture("Splash.png"), steps), std::runtime_error);

  ASSERT_NE(during, nullptr);
  EXPECT_FALSE(IsWindow(during));
  EXPECT_EQ(TLoadEventSplash::FindInThread(), nullptr);
  EXPECT_FALSE(secondRan);
}

TEST_F(SplashTest, EndingTheApplicationStopsBeforeTheNextStep) {
  bool secondRan = false;
  const std::vector<TLoadEventInfo> steps = {
      Step("Checking the program", uttCheckSoftwareUpdate,
           [](TUpdateTaskType, bool&) { PostQuitMessage(0); }),
      Step("Checking the library", uttCheckDLLsUpdate, [&](TUpdateTaskType, bool&) { secondRan = true; })};
  TLoadEventSplash splash(ShippedPicture("Splash.png"));

  EXPECT_FALSE(RunSplashSteps(splash, steps));

  EXPECT_FALSE(secondRan);
  EXPECT_EQ(splash.Lines().size(), 1u);
  // After the first step's 10 points the count stays at 10, because no closing fill ran.
  EXPECT_EQ(splash.Progress(), 10) << "no closing fill";
  EXPECT_FALSE(splash.HandleAllocated());
  MSG msg;
  // PM_NOREMOVE leaves the quit message queued for the outer loop. The fixture's destructor
  // removes it afterwards.
  EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "the outer loop still ends";
}

TEST_F(SplashTest, AnApplicationEndingAlreadyRunsNoStep) {
  PostQuitMessage(0);
  // Handling the posted quit marks the application as ended before any splash exists.
  ProcessMessages();
  ASSERT_TRUE(ApplicationTerminated());
  bool ran = false;
  const std::vector<TLoadEventInfo> steps = {
      Step("Checking the program", uttCheckSoftwareUpdate, [&](TUpdateTaskType, bool&) { ran = true; })};

  EXPECT_FALSE(RunLoadEventSplash(ShippedPicture("Splash.png"), steps));
  EXPECT_FALSE(ran);
  EXPECT_EQ(TLoadEventSplash::FindInThread(), nullptr);
}

TEST_F(SplashTest, AMissingPictureStillRunsThePlainSplash) {
  // A fresh directory with no Config\Splash.png in it, so the picture is missing.
  TestDir dir;
  bool plain = false;
  SIZE size{};
  const std::vector<TLoadEventInfo> steps = {
      Step("Checking the program", uttCheckSoftwareUpdate, [&](TUpdateTaskType, bool&) {
        TLoadEventSplash* splash = TLoadEventSplash::FindInThread();
        plain = !splash->HasPicture();
        size = {splash->Width(), splash->Height()};
      })};

  EXPECT_TRUE(RunLoadEventSplash(dir / "Config\\Splash.png", steps));

  EXPECT_TRUE(plain);
  // Without a picture the splash falls back to 720 x 270, the same size as the shipped Splash.png.
  EXPECT_EQ(size.cx, 720);
  EXPECT_EQ(size.cy, 270);
  EXPECT_EQ(TLoadEventSplash::FindInThread(), nullptr);
}

TEST_F(SplashTest, TheWindowIsSizedToItsPictureCentredTopmostAndWithoutTaskbarButton) {
  TestDir dir;
  // The file starts with a valid PNG signature but holds no image, so the load fails and the plain
  // size is used.
  ASSERT_TRUE(WriteTestFile(dir / "Broken.png", "\x89PNG\r\n\x1a\nnot really"));
  struct TCase {
    std::string File;
    bool HasPicture;
    int Width, Height;
  };
  const TCase cases[] = {{ShippedPicture("About.png"), true, 360, 120},
                         {ShippedPicture("Splash.png"), true, 720, 270},
                         {dir / "Broken.png", false, 720, 270},
                         {"", false, 720, 270}};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    TLoadEventSplash splash(c.File);
    EXPECT_EQ(splash.HasPicture(), c.HasPicture);
    EXPECT_EQ(splash.Width(), c.Width);
    EXPECT_EQ(splash.Height(), c.Height);
    EXPECT_EQ(splash.ClientWidth(), c.Width) << "no border";
    // Centred in the primary monitor's work area. For a work area from 0 to 1920 wide and a width
    // of 720, left is (1920 - 720) / 2 = 600.
    EXPECT_EQ(splash.Left(), work.left + (work.right - work.left - c.Width) / 2);
    EXPECT_EQ(splash.Top(), work.top + (work.bottom - work.top - c.Height) / 2);
    const LONG_PTR style = GetWindowLongPtrW(splash.Handle(), GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(splash.Handle(), GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME));
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    // A tool window gets no taskbar button.
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
  }
}

TEST_F(SplashTest, BarsLieBelowTheLinesTheDownloadBarHidden) {
  TLoadEventSplash splash(ShippedPicture("Splash.png"));
  struct TBarCase {
    TPOProgressBar* Bar;
    RECT Bounds;
    bool Visible;
  };
  // Both bars are 480 x 8. The download bar sits 3 pixels right of and 15 pixels below the main
  // bar.
  const TBarCase bars[] = {{&splash.ProgressBar(), {210, 205, 690, 213}, true},
                           {&splash.DownloadBar(), {213, 220, 693, 228}, false}};
  for (const TBarCase& b : bars) {
    const RECT r = b.Bar->BoundsRect();
    EXPECT_TRUE(EqualRect(&r, &b.Bounds)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    EXPECT_EQ(b.Bar->Visible(), b.Visible);
    EXPECT_EQ(b.Bar->Min(), 0);
    EXPECT_EQ(b.Bar->Max(), 100);
    EXPECT_EQ(b.Bar->Position(), 0);
  }
}

// Whether some pixel of the lines' row is close to the colour.
bool RowHasColour(Gdiplus::Bitmap& bitmap, TColor colour) {
  // Scans rows 185 to 204 and columns 207 to 706, the band just above the main bar. A match needs
  // each of the red, green and blue channels within 23.
  for (int y = 185; y < 205; ++y)
    for (int x = 207; x < 707; ++x) {
      const TColor c = PixelAt(bitmap, x, y);
      if (std::abs(RedOf(c) - RedOf(colour)) < 24 && std::abs(GreenOf(c) - GreenOf(colour)) < 24 &&
          std::abs(BlueOf(c) - BlueOf(colour)) < 24)
        return true;
    }
  return false;
}

TEST_F(SplashTest, TheNewestLineIsDrawnInItsColour) {
  for (const std::string& picture : {ShippedPicture("Splash.png"), std::string()}) {
    SCOPED_TRACE(picture);
    TLoadEventSplash older(picture);
    TLoadEventSplash newest(picture);
    const auto empty = older.RenderToBitmap();

    const std::string downloading = FormatSplashLine(-1, "#A45302", "Downloading DLLs Update......");
    // The title contains a '<', and the line must still be drawn from it.
    older.AddLine(PlainLine("Checking for a new version of 1 < 2"));
    const auto plain = older.RenderToBitmap();
    EXPECT_GT(DifferentPixels(*empty, *plain), 50) << "the line is drawn";
    EXPECT_FALSE(RowHasColour(*plain, 0xA45302));

    older.AddLine(downloading);
    newest.AddLine(downloading);
    const auto both = older.RenderToBitmap();
    EXPECT_TRUE(RowHasColour(*both, 0xA45302));
    // After both lines, older renders pixel for pixel like newest, which only ever had the
    // download line. So only the newest line is drawn.
    EXPECT_EQ(DifferentPixels(*both, *newest.RenderToBitmap()), 0) << "only the newest line shows";
  }
}

}  // namespace

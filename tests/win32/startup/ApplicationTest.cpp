/*
 * Tests TApplication's application window: whether it or the main form carries the taskbar button,
 * how quitting reaches Run and ProcessMessages, and how WM_CLOSE is forwarded. Only one
 * TApplication may exist at a time, and it is the one Application() returns. Initialize creates a
 * zero-width window that is shown to carry the button unless SetMainFormOnTaskbar(true) came
 * first.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "Application.h"
#include "UiThread.h"

namespace {

// An unshown top-level STATIC window with WS_EX_APPWINDOW, used as the main form.
HWND PlainWindow() {
  return CreateWindowExW(WS_EX_APPWINDOW, L"STATIC", L"main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                         nullptr, nullptr, nullptr, nullptr);
}

TEST(Application, TaskbarButtonPassesToTheMainWindow) {
  TApplication app;
  EXPECT_EQ(Application(), &app);
  // A second TApplication while one exists throws std::logic_error.
  EXPECT_THROW(TApplication second, std::logic_error);
  app.SetTitle("Korvane Test");
  app.Initialize();
  HWND h = app.Handle();
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(IsUiThread()) << "the toolkit brings the dispatcher";
  EXPECT_TRUE(IsWindowVisible(h)) << "the application window carries the button first";
  RECT rc{};
  GetWindowRect(h, &rc);
  EXPECT_EQ(rc.right - rc.left, 0);
  wchar_t title[64] = {};
  GetWindowTextW(h, title, 64);
  EXPECT_STREQ(title, L"Korvane Test");

  HWND main = PlainWindow();
  app.SetMainForm(main);
  // The taskbar flag is still false here, so the application window keeps the button.
  EXPECT_TRUE(IsWindowVisible(h)) << "it keeps the button for a main window that has none";
  app.SetMainFormOnTaskbar(true);
  // With the flag set, assigning the main form hides the application window.
  app.SetMainForm(main);
  EXPECT_FALSE(IsWindowVisible(h));
  app.SetMainForm(nullptr);
  DestroyWindow(main);
}

TEST(Application, WindowIsNeverShownWhenTheMainWindowOwnsTheTaskbar) {
  // Shown and hidden again at once, it costs a wait for its withdrawal on X.
  TApplication app;
  // Because the flag is set before Initialize, the application window is not visible at any point
  // in this test.
  app.SetMainFormOnTaskbar(true);
  app.Initialize();
  HWND h = app.Handle();
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(IsWindowVisible(h));
  HWND main = PlainWindow();
  app.SetMainForm(main);
  EXPECT_FALSE(IsWindowVisible(h));
  app.SetMainForm(nullptr);
  EXPECT_FALSE(IsWindowVisible(h));
  DestroyWindow(main);
}

TEST(Application, QuitEndsLongWorkAndTheLoop) {
  TApplication app;
  app.Initialize();
  // Terminate runs on the UI thread inside Run, and Run returns the code it was given.
  EXPECT_TRUE(PostToUiThread([&] { app.Terminate(3); }));
  EXPECT_EQ(app.Run(), 3);
  EXPECT_TRUE(app.Terminated());

  // Long work that sees the quit hands it on to the loop.
  PostQuitMessage(5);
  // ProcessMessages returns false when it meets WM_QUIT and leaves the quit queued. That is why a
  // second call also returns false and the message, with its wParam of 5, can still be peeked
  // afterwards.
  EXPECT_FALSE(ProcessMessages());
  EXPECT_FALSE(ProcessMessages());
  MSG msg;
  EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 5u);
}

TEST(Application, ClosingTheApplicationWindowClosesTheMainWindow) {
  TApplication app;
  app.Initialize();
  HWND main = PlainWindow();
  app.SetMainForm(main);
  // WM_CLOSE to the application window is passed on to the main form, which the default window
  // procedure destroys.
  SendMessageW(app.Handle(), WM_CLOSE, 0, 0);
  ProcessMessages();
  EXPECT_FALSE(IsWindow(main)) << "the main window got WM_CLOSE";
  app.SetMainForm(nullptr);
  // With no main form, WM_CLOSE terminates the application instead, leaving a quit for
  // ProcessMessages to report.
  SendMessageW(app.Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(app.Terminated());
  EXPECT_FALSE(ProcessMessages());
}

}  // namespace

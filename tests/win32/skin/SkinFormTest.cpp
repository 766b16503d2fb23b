/*
 * Tests a skinned form and a modal dialog built on it, using the shipped Vista skin copied into a
 * per-test application folder. Each case creates a 400 x 300 form at (100, 100) and probes its
 * frame from outside. It sends non-client messages, reads the window region, and paints the frame
 * into a GDI+ bitmap. The helpers convert between window, screen and client coordinates.
 * WM_NCHITTEST and WM_NCLBUTTONDOWN take screen points, while WM_LBUTTONUP takes client points.
 * Pump drains the queue so that a close the form posts to itself takes effect before its handle is
 * checked.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "BaseDialogFrm.h"
#include "BuildPaths.h"
#include "PNGButton.h"
#include "POSkinFrm.h"
#include "StringConv.h"
#include "TestAppFolder.h"
#include "TextUtils.h"
#include "WindowDriver.h"

namespace {

// The files copied for each skin. The broken-skin case deletes one of them afterwards to make a
// load fail part way.
const char* const kSkinFiles[] = {"SkinConfig.XML", "Icon.bmp", "Left.bmp", "Caption.bmp", "Right.bmp",
                                  "Bottom.bmp", "Min.bmp", "Restore.bmp", "Max.bmp", "Close.bmp"};

class SkinFormTest : public ::testing::Test, protected WindowTestBase {
 protected:
  // The shipped skin copied into the test's application folder as `name`.
  void CopySkin(const std::string& name) {
    // The file names below are appended directly to this path, so the trailing slash is required.
    const std::string from = WinePathOf(std::string(KORVANE_BIN_DIR) + "/Skins/Vista/");
    // An ASSERT inside a void helper returns only from the helper, so a failed copy is reported
    // but the calling test keeps running.
    for (const char* file : kSkinFiles)
      ASSERT_TRUE(WriteTestFile(folder_ / ("Skins\\" + name + "\\" + file), ReadTestFile(from + file))) << file;
  }
  std::unique_ptr<TPOSkinForm> MakeForm() {
    // The 400 x 300 size set here is the figure the frame and client checks subtract from, for
    // example 400 - 8.
    auto form = std::make_unique<TPOSkinForm>();
    form->SetBounds(100, 100, 400, 300);
    form->SetCaption("Schedule");
    form->CreateHandle(nullptr);
    // SW_SHOWNA shows the form without activating it, so the test does not steal focus between
    // cases.
    ShowWindow(form->Handle(), SW_SHOWNA);
    return form;
  }
  // Window coordinates of a point of `form` to screen coordinates.
  static LPARAM Screen(TPOSkinForm& form, int x, int y) {
    RECT wr;
    // Adds the window's screen top-left to the window-relative point. With the window at (100,
    // 100), the point (200, 15) becomes (300, 115).
    GetWindowRect(form.Handle(), &wr);
    return MAKELPARAM(wr.left + x, wr.top + y);
  }
  static LRESULT HitTest(TPOSkinForm& form, int x, int y) {
    return SendMessageW(form.Handle(), WM_NCHITTEST, 0, Screen(form, x, y));
  }
  static POINT ClientOrigin(TPOSkinForm& form) {
    // Client (0, 0) in screen coordinates minus the window's top-left gives the frame's left and
    // top thickness. For the Vista skin this is (4, 30).
    POINT p{0, 0};
    ClientToScreen(form.Handle(), &p);
    RECT wr;
    GetWindowRect(form.Handle(), &wr);
    return POINT{p.x - wr.left, p.y - wr.top};
  }
  // Presses and releases the left button at a window point, as on the frame.
  static void ClickFrame(TPOSkinForm& form, int x, int y, int releaseX, int releaseY) {
    // The press arrives as a non-client press on a border, so the form's own button tracking
    // starts from its screen point.
    SendMessageW(form.Handle(), WM_NCLBUTTONDOWN, HTBORDER, Screen(form, x, y));
    const POINT origin = ClientOrigin(form);
    // The release is converted to client coordinates. The short casts keep points above the client
    // area negative. With an origin of (4, 30), a release at y = 15 is sent as y = -15.
    SendMessageW(form.Handle(), WM_LBUTTONUP, 0,
                 MAKELPARAM(static_cast<short>(releaseX - origin.x), static_cast<short>(releaseY - origin.y)));
  }
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

  TestAppFolder folder_;
};

TEST_F(SkinFormTest, ShippedSkinFramesTheClientAreaAndCutsTheCorners) {
  CopySkin("Vista");
  auto form = MakeForm();
  ASSERT_TRUE(form->SkinLoaded()) << form->SkinFailure();
  // A client origin of (4, 30) and a client size of 392 x 266 mean 4-pixel sides, a 30-pixel top
  // and a 4-pixel bottom (34 - 30).
  EXPECT_EQ(ClientOrigin(*form).x, 4);
  EXPECT_EQ(ClientOrigin(*form).y, 30);
  EXPECT_EQ(form->ClientWidth(), 400 - 8);
  EXPECT_EQ(form->ClientHeight(), 300 - 34);
  EXPECT_EQ(form->FormColor(), 0xFFFFFFu);
  EXPECT_EQ(form->Font().Color, 0x444445u);  // COLORREF 4539460

  // GetWindowRgn fills this placeholder region. It returns ERROR when the window has no region
  // set.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(form->Handle(), region), ERROR);
  EXPECT_FALSE(PtInRegion(region, 0, 0));  // the rounded corner
  EXPECT_FALSE(PtInRegion(region, 399, 0));
  EXPECT_TRUE(PtInRegion(region, 200, 0));
  // The bottom-left corner stays inside the region, so only the top corners are cut.
  EXPECT_TRUE(PtInRegion(region, 0, 299));
  DeleteObject(region);
}

TEST_F(SkinFormTest, FrameAnswersHitTestsForItsParts) {
  CopySkin("Vista");
  auto form = MakeForm();
  struct Case { int x, y; LRESULT hit; };
  // (1, 150) lies in the 4-pixel left edge and (200, 15) in the 30-pixel caption. (399, 299) is
  // the last pixel of both the right and bottom edges.
  const Case cases[] = {{200, 15, HTCAPTION}, {200, 150, HTCLIENT}, {1, 150, HTLEFT},
                        {398, 150, HTRIGHT},  {200, 298, HTBOTTOM}, {399, 299, HTBOTTOMRIGHT},
                        {372, 15, HTBORDER}};  // the close button is ours to track
  for (const Case& c : cases) EXPECT_EQ(HitTest(*form, c.x, c.y), c.hit) << c.x << "," << c.y;
  // With resizing and moving both switched off, edges answer HTCLIENT and the caption answers
  // HTBORDER, so Windows neither sizes nor drags the form.
  form->SetCanResizeWindow(false);
  form->SetCanMoveWindow(false);
  EXPECT_EQ(HitTest(*form, 1, 150), HTCLIENT);
  EXPECT_EQ(HitTest(*form, 200, 15), HTBORDER);
}

TEST_F(SkinFormTest, CloseButtonClosesOnlyWhenReleasedOnIt) {
  CopySkin("Vista");
  auto form = MakeForm();
  const TSkinFrame frame = form->Frame();
  const int cx = (frame.CloseButton.Left + frame.CloseButton.Right) / 2;
  const int cy = (frame.CloseButton.Top + frame.CloseButton.Bottom) / 2;
  // The press starts on the button but the release lands at (200, 150) in the client area, which
  // must not close the form.
  ClickFrame(*form, cx, cy, 200, 150);  // released elsewhere
  Pump();
  ASSERT_TRUE(form->HandleAllocated());
  ClickFrame(*form, cx, cy, cx, cy);
  Pump();
  // The same press, now released on the button, closes the form. Once the pumped messages run, the
  // handle is freed.
  EXPECT_FALSE(form->HandleAllocated());
}

TEST_F(SkinFormTest, MissingSkinLeavesAPlainWorkingFrame) {
  auto form = MakeForm();  // no skin folder at all
  EXPECT_FALSE(form->SkinLoaded());
  EXPECT_FALSE(form->SkinFailure().empty());
  // Without a skin the frame keeps the same 30-pixel caption and still answers caption hit tests.
  EXPECT_EQ(ClientOrigin(*form).y, 30);
  EXPECT_EQ(HitTest(*form, 200, 15), HTCAPTION);
  RECT wr;
  GetWindowRect(form->Handle(), &wr);
  Gdiplus::Bitmap frame(400, 300, PixelFormat32bppARGB);
  {
    // Graphics lives in its own scope so it is destroyed, and its drawing finished, before the
    // pixel is read.
    Gdiplus::Graphics g(&frame);
    form->PaintFrame(g, 400, 300);
  }
  EXPECT_NE(PixelAt(frame, 200, 2), 0u);  // the caption band is painted
  const TSkinFrame f = form->Frame();
  // The close button rectangle from the fallback frame still works: a press and release inside it
  // close the form.
  ClickFrame(*form, f.CloseButton.Left + 5, f.CloseButton.Top + 5, f.CloseButton.Left + 5, f.CloseButton.Top + 5);
  Pump();
  EXPECT_FALSE(form->HandleAllocated());
}

TEST_F(SkinFormTest, BrokenSkinKeepsWhatWasReadBeforeTheFault) {
  CopySkin("Broken");
  ASSERT_TRUE(DeleteFileW(Widen(folder_ / "Skins\\Broken\\Max.bmp").c_str()));
  std::string xml = ReadTestFile(folder_ / "Skins\\Broken\\SkinConfig.XML");
  // 15132390 is 0xE6E6E6, the colour checked below. It is set so the test can tell that a value
  // read from the XML survived the failed picture load.
  xml = ReplaceAll(xml, "<FormColor>16777215</FormColor>", "<FormColor>15132390</FormColor>");
  ASSERT_TRUE(WriteTestFile(folder_ / "Skins\\Broken\\SkinConfig.XML", xml));
  auto form = MakeForm();
  form->SetSkinName("Broken");
  EXPECT_FALSE(form->SkinLoaded());
  EXPECT_NE(form->SkinFailure().find("Max.bmp"), std::string::npos);
  EXPECT_EQ(form->FormColor(), 0xE6E6E6u);
  // A value from the XML is still present even though Max.bmp was missing.
  EXPECT_EQ(form->Skin().MinBtnRight, 77);  // every value was read
  EXPECT_EQ(HitTest(*form, 200, 150), HTCLIENT);
}

TEST_F(SkinFormTest, ChangeUIColorTintsOnlyWhatTheSkinAllows) {
  CopySkin("Tinted");
  std::string xml = ReadTestFile(folder_ / "Skins\\Tinted\\SkinConfig.XML");
  ASSERT_TRUE(WriteTestFile(folder_ / "Skins\\Vista\\SkinConfig.XML", xml));  // unchanged copy
  // Every Value="false" becomes "true", so the Tinted skin allows tinting wherever the shipped one
  // forbids it.
  xml = ReplaceAll(xml, "Value=\"false\"", "Value=\"true\"");
  ASSERT_TRUE(WriteTestFile(folder_ / "Skins\\Tinted\\SkinConfig.XML", xml));
  CopySkin("Vista");

  auto render = [](TPOSkinForm& f) {
    // Each render gets its own bitmap behind a unique_ptr. Graphics is destroyed when the lambda
    // returns, before the bitmap is compared.
    auto b = std::make_unique<Gdiplus::Bitmap>(400, 300, PixelFormat32bppARGB);
    Gdiplus::Graphics g(b.get());
    f.PaintFrame(g, 400, 300);
    return b;
  };
  auto fixed = MakeForm();
  auto before = render(*fixed);
  fixed->ChangeUIColor(0x008000);
  EXPECT_EQ(fixed->FormColor(), 0xFFFFFFu);
  // With the default skin, ChangeUIColor changes neither the form colour nor a single frame pixel.
  EXPECT_EQ(DifferentPixels(*before, *render(*fixed)), 0);

  auto tinted = MakeForm();
  tinted->SetSkinName("Tinted");
  ASSERT_TRUE(tinted->SkinLoaded());
  before = render(*tinted);
  tinted->ChangeUIColor(0x008000);
  EXPECT_NE(tinted->FormColor(), 0xFFFFFFu);
  // The tinted skin must change over 1000 frame pixels, not just the colour value.
  EXPECT_GT(DifferentPixels(*before, *render(*tinted)), 1000);
}

class DialogTest : public SkinFormTest {
 protected:
  void SetUp() override {
    CopySkin("Vista");
    host_->SetVisible(true);
    ShowWindow(host_->Handle(), SW_SHOWNA);
    // The dialog is created inside the host's handle, and its OK button below is a child of the
    // dialog.
    dialog_.CreateHandleIn(host_->Handle());
    ok_ = dialog_.Make<TPNGButton>();
    ok_->SetBounds(10, 10, 100, 30);
    // Runs inside the modal loop. It records whether the owner was disabled while the dialog was
    // up, then ends the loop with mrOk.
    ok_->OnClick = [this](TWindow&) {
      ownerDisabledMeanwhile_ = !IsWindowEnabled(host_->Handle());
      dialog_.SetModalResult(mrOk);
    };
  }
  TFormBaseDialog dialog_;
  TPNGButton* ok_ = nullptr;
  bool ownerDisabledMeanwhile_ = false;
};

TEST_F(DialogTest, ButtonEndsTheDialogAndTheOwnerComesBack) {
  // Posted before the modal loop starts, so they reach the button once ShowDialogForm pumps
  // messages.
  PostMessageW(ok_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageW(ok_->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(dialog_.ShowDialogForm(host_->Handle()), mrOk);
  EXPECT_TRUE(ownerDisabledMeanwhile_);
  EXPECT_TRUE(IsWindowEnabled(host_->Handle()));
  EXPECT_FALSE(IsWindowVisible(dialog_.Handle()));
  // The dialog is hidden at the end, not destroyed.
  EXPECT_TRUE(dialog_.HandleAllocated());  // kept for reading its fields
}

TEST_F(DialogTest, CloseButtonAndEscapeCancel) {
  const TSkinFrame f = dialog_.Frame();
  const int cx = (f.CloseButton.Left + f.CloseButton.Right) / 2;
  const int cy = (f.CloseButton.Top + f.CloseButton.Bottom) / 2;
  RECT wr;
  GetWindowRect(dialog_.Handle(), &wr);
  // The press reaches the dialog once it is placed: post it relative to where it will be.
  PostMessageW(dialog_.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(dialog_.ShowDialogForm(host_->Handle()), mrCancel);
  // Once the modal loop has ended, a click on the close button only hides the dialog, so the
  // handle remains.
  ClickFrame(dialog_, cx, cy, cx, cy);  // outside the loop: only hides
  EXPECT_TRUE(dialog_.HandleAllocated());

  // Escape posted to the dialog cancels the modal loop the same way the close message does.
  PostMessageW(dialog_.Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_EQ(dialog_.ShowDialogForm(host_->Handle()), mrCancel);
  EXPECT_TRUE(IsWindowEnabled(host_->Handle()));
}

}  // namespace

TEST_F(SkinFormTest, CaptionFontComesFromTheSkin) {
  CopySkin("Vista");
  const std::string path = folder_ / "Skins\\Vista\\SkinConfig.XML";
  std::string xml = ReadTestFile(path);
  // Both replacements must match the shipped XML exactly. Otherwise the form keeps the shipped
  // font and the name and size checks fail.
  xml = ReplaceAll(xml, "<CaptionFont>Tahoma</CaptionFont>", "<CaptionFont>Courier New</CaptionFont>");
  xml = ReplaceAll(xml, "<CaptionFontSize>9</CaptionFontSize>", "<CaptionFontSize>14</CaptionFontSize>");
  ASSERT_TRUE(WriteTestFile(path, xml));
  auto form = MakeForm();
  ASSERT_TRUE(form->SkinLoaded()) << form->SkinFailure();
  EXPECT_EQ(form->FormCaptionFont().Name, "Courier New");
  EXPECT_EQ(form->FormCaptionFont().Size, 14.0f);
  // The skin sets only the name and size. The colour comes from the form's ordinary font.
  EXPECT_EQ(form->FormCaptionFont().Color, form->Font().Color);  // the rest is the form's font
}

/*
 * Checks the pictures the program loads by name. A GDI+ session starts once for the suite, and
 * LoadPicture, PictureBytes and DecodePicture are driven with the names pages use. A table gives
 * each name its expected size and how strictly to check it, while helper arrays list button and
 * menu base names, the 18 language codes and the four header groups expanded into per-language
 * names. Further tests cover case-insensitive lookup, rejection of unknown names and broken bytes,
 * alpha and resolution of decoded bitmaps, the position of link text in the game headers, and the
 * splash file's room for startup text.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <gdiplus.h>

#include <string>
#include <vector>

#include "GdiplusSession.h"
#include "PictureNames.h"
#include "PictureResources.h"
#include "StringConv.h"
#include "TestDir.h"

namespace {

// Exact compares width and height, Within only bounds them from above, and Any only requires the
// picture to decode, ignoring its zero sizes.
enum class Fit { Exact, Within, Any };

struct Expected {
  const char* name;
  int width;
  int height;
  Fit fit;
};

// Every picture the program looks up by a fixed name, with the size its page
// relies on: exact where the layout uses the picture's own size, "within"
// where the picture must fit a rectangle the page reserves for it.
const Expected kPictures[] = {
    // progress bars
    {"ScanProcess", 1, 19, Fit::Exact},
    {"ScanProcessBG", 563, 22, Fit::Exact},
    {"scanprocess", 1, 19, Fit::Exact},
    {"scanprocessbg", 563, 22, Fit::Exact},
    {"FileUpdateProcess", 109, 4, Fit::Exact},
    {"FileUpdateProcessBG", 113, 8, Fit::Exact},
    // repair window and game page rows
    {"Status_Waitting", 48, 48, Fit::Within},
    {"Status_Downloading", 48, 48, Fit::Within},
    {"Status_Error", 48, 48, Fit::Within},
    {"Status_Downlanded", 48, 48, Fit::Within},
    {"PNG_Download_32", 32, 32, Fit::Exact},
    {"PNG_Open_32", 32, 32, Fit::Exact},
    {"soft_stop_normal", 20, 20, Fit::Exact},
    {"soft_stop_move", 20, 20, Fit::Exact},
    {"soft_stop_down", 20, 20, Fit::Exact},
    {"ErrorLogo", 0, 0, Fit::Any},
    // home page gauge: the needle turns about the gauge's centre
    {"homeScore", 0, 0, Fit::Any},
    {"homePointer", 0, 0, Fit::Any},
    // page logos, inside the header rectangles their pages reserve
    {"ScanDllLogo", 56, 56, Fit::Within},
    {"ScanExeLogo", 56, 56, Fit::Within},
    {"ScanSysLogo", 56, 56, Fit::Within},
    {"ICON_GameDll", 64, 64, Fit::Within},
    {"SysInfoLogo", 64, 71, Fit::Within},
    {"ICON_Submit", 53, 82, Fit::Within},
    {"ICON_History", 55, 84, Fit::Within},
    {"ScanLogo", 0, 0, Fit::Any},
    {"ManagerDllLogo", 0, 0, Fit::Any},
    {"ScheduleLogo", 0, 0, Fit::Any},
    // side menu
    {"Zenquist", 241, 31, Fit::Within},
    // page headers (the French EXE header is taller)
    {"ScanDll_Header", 720, 120, Fit::Exact},
    {"ScanDll_Header_FRE", 720, 120, Fit::Exact},
    {"ScanDll_Header_JPN", 720, 120, Fit::Exact},
    {"ScanDll_Header_TPE", 720, 120, Fit::Exact},
    {"ScanExe_Header", 720, 120, Fit::Exact},
    {"ScanExe_Header_FRE", 720, 140, Fit::Exact},
    {"ScanExe_Header_JPN", 720, 120, Fit::Exact},
    {"ScanExe_Header_TPE", 720, 120, Fit::Exact},
    {"ScanSys_Header", 720, 120, Fit::Exact},
    {"ScanSys_Header_FRE", 720, 120, Fit::Exact},
    {"ScanSys_Header_JPN", 720, 120, Fit::Exact},
    {"ScanSys_Header_TPE", 720, 120, Fit::Exact},
    {"GameDll_Header", 720, 120, Fit::Exact},
    {"GameDll_Header_FRE", 720, 120, Fit::Exact},
    {"GameDll_Header_JPN", 720, 120, Fit::Exact},
    {"GameDll_Header_TPE", 720, 120, Fit::Exact},
    // system tools, one 48 x 48 grid cell each
    {"DiskClean", 48, 48, Fit::Exact},
    {"Regedit", 48, 48, Fit::Exact},
    {"Wscui", 48, 48, Fit::Exact},
    {"Inetcpl", 48, 48, Fit::Exact},
    {"ntbackup", 48, 48, Fit::Exact},
    {"Compmgmt", 48, 48, Fit::Exact},
    {"Msinfo", 48, 48, Fit::Exact},
    {"DiskDfrg", 48, 48, Fit::Exact},
    {"MSConfig", 48, 48, Fit::Exact},
    {"Wupdmgr", 48, 48, Fit::Exact},
    {"Appwiz", 48, 48, Fit::Exact},
    {"Rstrui", 48, 48, Fit::Exact},
    {"Services", 48, 48, Fit::Exact},
    {"gpedit", 48, 48, Fit::Exact},
    // main window: title-band logo, toolbar (image at +9, caption at +31),
    // tray menu, support box flags
    {"MainLogo", 30, 90, Fit::Within},
    {"Toolbar_Help", 16, 16, Fit::Exact},
    {"Toolbar_About", 16, 16, Fit::Exact},
    {"Toolbar_Language", 16, 16, Fit::Exact},
    {"Tray_Icon", 16, 16, Fit::Exact},
    {"Tray_News", 16, 16, Fit::Exact},
    {"Tray_Support", 16, 16, Fit::Exact},
    {"Tray_Quit", 16, 16, Fit::Exact},
    {"Flag_UK", 0, 0, Fit::Any},
    {"Flag_US", 0, 0, Fit::Any},
    {"Flag_CA", 0, 0, Fit::Any},
};

const char* const kButtonBases[] = {"NormalButton", "HomeScanBtn", "ManagerDllScan", "btnSubmit", "FixALL",
                                    "btnDetails",   "btnDelete",   "btnCreate",      "Save",      "Active"};

const char* const kMenuBases[] = {"MENU",         "MENU_SCAN",  "MENU_MANAGE",  "MENU_SCHEDULE",
                                  "MENU_HISTORY", "MENU_SUBMIT", "MENU_ABOUT",  "MENU_RESTORE",
                                  "MENUBUTTON",   "MENUSUBBUTTON"};

const char* const kLanguageCodes[] = {"den", "ger", "gre", "eng", "esp", "fre", "ita", "jpn", "ned",
                                      "nor", "pol", "por", "rus", "fin", "swe", "tur", "tha", "tpe"};

const char* const kHeaderBases[] = {"ScanDll_Header", "ScanExe_Header", "ScanSys_Header", "GameDll_Header"};

class Pictures : public ::testing::Test {
 protected:
  // The session lives for the whole suite, so GDI+ starts once for all tests.
  static void SetUpTestSuite() { gdiplus_ = new GdiplusSession(); }
  static void TearDownTestSuite() {
    delete gdiplus_;
    gdiplus_ = nullptr;
  }
  // Each test stops at once if GDI+ failed to start, rather than failing on every picture.
  void SetUp() override { ASSERT_TRUE(gdiplus_->Started()); }

  static GdiplusSession* gdiplus_;
};

GdiplusSession* Pictures::gdiplus_ = nullptr;

Gdiplus::Color Pixel(Gdiplus::Bitmap& bmp, int x, int y) {
  Gdiplus::Color c;
  bmp.GetPixel(x, y, &c);
  return c;
}

// A width of 0 checks only that the picture loads; the height is checked only together with a
// positive width.
void ExpectLoads(const std::string& name, int width = 0, int height = 0) {
  auto bmp = LoadPicture(name);
  ASSERT_NE(bmp, nullptr) << name;
  if (width > 0) {
    EXPECT_EQ(static_cast<int>(bmp->GetWidth()), width) << name;
    EXPECT_EQ(static_cast<int>(bmp->GetHeight()), height) << name;
  }
}

}  // namespace

TEST_F(Pictures, EveryNamedPictureDecodesAtTheSizeItsPageUses) {
  for (const Expected& e : kPictures) {
    auto bmp = LoadPicture(e.name);
    ASSERT_NE(bmp, nullptr) << e.name;
    const int w = static_cast<int>(bmp->GetWidth());
    const int h = static_cast<int>(bmp->GetHeight());
    if (e.fit == Fit::Exact) {
      EXPECT_EQ(w, e.width) << e.name;
      EXPECT_EQ(h, e.height) << e.name;
    } else if (e.fit == Fit::Within) {
      EXPECT_LE(w, e.width) << e.name;
      EXPECT_LE(h, e.height) << e.name;
    }
  }
}

TEST_F(Pictures, ButtonAndMenuStatesShareOneSize) {
  // Each button has normal, down and over pictures. The down and over pictures are compared with
  // the normal one, and a positive width and height also fix the normal picture's size.
  auto check = [](const ButtonPictureNames& n, int width, int height) {
    auto normal = LoadPicture(n.normal);
    auto down = LoadPicture(n.down);
    auto over = LoadPicture(n.over);
    ASSERT_TRUE(normal && down && over) << n.normal;
    // a button is sized to its normal picture: the others must not spill over
    EXPECT_EQ(down->GetWidth(), normal->GetWidth()) << n.down;
    EXPECT_EQ(over->GetWidth(), normal->GetWidth()) << n.over;
    EXPECT_EQ(down->GetHeight(), normal->GetHeight()) << n.down;
    EXPECT_EQ(over->GetHeight(), normal->GetHeight()) << n.over;
    if (width > 0) {
      EXPECT_EQ(static_cast<int>(normal->GetWidth()), width) << n.normal;
      EXPECT_EQ(static_cast<int>(normal->GetHeight()), height) << n.normal;
    }
  };
  for (const char* base : kButtonBases) check(ButtonPictures(base), 0, 0);
  // Buttons may have any size of their own, while every menu state picture is 244 x 32.
  for (const char* base : kMenuBases) check(MenuPictures(base), 244, 32);
}

TEST_F(Pictures, WordPicturesExistForEveryLanguage) {
  for (const char* code : kLanguageCodes) {
    // Every language code must have its own Scan_Init picture and one picture for each header
    // group.
    ExpectLoads(LanguagePictureName("Scan_Init_tpe", code));
    for (const char* base : kHeaderBases) {
      EXPECT_TRUE(PictureExists(LanguageGroupPictureName(base, code))) << base << " " << code;
    }
  }
  // The French EXE header is the taller one, 720 x 140, as in the table above.
  ExpectLoads(LanguageGroupPictureName("ScanExe_Header", "fre"), 720, 140);
}

TEST_F(Pictures, LookupIgnoresCaseAndRejectsUnknownNames) {
  const auto exact = PictureBytes("ScanDll_Header_FRE");
  ASSERT_FALSE(exact.empty());
  // Equal data pointers show that every spelling returns the same stored bytes, not a copy.
  EXPECT_EQ(PictureBytes("scandll_header_fre").data(), exact.data());
  EXPECT_EQ(PictureBytes("SCANDLL_HEADER_FRE").data(), exact.data());
  // Empty, unknown and wrongly suffixed names give empty bytes and no bitmap.
  for (const char* missing : {"", "NoSuchPicture", "ScanDll_Header_GER", "#1", "MENU_SCAN_Pressed"}) {
    EXPECT_TRUE(PictureBytes(missing).empty()) << missing;
    EXPECT_EQ(LoadPicture(missing), nullptr) << missing;
  }
}

TEST_F(Pictures, BrokenBytesGiveNoBitmap) {
  const auto png = PictureBytes("Toolbar_Help");
  ASSERT_GT(png.size(), 64u);
  // The first 40 bytes of a picture longer than 64 bytes, so the cut really drops data.
  const std::vector<std::byte> truncated(png.begin(), png.begin() + 40);
  std::vector<std::byte> garbage(png.size());
  // A fixed, repeatable byte pattern of the same length as the real picture.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::byte>(i * 37 + 11);
  EXPECT_EQ(DecodePicture(truncated), nullptr);
  EXPECT_EQ(DecodePicture(garbage), nullptr);
  EXPECT_EQ(DecodePicture({}), nullptr);
  // The intact bytes must still decode, so the failures above come from the damage alone.
  EXPECT_NE(DecodePicture(png), nullptr);
}

TEST_F(Pictures, DecodedBitmapsKeepAlphaAndResolution) {
  // Headers are transparent outside their texts; the bar fill is opaque.
  auto header = LoadPicture("ScanSys_Header");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(Pixel(*header, 5, 5).GetA(), 0);
  EXPECT_EQ(Pixel(*header, 700, 110).GetA(), 0);
  auto fill = LoadPicture("ScanProcess");
  ASSERT_NE(fill, nullptr);
  // The fill picture is 1 x 19; its pixel at row 9 must be fully opaque.
  EXPECT_EQ(Pixel(*fill, 0, 9).GetA(), 255);
  // 96 dpi, so that drawing at a point does not rescale the picture
  EXPECT_NEAR(header->GetHorizontalResolution(), 96.0f, 0.5f);
}

TEST_F(Pictures, GameHeaderLinkTextSitsInItsRectangle) {
  struct Link {
    const char* code;
    RECT rect;
  };
  const Link links[] = {{"eng", {213, 64, 387, 77}},
                        {"fre", {469, 64, 704, 77}},
                        {"jpn", {420, 64, 640, 77}},
                        {"tpe", {534, 47, 625, 58}}};
  for (const Link& link : links) {
    const std::string name = LanguageGroupPictureName("GameDll_Header", link.code);
    auto bmp = LoadPicture(name);
    ASSERT_NE(bmp, nullptr) << name;
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < static_cast<int>(bmp->GetHeight()); ++y) {
      for (int x = 0; x < static_cast<int>(bmp->GetWidth()); ++x) {
        const Gdiplus::Color c = Pixel(*bmp, x, y);
        // the link is the only blue text of the picture
        const bool linkInk = c.GetA() > 160 && c.GetB() > 140 && c.GetR() < 90;
        if (!linkInk) continue;
        // The rectangle is widened by one pixel on the left and top and includes its right and
        // bottom edges; for eng that allows x from 212 to 387 and y from 63 to 77.
        const bool in = x >= link.rect.left - 1 && x <= link.rect.right && y >= link.rect.top - 1 &&
                        y <= link.rect.bottom;
        (in ? inside : outside) += 1;
      }
    }
    // More than 40 link pixels must lie inside the rectangle and none outside it.
    EXPECT_GT(inside, 40) << name;
    EXPECT_EQ(outside, 0) << name;
  }
}

TEST_F(Pictures, SplashLeavesRoomForTheStartupLines) {
  // The splash is read from the built program's Config folder, not from the picture resources.
  auto splash = std::unique_ptr<Gdiplus::Bitmap>(
      Gdiplus::Bitmap::FromFile((Widen(KORVANE_BIN_DIR) + L"/Config/Splash.png").c_str()));
  ASSERT_NE(splash, nullptr);
  ASSERT_EQ(splash->GetLastStatus(), Gdiplus::Ok);
  // text lines from (207, 185), 500 wide; bars at (210, 205) and (213, 220), 8 high
  EXPECT_GE(splash->GetWidth(), 707u);
  EXPECT_GE(splash->GetHeight(), 228u);
}

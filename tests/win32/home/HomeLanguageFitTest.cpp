// Every shipped language's texts of the home page fit where the page puts
// them: buttons show their whole caption and stay clear of the gauge, the
// texts drawn onto the top area fit their boxes, list headers their columns.
#include "Drawing.h"
#include "HomeFixture.h"
#include "LanguageTable.h"
#include "POKorvaneMainFrm.h"
#include "POLinkLabel.h"
#include "PoMultiLanguage.h"
#include "POPaintBox.h"
#include "ProcessObjects.h"
#include "TestAppFolder.h"
#include "TextFormat.h"
#include "VirtualTree.h"

namespace {

// Measured width and height of a text, wrapped at maxWidth when given.
SIZE Measure(const std::string& text, const TFont& font, float maxWidth = 0) {
  return MeasureText(text, font, static_cast<int>(maxWidth));
}

}  // namespace

TEST_F(HomeTest, EveryLanguageFitsItsControls) {
  for (int i = 0; i < kLanguageCount; ++i) {
    const std::string code = LanguageCode(i);
    const std::string text = ReadTestFile(KORVANE_SOURCE_DIR "/resources/dist/Languages/" + code + ".ini");
    ASSERT_FALSE(text.empty()) << code;
    ASSERT_TRUE(WriteTestFile(app_.Dir() / ("Languages\\" + code + ".ini"), Utf16LeWithBom(text)));
  }
  TFormHome& page = ShowPage();
  // The size the main window gives its pages.
  host_->SetBounds(0, 0, TPOSearchDllMainFrm::kClientWidth - TPOSearchDllMainFrm::kMenuWidth - 16,
                   TPOSearchDllMainFrm::kClientHeight - TPOSearchDllMainFrm::kTopBand -
                       TPOSearchDllMainFrm::kBottomBand - 16);
  ASSERT_EQ(page.ClientWidth(), host_->ClientWidth()) << "the page follows its host";
  const int gaugeLeft = page.ScoreBox().Left();
  for (int i = 0; i < kLanguageCount; ++i) {
    MultiLanguage().SetLanguageItemIndex(i);
    const std::string code = LanguageCode(i);
    const THomeContentInfo& t = page.HomeContentInfo();
    ASSERT_FALSE(t.pBtnFixErrorsCaption.empty()) << code;

    for (TPNGButton* button : {&page.StartScanButton(), &page.StopButton(), &page.ReScanButton(),
                               &page.FixErrorsButton(), &page.CancelFixButton()}) {
      EXPECT_LE(Measure(button->Caption(), button->Font()).cx + 8, button->Width())
          << code << ": " << button->Name() << " \"" << button->Caption() << "\"";
      EXPECT_LE(button->Left() + button->Width(), gaugeLeft - 5) << code << ": " << button->Name();
    }
    EXPECT_LE(page.ReportLink().Left() + page.ReportLink().Width(), gaugeLeft - 5) << code;

    const Gdiplus::RectF description = page.DescriptionBox();
    EXPECT_LE(Measure(t.pBtnStartScanDescription, page.DescriptionFont(), description.Width).cy,
              description.Height + 1)
        << code << ": pBtnStartScanDescription";
    const Gdiplus::RectF outcome = page.OutcomeLineBox();
    EXPECT_LE(Measure(t.ScanNotPossible, page.NoticeFont(), outcome.Width).cy, outcome.Height + 1)
        << code << ": ScanNotPossible";
    EXPECT_LE(Measure(FormatText(t.FixResult, {"9999", "9999"}), page.OutcomeFont(false)).cx, outcome.Width)
        << code << ": FixResult";

    // The captions of the label group leave room for their values.
    TFont caption = page.DescriptionFont();
    caption.Size = 10;
    caption.Bold = true;
    for (const std::string* label : {&t.PoLabel1Caption, &t.PoLabel3Caption, &t.PoLabel9Caption})
      EXPECT_LE(45 + Measure(*label, caption).cx + 6 + 80, gaugeLeft - 10) << code << ": \"" << *label << "\"";

    // List headers and the status texts of a row in their columns.
    TPOVirtualTree& list = page.ErrorList();
    for (int c = 1; c <= 5; ++c)
      EXPECT_LE(Measure(list.Columns()[c].Text, list.HeaderFont()).cx + 8, list.Columns()[c].Width)
          << code << ": header " << c << " \"" << list.Columns()[c].Text << "\"";
    TFont groupCaption = page.DescriptionFont();
    groupCaption.Bold = true;
    for (TFileType kind : {ftDll, ftDrv, ftFon, ftExe, ftSys})
      EXPECT_LE(44 + Measure(KindCaption(t, kind), groupCaption).cx, list.ClientWidth() / 2)
          << code << ": group caption " << KindCaption(t, kind);
    TFont cell = page.DescriptionFont();
    // The columns side by side within the list; the folder column (which
    // takes what is left) holds a driver's folder.
    const TColumnLayout columns = TColumnLayout::Compute(list.Columns(), list.ClientWidth(), 4);
    EXPECT_LE(columns.TotalWidth, list.ClientWidth()) << code;
    EXPECT_LE(Measure("System32\\drivers\\", cell).cx + 8, columns.Widths[4]) << code << ": folder";
    EXPECT_LE(Measure(t.FixFailed, cell).cx + 8, list.Columns()[5].Width) << code << ": FixFailed";
    EXPECT_LE(Measure(t.Fixing + "100%", cell).cx + 8, list.Columns()[5].Width) << code << ": Fixing";
  }
}

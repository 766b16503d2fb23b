#include "AboutFrm.h"

#include "AppPaths.h"
#include "CommFuncLibs.h"
#include "Config.h"
#include "Drawing.h"
#include "FileVersionInfo.h"
#include "POLabel.h"
#include "POLinkLabel.h"
#include "POPaintBox.h"
#include "POPanel.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "StringConv.h"
#include "TextUtils.h"

namespace {

constexpr int kHeaderHeight = 120;
constexpr int kSplitterHeight = 5;
constexpr int kMargin = 15;
constexpr int kCaptionColumn = 130;  // values start here, inside the panel
// Colour of the splitter, the body background and the card's frame.
constexpr TColor kBand = 0xC0C8DB;

std::string RunningProgramVersion() { return GetFileVersionText(ApplicationExeName()); }

// Every "%s" receives the same value; FormatText instead uses one argument per place.
std::string Fill(const std::string& format, const std::string& value) { return ReplaceAll(format, "%s", value); }

}  // namespace

void TFormAbout::FormCreate() {
  TFormBase::FormCreate();
  // The configuration is read only when the process objects exist. Otherwise the name falls back
  // below, and the maker and the links stay empty.
  if (ProcessObjectsExist()) {
    FAppName = AppCongfig().AppName();
    FCompany = AppCongfig().CompanyName();
  }
  if (FAppName.empty()) FAppName = "Korvane";
  FVersionText = RunningProgramVersion();
  FMark = LoadSharedPicture("AppMark");

  pnlHeader = Make<TPOPanel>();
  pnlHeader->SetHeight(kHeaderHeight);
  pnlHeader->SetAlign(alTop);
  pbHeader = pnlHeader->Make<TPOPaintBox>();
  pbHeader->SetAlign(alClient);
  pbHeader->OnPaint = [this](TWindow&, Gdiplus::Graphics& g) { PaintHeader(g); };
  pnlSplitter = Make<TPOPanel>();
  pnlSplitter->SetHeight(kSplitterHeight);
  pnlSplitter->SetAlign(alTop);
  pnlBody = Make<TPOPanel>();
  pnlBody->SetAlign(alClient);
  pbBody = pnlBody->Make<TPOPaintBox>();
  pbBody->SetAlign(alClient);
  pbBody->OnPaint = [this](TWindow&, Gdiplus::Graphics& g) { PaintBody(g); };

  // The texts lie on the paint box, so they show its white panel through.
  lblTitle = pbBody->Make<TPOLabel>();
  lblDescription = pbBody->Make<TPOLabel>();
  lblDescription->SetWordWrap(true);
  // ApplyLanguage fills FRows by index, so these six rows must stay in this order.
  AddRow(false);  // version
  AddRow(false);  // maker
  AddRow(true);   // web site
  AddRow(true);   // support
  AddRow(true);   // help
  AddRow(true);   // news
  lblCopyright = pbBody->Make<TPOLabel>();

  // Texts and visibility come first, fonts next, and layout last, because layout depends on the
  // label sizes both of them set.
  if (ProcessObjectsExist()) ApplyLanguage(MultiLanguage());
  InitStyle();
  AdjustLayout();
}

TFormAbout::TDetailRow& TFormAbout::AddRow(bool link) {
  TDetailRow row;
  row.Caption = pbBody->Make<TPOLabel>();
  if (link) {
    row.Link = pbBody->Make<TPOLinkLabel>();
    const size_t index = FRows.size();
    // The lambda captures the index rather than the row because later push_back calls can move the
    // vector. The target is read at click time, so SetRow can change it afterwards.
    row.Link->OnClick = [this, index](TWindow&) {
      if (!FRows[index].Target.empty()) ShellOpen(FRows[index].Target);
    };
  } else {
    row.Value = pbBody->Make<TPOLabel>();
  }
  FRows.push_back(row);
  // The returned reference is valid only until the next AddRow call.
  return FRows.back();
}

void TFormAbout::SetRow(TDetailRow& row, const std::string& caption, const std::string& value,
                        const std::string& target) {
  // A row without a value takes no room: a link the configuration lacks is not shown.
  const bool shown = !value.empty();
  // The colon is added here, so the language texts carry none.
  row.Caption->SetCaption(caption.empty() ? "" : caption + ":");
  row.Caption->SetVisible(shown);
  row.Target = target;
  TWindow* valueLabel = row.Link ? static_cast<TWindow*>(row.Link) : row.Value;
  valueLabel->SetCaption(value);
  valueLabel->SetVisible(shown);
}

void TFormAbout::ApplyLanguage(TPOMultiLanguage& Sender) {
  TAboutInfo& t = FAboutInfo;
  const char* s = StaticClassName;
  t.Title = Sender.LanguageItems(s, "Title");
  t.Description = Sender.LanguageItems(s, "Description");
  t.Version = Sender.LanguageItems(s, "Version");
  t.Maker = Sender.LanguageItems(s, "Maker");
  t.WebSite = Sender.LanguageItems(s, "WebSite");
  t.Support = Sender.LanguageItems(s, "Support");
  t.Help = Sender.LanguageItems(s, "Help");
  t.News = Sender.LanguageItems(s, "News");
  t.Copyright = Sender.LanguageItems(s, "Copyright");
  // The texts are stored even before the controls exist, because PaintHeader uses the Version
  // text.
  if (!lblTitle) return;  // before the controls exist

  std::string website, support, supportText, help, news;
  if (ProcessObjectsExist()) {
    const TAppCongfig& config = AppCongfig();
    website = config.WebSite();
    support = config.supportlink();
    supportText = config.supporttext();
    help = config.HelpLink();
    news = config.NewsLink();
  }
  lblTitle->SetCaption(Fill(t.Title, FAppName));
  lblDescription->SetCaption(Fill(t.Description, FAppName));
  SetRow(FRows[0], t.Version, FVersionText, "");
  SetRow(FRows[1], t.Maker, FCompany, "");
  SetRow(FRows[2], t.WebSite, website, website);
  // The support row shows its text when one is set but always opens the link. Without a link the
  // row is hidden, whatever the text.
  SetRow(FRows[3], t.Support, support.empty() ? "" : (supportText.empty() ? support : supportText), support);
  SetRow(FRows[4], t.Help, help, help);
  SetRow(FRows[5], t.News, news, news);
  lblCopyright->SetCaption(FCompany.empty() ? "" : Fill(t.Copyright, FCompany));
  AdjustLayout();
  Invalidate();
}

void TFormAbout::InitStyle() {
  if (!pnlHeader) return;
  pnlHeader->SetColor(clWhite);
  pnlSplitter->SetColor(kBand);
  pnlBody->SetColor(kBand);
  lblTitle->SetFont(PageFont(14, true, 0x23406B));
  const TFont body = PageFont(10);
  lblDescription->SetFont(body);
  for (TDetailRow& row : FRows) {
    row.Caption->SetFont(body.WithBold(true));
    if (row.Value) row.Value->SetFont(body);
    if (row.Link) {
      TFont link = row.Link->Font();
      // Only the size changes; the rest of the link label's own font is kept.
      link.Size = 10;
      row.Link->SetFont(link);
    }
  }
  lblCopyright->SetFont(PageFont(8, false, 0x5E6878));
}

void TFormAbout::AdjustLayout() {
  if (!pbBody) return;
  const int w = pbBody->Width();
  const int left = kMargin * 2;
  int y = kMargin * 2;
  lblTitle->SetLeft(left);
  lblTitle->SetTop(y);
  y += lblTitle->Height() + 10;
  lblDescription->SetBounds(left, y, std::max(w - 4 * kMargin, 100), 0);  // as high as its lines
  y = lblDescription->Top() + lblDescription->Height() + 18;
  for (TDetailRow& row : FRows) {
    // Hidden rows take no vertical room, and the rows below move up.
    if (!row.Caption->Visible()) continue;
    row.Caption->SetLeft(left);
    row.Caption->SetTop(y);
    TWindow* value = row.Link ? static_cast<TWindow*>(row.Link) : row.Value;
    value->SetLeft(left + kCaptionColumn);
    value->SetTop(y);
    y += std::max(row.Caption->Height(), value->Height()) + 8;
  }
  lblCopyright->SetLeft(left);
  lblCopyright->SetTop(std::max(y + 10, pbBody->Height() - kMargin * 2 - lblCopyright->Height()));
  pbHeader->Invalidate();
  pbBody->Invalidate();
}

void TFormAbout::PaintHeader(Gdiplus::Graphics& canvas) {
  const int w = pbHeader->Width();
  const int h = pbHeader->Height();
  FillVerticalGradient(canvas, ToRectF(0, 0, w, h), 0xFFFFFF, 0xDCE8F7);
  // A configured about picture replaces the whole header: it is drawn at the left edge, vertically
  // centred, with nothing drawn over it.
  Gdiplus::Bitmap* about = ProcessObjectsExist() ? AppCongfig().AboutImage() : nullptr;
  if (about) {
    DrawPicture(canvas, about, 0, (h - static_cast<int>(about->GetHeight())) / 2);
    return;
  }
  // Without the configured picture: the program's mark and its name.
  if (FMark) DrawPicture(canvas, FMark.get(), 20, (h - static_cast<int>(FMark->GetHeight())) / 2);
  // Sizes are scaled by 72/96, so 19 becomes 14.25.
  DrawTextAt(canvas, FAppName, PageFont(19 * 72.0f / 96, true, 0x23406B), 80, 34);
  if (!FVersionText.empty()) {
    const TFont small = PageFont(13 * 72.0f / 96);
    DrawTextAt(canvas, FAboutInfo.Version + " " + FVersionText, small, 80, 64);
  }
}

void TFormAbout::PaintBody(Gdiplus::Graphics& canvas) {
  const int w = pbBody->Width();
  const int h = pbBody->Height();
  // The card leaves a strip of band colour kMargin wide around it; the labels stay inside the card
  // because AdjustLayout uses doubled margins.
  FillRoundRect(canvas, ToRectF(kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin), 5, clWhite);
  FrameRoundRect(canvas, ToRectF(kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin), 5, kBand);
}

/*
 * Gives a borderless popup window a frame that it paints itself. The frame comes either from the
 * pictures and values of a skin folder or, when loading fails, from a plain gradient. LoadSkin
 * reads the config and the nine pictures, then derives the metrics and the transparency masks from
 * the picture sizes. FSkinLoaded then chooses, everywhere, between the skin path and the plain
 * one: client-area size, hit testing, window shape and painting. Relayout recalculates the frame,
 * reshapes the window and repaints it. HandleMessage turns non-client messages into hit codes and
 * tracks the caption buttons itself through FHot, FPressed and FPressedInside, with mouse capture
 * and a polling timer.
 */
#include "POSkinFrm.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AppPaths.h"
#include "CommFuncLibs.h"
#include "Drawing.h"
#include "EditionName.h"
#include "GdiObjects.h"
#include "Picture.h"
#include "StringConv.h"
#include "UniqueHandle.h"

namespace {

// Id of the only timer. SetHotButton starts it, and WM_TIMER checks every 500 ms whether the
// pointer is still over the hot button.
constexpr UINT_PTR kHotTimer = 1;
constexpr UINT kHotTimerMs = 500;

// Frame of a caption button picture for a state.
enum TButtonFrame { bfNormal = 0, bfHot = 1, bfPressed = 2, bfDisabled = 3, bfInactive = 4, bfInactiveHot = 5 };

// The frame a window without skin gets: the sizes of the shipped skin.
TSkinConfig PlainConfig() {
  // Used by Frame and PaintCaptionText whenever no skin is loaded. The button offsets step by the
  // PlainMetrics widths: close 6 + 44 = 50, and maximise 51 + 26 = 77.
  TSkinConfig c;
  c.CaptionActiveColor = 0xFFFFFF;
  c.CaptionDeActiveColor = 0xE6E1D8;
  c.TextColor = 0x454444;
  c.FFormColor = 0xFFFFFF;
  c.CaptionFont = "Tahoma";
  c.CaptionFontSize = 9;
  c.IconLeft = 8;
  c.IconTop = 7;
  c.CaptionTextLeft = 30;
  c.CaptionTop = 6;
  c.CloseBtnRight = 6;
  c.MaxAndRestoreBtnRight = 51;
  c.MinBtnRight = 77;
  return c;
}

TSkinMetrics PlainMetrics() {
  TSkinMetrics m;
  // Plain frame of 4-pixel borders and a 30-pixel caption. WM_NCCALCSIZE, PaintPlainFrame and
  // Frame all use it, so a 400×300 window gets a 392×266 client area.
  m.LeftWidth = m.RightWidth = m.BottomHeight = 4;
  m.CaptionHeight = 30;
  m.Min = m.Max = {26, 20};
  m.Close = {44, 20};
  return m;
}

TPictureSize SizeOf(Gdiplus::Bitmap* b) {
  // A missing bitmap yields a default-constructed size instead of being dereferenced.
  return b ? TPictureSize{static_cast<int>(b->GetWidth()), static_cast<int>(b->GetHeight())} : TPictureSize{};
}

// Pixels of the first `rows` rows that have the transparent colour.
TPixelMask MaskOf(Gdiplus::Bitmap& b, int rows, std::uint32_t transparentColorRef) {
  // The mask is row-major, with index y * Width + x. Height is capped at the bitmap's height, so
  // asking for 30 rows of a 20-pixel-high picture reads only 20. Only RGB is compared; alpha is
  // ignored.
  TPixelMask m;
  m.Width = static_cast<int>(b.GetWidth());
  m.Height = std::min(rows, static_cast<int>(b.GetHeight()));
  m.Cut.assign(static_cast<size_t>(m.Width) * m.Height, false);
  const TColor key = FromColorRef(transparentColorRef);
  for (int y = 0; y < m.Height; ++y)
    for (int x = 0; x < m.Width; ++x) {
      Gdiplus::Color c;
      b.GetPixel(x, y, &c);
      m.Cut[static_cast<size_t>(y) * m.Width + x] = RgbColor(c.GetR(), c.GetG(), c.GetB()) == key;
    }
  return m;
}

// Mixes every pixel but the transparent ones half-way towards `tint`, keeping its lightness.
void Tint(Gdiplus::Bitmap& target, Gdiplus::Bitmap& source, TColor tint, std::uint32_t transparentColorRef) {
  // Lightness uses the 0.30/0.59/0.11 weights, giving 0..1. The factor light * 1.25 saturates at 1
  // for pixels of lightness 0.8 and above. Key-coloured pixels are skipped, so they keep whatever
  // the target already holds (a clone of the source). The source alpha is written back unchanged.
  const TColor key = FromColorRef(transparentColorRef);
  const int w = static_cast<int>(source.GetWidth());
  const int h = static_cast<int>(source.GetHeight());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Gdiplus::Color c;
      source.GetPixel(x, y, &c);
      const TColor rgb = RgbColor(c.GetR(), c.GetG(), c.GetB());
      if (rgb == key) continue;
      const float light = (0.30f * c.GetR() + 0.59f * c.GetG() + 0.11f * c.GetB()) / 255.0f;
      const TColor shaded = BlendColor(0x000000, tint, std::min(1.0f, light * 1.25f));
      const TColor out = BlendColor(rgb, shaded, 0.5f);
      target.SetPixel(x, y, Gdiplus::Color(c.GetA(), static_cast<BYTE>(RedOf(out)), static_cast<BYTE>(GreenOf(out)),
                                           static_cast<BYTE>(BlueOf(out))));
    }
}

// A button rectangle that the layout left empty or inverted is not painted by either painter.
bool HasArea(const TLayoutRect& r) { return r.Right > r.Left && r.Bottom > r.Top; }

}  // namespace

// The skin's pictures as read, and the copies that are drawn (tinted by ChangeUIColor).
struct TPOSkinForm::TPictures {
  // Indices must stay in the same order as the enum below and the files array in LoadSkin.
  // operator[] prefers the tinted copy and falls back to the original picture.
  static constexpr int kCount = 9;
  std::array<std::unique_ptr<Gdiplus::Bitmap>, kCount> Original;
  std::array<std::unique_ptr<Gdiplus::Bitmap>, kCount> Shown;
  enum { Icon, Left, Caption, Right, Bottom, Min, Restore, Max, Close };
  Gdiplus::Bitmap* operator[](int i) const { return Shown[i] ? Shown[i].get() : Original[i].get(); }
};

// The skin is loaded before any window handle exists, so Relayout and UpdateShape return early
// here; CreateWnd applies the layout once the window is made.
TPOSkinForm::TPOSkinForm() : FPictures(std::make_unique<TPictures>()) {
  FFormCaptionFont = DialogFont(9);
  SetFont(DialogFont(8));
  const TEditionInputs v = QueryEditionInputs();
  FOSVersion = OSVersionFrom(v.PlatformId, v.Major, v.Minor, v.ProductType);
  SetSize(400, 300);
  LoadSkin();
}

TPOSkinForm::~TPOSkinForm() { DestroyHandle(); }

void TPOSkinForm::CreateParams(TCreateParams& params) {
  TWindow::CreateParams(params);
  // Plain WS_POPUP has no system caption or border, so the whole frame is ours. WS_THICKFRAME and
  // WS_MAXIMIZEBOX follow the resize and maximise options.
  params.Style = WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX;
  if (FCanResizeWindow) params.Style |= WS_THICKFRAME;
  if (FCanFullWindow) params.Style |= WS_MAXIMIZEBOX;
  params.ExStyle |= WS_EX_CONTROLPARENT;
}

void TPOSkinForm::CreateWnd() {
  // The form's font (colour, style), with the skin's caption face and size.
  FFormCaptionFont = Font();
  // Runs after FFormCaptionFont was reset from Font(), so the skin's face and size are laid over
  // the form font's colour and style.
  ApplySkinCaptionFont();
  Relayout();
}

void TPOSkinForm::ApplySkinCaptionFont() {
  // Nothing changes for an unloaded skin. An empty face name or a size of zero or less keeps the
  // form font's value.
  if (!FSkinLoaded) return;
  if (!FConfig.CaptionFont.empty()) FFormCaptionFont.Name = FConfig.CaptionFont;
  if (FConfig.CaptionFontSize > 0) FFormCaptionFont.Size = static_cast<float>(FConfig.CaptionFontSize);
}

void TPOSkinForm::LoadSkin() {
  // Everything from an earlier skin is dropped first, so a failed reload never draws old pictures
  // or masks. FConfig, however, may keep partly parsed values.
  FSkinLoaded = false;
  FSkinFailure.clear();
  FPictures = std::make_unique<TPictures>();
  FCaptionMask = {};
  FBottomMask = {};
  try {
    // For the skin name "Vista" the file is ApplicationFolder() + "Skins\Vista\SkinConfig.XML".
    const std::string folder = ApplicationFolder() + "Skins\\" + FSkinName + "\\";
    std::ifstream in(std::filesystem::path(Widen(folder + "SkinConfig.XML")), std::ios::binary);
    if (!in) throw std::runtime_error("no skin file in " + folder);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // System colours handed to ParseSkinConfig as defaults.
    TSkinColorDefaults defaults;
    defaults.CaptionActive = GetSysColor(COLOR_CAPTIONTEXT);
    defaults.CaptionInactive = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    defaults.WindowText = GetSysColor(COLOR_WINDOWTEXT);
    defaults.ButtonFace = GetSysColor(COLOR_BTNFACE);
    std::string failure;
    const bool complete = ParseSkinConfig(xml, defaults, FConfig, failure);
    // The colours are read before any value that can stop the loading.
    SetColor(FromColorRef(FConfig.FFormColor));
    TFont font = Font();
    font.Color = FromColorRef(FConfig.TextColor);
    SetFont(font);
    if (!complete) throw std::runtime_error("skin value " + failure);
    const std::string* files[] = {&FConfig.BmpIcon, &FConfig.BmpLeft, &FConfig.BmpCaption,
                                  &FConfig.BmpRight, &FConfig.BmpBottom, &FConfig.BmpMin,
                                  &FConfig.BmpRestore, &FConfig.BmpMax, &FConfig.BmpClose};
    // All nine pictures must load. The first one that fails stops the loading and names its file
    // in FSkinFailure.
    for (int i = 0; i < TPictures::kCount; ++i) {
      FPictures->Original[i] = LoadPictureFile(folder + *files[i]);
      if (!FPictures->Original[i]) throw std::runtime_error("skin picture " + *files[i]);
    }
    const TPictures& p = *FPictures;
    // The metrics come from the picture sizes. Shown is empty after the reset above, so p[]
    // returns the originals.
    FMetrics = TSkinMetrics::Derive(SizeOf(p[TPictures::Left]), SizeOf(p[TPictures::Caption]),
                                    SizeOf(p[TPictures::Right]), SizeOf(p[TPictures::Bottom]),
                                    SizeOf(p[TPictures::Min]), SizeOf(p[TPictures::Max]),
                                    SizeOf(p[TPictures::Close]));
    // Only the first CaptionHeight and BottomHeight rows are masked. Those are the active-frame
    // rows that PaintSkinFrame draws when active.
    FCaptionMask = MaskOf(*p[TPictures::Caption], FMetrics.CaptionHeight, FConfig.TransparentColor);
    FBottomMask = MaskOf(*p[TPictures::Bottom], FMetrics.BottomHeight, FConfig.TransparentColor);
    // Set only after every value, picture and mask was read. ApplySkinCaptionFont depends on it
    // being true.
    FSkinLoaded = true;
    ApplySkinCaptionFont();
  } catch (const std::exception& e) {
    // What was read stays; the frame is drawn plain.
    FSkinFailure = e.what();
  }
}

void TPOSkinForm::SetSkinName(const std::string& name) {
  // Relayout after the reload applies the new metrics and shape to an existing window; without a
  // handle it does nothing.
  FSkinName = name;
  LoadSkin();
  Relayout();
}

void TPOSkinForm::SetCustomCaption(const std::string& caption) {
  FCustomCaption = caption;
  Relayout();
}

void TPOSkinForm::SetCanResizeWindow(bool value) {
  FCanResizeWindow = value;
  // The live style is changed as well, and Relayout's SWP_FRAMECHANGED makes the system take the
  // new style into account.
  if (Handle()) {
    LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    style = value ? (style | WS_THICKFRAME) : (style & ~static_cast<LONG_PTR>(WS_THICKFRAME));
    SetWindowLongPtrW(Handle(), GWL_STYLE, style);
  }
  Relayout();
}

void TPOSkinForm::SetCanFullWindow(bool value) {
  FCanFullWindow = value;
  Relayout();
}

void TPOSkinForm::SetShowMinButton(bool value) {
  FShowMinButton = value;
  Relayout();
}

void TPOSkinForm::SetShowCaption(bool value) {
  FShowCaption = value;
  Relayout();
}

void TPOSkinForm::SetShowIcon(bool value) {
  FShowIcon = value;
  Relayout();
}

void TPOSkinForm::Relayout() {
  // SWP_FRAMECHANGED sends WM_NCCALCSIZE, so the client area follows the current metrics before
  // the window is reshaped and repainted.
  if (!Handle()) return;
  // The client area follows the frame's sizes.
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateShape();
  PaintNonClient();
  Invalidate();
}

void TPOSkinForm::UpdateShape() {
  if (!Handle()) return;
  RECT wr;
  GetWindowRect(Handle(), &wr);
  const int w = wr.right - wr.left;
  const int h = wr.bottom - wr.top;
  // A null region removes any cut shape, so a maximised or unskinned window stays a full
  // rectangle.
  if (!FSkinLoaded || IsZoomed(Handle())) {
    SetWindowRgn(Handle(), nullptr, TRUE);
    return;
  }
  HRGN region = CreateRectRgn(0, 0, w, h);
  for (const TLayoutRect& run : SkinCutouts(FConfig, FCaptionMask, FBottomMask, w, h)) {
    // Each cutout rectangle is freed by TGdiObject after being subtracted.
    const TGdiObject<HRGN> cut(CreateRectRgn(run.Left, run.Top, run.Right, run.Bottom));
    CombineRgn(region, region, cut.get(), RGN_DIFF);
  }
  // The region is not deleted here.
  SetWindowRgn(Handle(), region, TRUE);  // the system owns the region now
}

TSkinButtons TPOSkinForm::Buttons() const {
  // Close is always offered, minimise only with FShowMinButton, and maximise only with
  // FCanFullWindow.
  TSkinButtons b;
  b.Min = FShowMinButton;
  b.Max = FCanFullWindow;
  b.Close = true;
  return b;
}

TSkinFrame TPOSkinForm::Frame() const {
  // Before the window exists, Width() and Height() stand in for the window rectangle's size.
  RECT wr{0, 0, Width(), Height()};
  if (Handle()) GetWindowRect(Handle(), &wr);
  const TSkinConfig& c = FSkinLoaded ? FConfig : PlainConfig();
  const TSkinMetrics m = FSkinLoaded ? FMetrics : PlainMetrics();
  return TSkinFrame::Compute(c, m, wr.right - wr.left, wr.bottom - wr.top, Buttons());
}

TSkinHit TPOSkinForm::FrameHitTest(int x, int y) const {
  RECT wr{0, 0, Width(), Height()};
  if (Handle()) GetWindowRect(Handle(), &wr);
  // A maximised window reports no resize edges even when resizing is allowed.
  const bool resizable = FCanResizeWindow && !(Handle() && IsZoomed(Handle()));
  return Frame().HitTest(x, y, wr.right - wr.left, wr.bottom - wr.top, resizable);
}

TPOSkinForm::TButton TPOSkinForm::ButtonAt(int x, int y) const {
  switch (FrameHitTest(x, y)) {
    case TSkinHit::MinButton: return btnMin;
    case TSkinHit::MaxButton: return btnMax;
    case TSkinHit::CloseButton: return btnClose;
    default: return btnNone;
  }
}

void TPOSkinForm::ButtonAction(TButton button) {
  switch (button) {
    case btnClose:
      CloseWindow();
      break;
    case btnMin:
      ShowWindow(Handle(), SW_MINIMIZE);
      break;
    case btnMax:
      // FCanFullWindow is checked again because the caption double click also lands here. Maximise
      // toggles between restore and maximise.
      if (FCanFullWindow) ShowWindow(Handle(), IsZoomed(Handle()) ? SW_RESTORE : SW_MAXIMIZE);
      break;
    case btnNone:
      break;
  }
}

void TPOSkinForm::CloseWindow() { PostMessageW(Handle(), WM_CLOSE, 0, 0); }

void TPOSkinForm::SetHotButton(TButton button) {
  // Repaints only on a change. SetTimer with the same id restarts the one polling timer rather
  // than adding another.
  if (button == FHot) return;
  FHot = button;
  if (FHot != btnNone) SetTimer(Handle(), kHotTimer, kHotTimerMs, nullptr);
  PaintNonClient();
}

void TPOSkinForm::ChangeUIColor(TColor color) {
  // The blend starts from the skin's own form colour, not the current colour, so repeated calls do
  // not accumulate.
  if (FConfig.AllowChangeFormColor) SetColor(BlendColor(FromColorRef(FConfig.FFormColor), color, 0.5f));
  if (FConfig.AllowChangeSkinColor && FSkinLoaded) {
    for (int i = 0; i < TPictures::kCount; ++i) {
      Gdiplus::Bitmap& original = *FPictures->Original[i];
      // Each call retints a fresh 32-bit ARGB clone of the original, so colours never drift across
      // calls and SetPixel can write alpha.
      FPictures->Shown[i].reset(original.Clone(0, 0, static_cast<INT>(original.GetWidth()),
                                               static_cast<INT>(original.GetHeight()), PixelFormat32bppARGB));
      Tint(*FPictures->Shown[i], original, color, FConfig.TransparentColor);
    }
    PaintNonClient();
  }
  Invalidate();
}

// --- painting -------------------------------------------------------------------------

void TPOSkinForm::PaintCaptionText(Gdiplus::Graphics& canvas, const TSkinFrame& frame) {
  if (!FShowCaption) return;
  // A non-empty custom caption replaces the window text.
  const std::string& text = FCustomCaption.empty() ? Caption() : FCustomCaption;
  const TSkinConfig& c = FSkinLoaded ? FConfig : PlainConfig();
  TFont font = FFormCaptionFont;
  font.Color = FromColorRef(FActive ? c.CaptionActiveColor : c.CaptionDeActiveColor);
  const TLayoutRect& r = frame.CaptionText;
  // Without the icon, the text moves left to IconLeft and takes the icon's place. With Ellipsis,
  // it is cut at the caption rectangle's right edge.
  const int left = FShowIcon ? r.Left : c.IconLeft;
  TTextFormat format;
  format.Vert = TVertAlign::Center;
  format.Ellipsis = true;
  DrawText(canvas, text, font, ToRectF(left, r.Top, r.Right - left, r.Bottom - r.Top), format);
}

void TPOSkinForm::PaintPlainFrame(Gdiplus::Graphics& canvas, int w, int h) {
  const TSkinMetrics m = PlainMetrics();
  const TSkinConfig c = PlainConfig();
  // The caption is a vertical gradient, and the borders use its bottom colour; both have an active
  // and an inactive pair.
  const TColor top = FActive ? 0x2F6DB5 : 0x8C96A5;
  const TColor bottom = FActive ? 0x23406B : 0x5E6878;
  FillVerticalGradient(canvas, ToRectF(0, 0, w, m.CaptionHeight), top, bottom);
  FillRect(canvas, ToRectF(0, m.CaptionHeight, m.LeftWidth, h - m.CaptionHeight), bottom);
  FillRect(canvas, ToRectF(w - m.RightWidth, m.CaptionHeight, m.RightWidth, h - m.CaptionHeight), bottom);
  FillRect(canvas, ToRectF(0, h - m.BottomHeight, w, m.BottomHeight), bottom);
  const TSkinFrame frame = Frame();
  if (FShowIcon) {
    // The program mark is loaded once on first use and then kept in FPlainIcon.
    if (!FPlainIcon) FPlainIcon = LoadSharedPicture("AppMark");
    if (FPlainIcon) DrawPictureStretched(canvas, FPlainIcon.get(), ToRectF(c.IconLeft, c.IconTop, 16, 16));
  }
  PaintCaptionText(canvas, frame);
  auto button = [&](const TLayoutRect& r, TButton which, TColor hotFill) {
    if (!HasArea(r)) return;
    const bool pressed = FPressed == which && FPressedInside;
    // A button pressed and then left by the pointer keeps the hot look rather than the pressed
    // one, signalling that releasing now cancels.
    const bool hot = FHot == which || (FPressed == which && !FPressedInside);
    if (pressed || hot)
      FillRoundRect(canvas, ToRectF(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), 3.0f,
                    pressed ? BlendColor(hotFill, 0x000000, 0.25f) : hotFill);
    Gdiplus::Pen pen(GdipColor(0xFFFFFF), 1.6f);
    const float cx = (r.Left + r.Right) / 2.0f;
    const float cy = (r.Top + r.Bottom) / 2.0f;
    if (which == btnClose) {
      canvas.DrawLine(&pen, cx - 4.5f, cy - 4.5f, cx + 4.5f, cy + 4.5f);
      canvas.DrawLine(&pen, cx + 4.5f, cy - 4.5f, cx - 4.5f, cy + 4.5f);
    } else if (which == btnMin) {
      FillRect(canvas, Gdiplus::RectF(cx - 5.0f, std::floor(cy + 3.0f), 10.0f, 2.0f), 0xFFFFFF);
    } else {
      // The maximise glyph is a framed rectangle in both the maximised and normal states. Floor
      // snaps the strokes to whole pixels.
      FrameRoundRect(canvas, Gdiplus::RectF(std::floor(cx - 5.0f), std::floor(cy - 4.0f), 10.0f, 9.0f), 0, 0xFFFFFF, 1.5f);
    }
  };
  button(frame.CloseButton, btnClose, 0xD23B2E);
  button(frame.MaxButton, btnMax, 0x5B9BE0);
  button(frame.MinButton, btnMin, 0x5B9BE0);
}

void TPOSkinForm::PaintSkinFrame(Gdiplus::Graphics& canvas, int w, int h) {
  const TPictures& p = *FPictures;
  const TSkinMetrics& m = FMetrics;
  const TSkinConfig& c = FConfig;
  Gdiplus::ImageAttributes attrs;
  // The colour key hides transparent-coloured pixels. The flip wrap mode keeps stretched edges
  // from blending with the far side.
  attrs.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
  const TColor key = FromColorRef(c.TransparentColor);
  attrs.SetColorKey(GdipColor(key), GdipColor(key));
  const Gdiplus::InterpolationMode oldMode = canvas.GetInterpolationMode();
  // Nearest neighbour keeps stretched slices hard-edged; the old mode is restored before the
  // caption text is drawn.
  canvas.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
  auto blit = [&](Gdiplus::Bitmap* b, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    canvas.DrawImage(b, Gdiplus::Rect(dx, dy, dw, dh), sx, sy, sw, sh, Gdiplus::UnitPixel, &attrs);
  };
  // Horizontal bars: fixed ends, stretched middle; the inactive frame lies below the active one.
  auto bar = [&](Gdiplus::Bitmap* b, int frameHeight, int leftWidth, int rightWidth, int top) {
    const int pw = static_cast<int>(b->GetWidth());
    // With a 30-pixel caption, the active frame is source rows 0–29 and the inactive one starts at
    // row 30.
    const int sy = FActive ? 0 : frameHeight;
    blit(b, 0, top, leftWidth, frameHeight, 0, sy, leftWidth, frameHeight);
    // Only the middle slice stretches: pw − left − right source columns fill w − left − right
    // window columns.
    blit(b, leftWidth, top, w - leftWidth - rightWidth, frameHeight, leftWidth, sy, pw - leftWidth - rightWidth,
         frameHeight);
    blit(b, w - rightWidth, top, rightWidth, frameHeight, pw - rightWidth, sy, rightWidth, frameHeight);
  };
  // Side borders: the two frames side by side, stretched down.
  auto side = [&](Gdiplus::Bitmap* b, int width, int left) {
    const int ph = static_cast<int>(b->GetHeight());
    // The picture holds the active border in columns 0 to width − 1 and the inactive one beside
    // it. The full picture height is stretched between the caption and the bottom bar.
    blit(b, left, m.CaptionHeight, width, h - m.CaptionHeight - m.BottomHeight, FActive ? 0 : width, 0, width, ph);
  };
  bar(p[TPictures::Caption], m.CaptionHeight, c.LeftCaptionWidth, c.RightCaptionWidth, 0);
  side(p[TPictures::Left], m.LeftWidth, 0);
  side(p[TPictures::Right], m.RightWidth, w - m.RightWidth);
  bar(p[TPictures::Bottom], m.BottomHeight, c.LeftBottomWidth, c.RightBottomWidth, h - m.BottomHeight);
  if (FShowIcon) {
    Gdiplus::Bitmap* icon = p[TPictures::Icon];
    blit(icon, c.IconLeft, c.IconTop, static_cast<int>(icon->GetWidth()), static_cast<int>(icon->GetHeight()), 0, 0,
         static_cast<int>(icon->GetWidth()), static_cast<int>(icon->GetHeight()));
  }
  const TSkinFrame frame = Frame();
  auto button = [&](const TLayoutRect& r, TButton which, Gdiplus::Bitmap* b) {
    if (!HasArea(r)) return;
    // Disabled wins over every other state, and pressed-inside wins over hot. A press dragged
    // outside shows the hot frame.
    int index = FActive ? bfNormal : bfInactive;
    if (!Enabled()) index = bfDisabled;
    else if (FPressed == which && FPressedInside) index = bfPressed;
    else if (FHot == which || FPressed == which) index = FActive ? bfHot : bfInactiveHot;
    const int bw = r.Right - r.Left;
    // Button pictures are strips of equal-width frames indexed by TButtonFrame. For a 26-pixel
    // button in the hot state, the source starts at x = 26.
    blit(b, r.Left, r.Top, bw, r.Bottom - r.Top, bw * index, 0, bw, static_cast<int>(b->GetHeight()));
  };
  button(frame.CloseButton, btnClose, p[TPictures::Close]);
  // A maximised window shows the restore picture in the maximise slot.
  button(frame.MaxButton, btnMax, IsZoomed(Handle()) ? p[TPictures::Restore] : p[TPictures::Max]);
  button(frame.MinButton, btnMin, p[TPictures::Min]);
  canvas.SetInterpolationMode(oldMode);
  PaintCaptionText(canvas, frame);
}

void TPOSkinForm::PaintFrame(Gdiplus::Graphics& canvas, int width, int height) {
  if (FSkinLoaded)
    PaintSkinFrame(canvas, width, height);
  else
    PaintPlainFrame(canvas, width, height);
}

void TPOSkinForm::PaintNonClient() {
  // Nothing is drawn for a hidden or zero-sized window.
  if (!Handle() || !IsWindowVisible(Handle())) return;
  RECT wr;
  GetWindowRect(Handle(), &wr);
  const int w = wr.right - wr.left;
  const int h = wr.bottom - wr.top;
  if (w <= 0 || h <= 0) return;
  HDC dc = GetWindowDC(Handle());
  if (!dc) return;
  {
    TMemoryCanvas buffer(dc, w, h);
    {
      // The Graphics object ends in this inner scope so that its drawing is flushed into the
      // buffer before CopyTo.
      Gdiplus::Graphics canvas(buffer.Dc());
      PrepareCanvas(canvas);
      PaintFrame(canvas, w, h);
    }
    // Only the frame: the client area paints itself.
    RECT client;
    GetClientRect(Handle(), &client);
    // Client coordinates go to screen, then to window coordinates. A window at (100,100) whose
    // client origin lies at (104,130) gives a client rectangle starting at (4,30).
    MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -wr.left, -wr.top);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    buffer.CopyTo(dc, RECT{0, 0, w, h});
  }
  ReleaseDC(Handle(), dc);
}

// --- messages --------------------------------------------------------------------------

POINT TPOSkinForm::WindowPointFromScreen(LPARAM lp) const {
  // Non-client mouse messages and WM_NCHITTEST carry screen coordinates. Subtracting the window
  // origin gives the frame coordinates that Frame uses.
  RECT wr;
  GetWindowRect(Handle(), &wr);
  return POINT{GET_X_LPARAM(lp) - wr.left, GET_Y_LPARAM(lp) - wr.top};
}

POINT TPOSkinForm::WindowPointFromClient(LPARAM lp) const {
  // During capture, the tracked messages arrive in client coordinates, which are converted through
  // screen coordinates to window coordinates.
  POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  ClientToScreen(Handle(), &p);
  RECT wr;
  GetWindowRect(Handle(), &wr);
  return POINT{p.x - wr.left, p.y - wr.top};
}

LRESULT TPOSkinForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCCALCSIZE: {
      // Both forms of the message are handled: the first rectangle of NCCALCSIZE_PARAMS when wp is
      // nonzero, otherwise a bare RECT.
      RECT* r = wp ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lp)->rgrc[0] : reinterpret_cast<RECT*>(lp);
      const TSkinMetrics m = FSkinLoaded ? FMetrics : PlainMetrics();
      r->left += m.LeftWidth;
      r->top += m.CaptionHeight;
      // The max clamps give a window smaller than its frame an empty client rectangle rather than
      // an inverted one.
      r->right = std::max(r->right - m.RightWidth, r->left);
      r->bottom = std::max(r->bottom - m.BottomHeight, r->top);
      return 0;
    }
    case WM_NCPAINT:
      PaintNonClient();
      return 0;
    case WM_NCACTIVATE:
      FActive = wp != 0;
      PaintNonClient();
      // Returning TRUE without calling the default handler lets activation proceed.
      return TRUE;  // no system frame drawn over ours
    case WM_NCHITTEST: {
      const POINT p = WindowPointFromScreen(lp);
      switch (FrameHitTest(p.x, p.y)) {
        case TSkinHit::Client: return HTCLIENT;
        // A caption that may not be moved answers as border, so dragging it does nothing.
        case TSkinHit::Caption: return FCanMoveWindow ? HTCAPTION : HTBORDER;
        case TSkinHit::Left: return HTLEFT;
        case TSkinHit::Right: return HTRIGHT;
        case TSkinHit::Top: return HTTOP;
        case TSkinHit::Bottom: return HTBOTTOM;
        case TSkinHit::TopLeft: return HTTOPLEFT;
        case TSkinHit::TopRight: return HTTOPRIGHT;
        case TSkinHit::BottomLeft: return HTBOTTOMLEFT;
        case TSkinHit::BottomRight: return HTBOTTOMRIGHT;
        // Buttons answer as border, so the system does not track and draw its own.
        case TSkinHit::MinButton:
        case TSkinHit::MaxButton:
        case TSkinHit::CloseButton: return HTBORDER;
      }
      return HTNOWHERE;
    }
    case WM_NCMOUSEMOVE: {
      const POINT p = WindowPointFromScreen(lp);
      SetHotButton(ButtonAt(p.x, p.y));
      break;
    }
    case WM_NCLBUTTONDOWN: {
      const POINT p = WindowPointFromScreen(lp);
      const TButton b = ButtonAt(p.x, p.y);
      if (b != btnNone) {
        FPressed = b;
        FPressedInside = true;
        // Capture makes the following moves and the release arrive as client messages, even
        // outside the window. Returning 0 keeps the default non-client tracking from starting.
        SetCapture(Handle());
        PaintNonClient();
        return 0;
      }
      break;
    }
    case WM_NCLBUTTONDBLCLK:
      // Returning 0 blocks the system's own maximise on a caption double click, including when
      // maximising is not allowed.
      if (wp == HTCAPTION) {
        if (FCanFullWindow) ButtonAction(btnMax);
        return 0;
      }
      break;
    case WM_MOUSEMOVE:
      if (FPressed != btnNone) {
        const POINT p = WindowPointFromClient(lp);
        const bool inside = ButtonAt(p.x, p.y) == FPressed;
        // The frame is repainted only when the pointer crosses the pressed button's edge.
        if (inside != FPressedInside) {
          FPressedInside = inside;
          PaintNonClient();
        }
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      if (FPressed != btnNone) {
        const POINT p = WindowPointFromClient(lp);
        const TButton pressed = FPressed;
        // FPressed is cleared before ReleaseCapture, so the WM_CAPTURECHANGED that follows finds
        // nothing to reset. The action runs only if the release lands on the same button, so
        // dragging off cancels.
        FPressed = btnNone;
        if (GetCapture() == Handle()) ReleaseCapture();
        PaintNonClient();
        if (ButtonAt(p.x, p.y) == pressed) ButtonAction(pressed);
        return 0;
      }
      break;
    case WM_CAPTURECHANGED:
      // Losing capture to another window cancels the press without running the action.
      if (FPressed != btnNone && reinterpret_cast<HWND>(lp) != Handle()) {
        FPressed = btnNone;
        PaintNonClient();
      }
      break;
    case WM_TIMER:
      if (wp == kHotTimer) {
        // The pointer may leave without a message reaching us: check where it is.
        POINT p;
        GetCursorPos(&p);
        // The screen point is packed into LPARAM form for WindowPointFromScreen. GET_X_LPARAM and
        // GET_Y_LPARAM sign-extend it, so points left of or above the primary monitor keep their
        // negative values.
        const POINT wp2 = WindowPointFromScreen(MAKELPARAM(p.x, p.y));
        if (WindowFromPoint(p) != Handle() || ButtonAt(wp2.x, wp2.y) != FHot) {
          KillTimer(Handle(), kHotTimer);
          FHot = btnNone;
          PaintNonClient();
        }
        return 0;
      }
      break;
    case WM_SIZE: {
      // The base handler runs first; then the region and the frame follow the new size.
      const LRESULT r = TWindow::HandleMessage(msg, wp, lp);
      UpdateShape();
      PaintNonClient();
      return r;
    }
    case WM_SETTEXT: {
      const LRESULT r = TWindow::HandleMessage(msg, wp, lp);
      // The caption text may have changed, so the frame is repainted.
      PaintNonClient();
      return r;
    }
    case WM_SYSCOMMAND:
      // The low four bits of wp are masked off, as Win32 requires. Routing SC_CLOSE through the
      // virtual CloseWindow makes Alt+F4 behave like the close button.
      if ((wp & 0xFFF0) == SC_MAXIMIZE && !FCanFullWindow) return 0;
      if ((wp & 0xFFF0) == SC_CLOSE) {
        CloseWindow();
        return 0;
      }
      break;
    case WM_ENABLE:
      // Button frames switch between their disabled and enabled pictures.
      PaintNonClient();
      break;
  }
  return TWindow::HandleMessage(msg, wp, lp);
}

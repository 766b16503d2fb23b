#include "Font.h"

#include <map>
#include <mutex>
#include <tuple>

#include "StringConv.h"
#include "UniqueHandle.h"

namespace {

// The family of a font name; falls back to Tahoma and to common sans serif
// faces when the system lacks the face. Null when no face can be found.
std::unique_ptr<Gdiplus::FontFamily> FamilyFor(const std::string& name) {
  const std::wstring faces[] = {Widen(name), L"Tahoma", L"Arial", L"DejaVu Sans", L"Liberation Sans"};
  for (const std::wstring& face : faces) {
    if (face.empty()) continue;
    auto family = std::make_unique<Gdiplus::FontFamily>(face.c_str());
    if (family->GetLastStatus() == Gdiplus::Ok && family->IsAvailable()) return family;
  }
  return nullptr;
}

using TFontKey = std::tuple<DWORD, std::string, float, int>;  // thread, face, size, style

std::mutex g_fontsLock;
std::map<TFontKey, std::unique_ptr<Gdiplus::Font>>& CachedFonts() {
  static auto* fonts = new std::map<TFontKey, std::unique_ptr<Gdiplus::Font>>;  // freed by ReleaseCachedFonts
  return *fonts;
}

}  // namespace

const Gdiplus::Font& TFont::GdipFont() const {
  // Per thread: a GDI+ object in use on one thread is busy for the others.
  TFontKey key{GetCurrentThreadId(), Name, Size, GdipStyle()};
  const std::lock_guard<std::mutex> lock(g_fontsLock);
  std::unique_ptr<Gdiplus::Font>& font = CachedFonts()[std::move(key)];
  if (!font) font = MakeGdipFont();
  return *font;
}

void ReleaseCachedFonts() {
  const std::lock_guard<std::mutex> lock(g_fontsLock);
  CachedFonts().clear();
}

TFont TFont::WithSize(float size) const {
  TFont f = *this;
  f.Size = size;
  return f;
}

TFont TFont::WithColor(TColor color) const {
  TFont f = *this;
  f.Color = color;
  return f;
}

TFont TFont::WithBold(bool bold) const {
  TFont f = *this;
  f.Bold = bold;
  return f;
}

int TFont::GdipStyle() const {
  int style = Gdiplus::FontStyleRegular;
  if (Bold) style |= Gdiplus::FontStyleBold;
  if (Italic) style |= Gdiplus::FontStyleItalic;
  if (Underline) style |= Gdiplus::FontStyleUnderline;
  return style;
}

std::unique_ptr<Gdiplus::Font> TFont::MakeGdipFont() const {
  // Points at 96 pixels per inch, whatever the target's resolution.
  const float pixels = Size * 96.0f / 72.0f;
  if (const auto family = FamilyFor(Name))
    return std::make_unique<Gdiplus::Font>(family.get(), pixels, GdipStyle(), Gdiplus::UnitPixel);
  // No face GDI+ can name: the face GDI maps the name to.
  const TGdiObject<HFONT> hfont(MakeHFont());
  HDC dc = GetDC(nullptr);
  auto font = std::make_unique<Gdiplus::Font>(dc, hfont.get());
  ReleaseDC(nullptr, dc);
  return font;
}

HFONT TFont::MakeHFont() const {
  LOGFONTW lf{};
  lf.lfHeight = -static_cast<LONG>(Size * 96.0f / 72.0f + 0.5f);
  lf.lfWeight = Bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = Italic;
  lf.lfUnderline = Underline;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  const std::wstring face = Widen(Name);
  lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&lf);
}

TFont MainWindowFont(float size) {
  TFont f;
  f.Name = "Microsoft Sans Serif";
  f.Size = size;
  f.Bold = true;
  f.Color = 0x3A3A3A;
  return f;
}

TFont DialogFont(float size) {
  TFont f;
  f.Size = size;
  return f;
}

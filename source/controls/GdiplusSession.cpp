/*
 * Starts GDI+ on construction, with a zero token marking failure. On destruction it frees the
 * cached fonts before shutting down.
 */
#include "GdiplusSession.h"

#include <gdiplus.h>

#include "Font.h"

GdiplusSession::GdiplusSession() {
  Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) {
    token_ = 0;
  }
}

GdiplusSession::~GdiplusSession() {
  if (token_ != 0) {
    ReleaseCachedFonts();
    Gdiplus::GdiplusShutdown(token_);
  }
}

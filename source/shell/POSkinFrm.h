#pragma once
// The skinned window: frame, caption and caption buttons drawn from the
// pictures of a skin folder ("Skins\<name>\SkinConfig.XML" in the application
// folder), the window shape cut along the skin's transparent colour. A skin
// that is missing or cannot be read leaves a plain painted frame, so the
// window always stays usable.
#include <array>
#include <memory>
#include <string>

#include "OSVersion.h"
#include "Picture.h"
#include "SkinConfig.h"
#include "SkinLayout.h"
#include "Window.h"

namespace Gdiplus {
class Bitmap;
}

class TPOSkinForm : public TWindow {
 public:
  TPOSkinForm();
  ~TPOSkinForm() override;

  // Writing loads the skin and lays the frame out again.
  const std::string& SkinName() const { return FSkinName; }
  void SetSkinName(const std::string& name);
  // Every value and picture of the skin was read.
  bool SkinLoaded() const { return FSkinLoaded; }
  // Why the skin is not (fully) loaded; empty when it is.
  const std::string& SkinFailure() const { return FSkinFailure; }
  const TSkinConfig& Skin() const { return FConfig; }
  const TSkinMetrics& Metrics() const { return FMetrics; }

  // Drawn instead of the window caption when not empty.
  const std::string& CustomCaption() const { return FCustomCaption; }
  void SetCustomCaption(const std::string& caption);
  bool CanResizeWindow() const { return FCanResizeWindow; }
  void SetCanResizeWindow(bool value);
  bool CanMoveWindow() const { return FCanMoveWindow; }
  void SetCanMoveWindow(bool value) { FCanMoveWindow = value; }
  // Maximising (the maximise button and a double click on the caption).
  bool CanFullWindow() const { return FCanFullWindow; }
  void SetCanFullWindow(bool value);
  bool ShowMinButton() const { return FShowMinButton; }
  void SetShowMinButton(bool value);
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool value);
  bool ShowIcon() const { return FShowIcon; }
  void SetShowIcon(bool value);
  const TFont& FormCaptionFont() const { return FFormCaptionFont; }
  TColor FormColor() const { return Color(); }
  int CaptionBaseTop() const { return FConfig.CaptionTop; }
  TOSVersion OSVersion() const { return FOSVersion; }

  // Tints the form colour (when the skin allows it) and the frame pictures
  // (when the skin allows it and is loaded) towards `color`.
  virtual void ChangeUIColor(TColor color);

  // The frame as it is painted now (window coordinates; the client area is left alone).
  void PaintFrame(Gdiplus::Graphics& canvas, int width, int height);
  // The part of the frame under a window point.
  TSkinHit FrameHitTest(int x, int y) const;
  // The frame's layout for the current window size.
  TSkinFrame Frame() const;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  // The close button and Alt+F4: close the window (dialogs end their loop instead).
  virtual void CloseWindow();

 private:
  enum TButton { btnNone, btnMin, btnMax, btnClose };
  struct TPictures;

  void LoadSkin();
  void Relayout();
  void UpdateShape();
  void PaintNonClient();
  TSkinButtons Buttons() const;
  TButton ButtonAt(int x, int y) const;
  void ButtonAction(TButton button);
  void SetHotButton(TButton button);
  void PaintPlainFrame(Gdiplus::Graphics& canvas, int width, int height);
  void PaintSkinFrame(Gdiplus::Graphics& canvas, int width, int height);
  void PaintCaptionText(Gdiplus::Graphics& canvas, const TSkinFrame& frame);
  POINT WindowPointFromScreen(LPARAM lp) const;
  POINT WindowPointFromClient(LPARAM lp) const;

  std::string FSkinName = "Vista";
  std::string FCustomCaption;
  bool FSkinLoaded = false;
  std::string FSkinFailure;
  TSkinConfig FConfig;
  TSkinMetrics FMetrics;
  std::unique_ptr<TPictures> FPictures;
  TPixelMask FCaptionMask;
  TPixelMask FBottomMask;
  bool FCanResizeWindow = true;
  bool FCanMoveWindow = true;
  bool FCanFullWindow = false;
  bool FShowMinButton = false;
  bool FShowCaption = true;
  bool FShowIcon = true;
  bool FActive = true;
  TButton FHot = btnNone;
  TButton FPressed = btnNone;
  bool FPressedInside = false;
  TFont FFormCaptionFont;
  void ApplySkinCaptionFont();
  TPicture FPlainIcon;  // the program's mark in a frame without skin
  TOSVersion FOSVersion = osOther;
};

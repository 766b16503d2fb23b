/*
 * Builds the settings page: a paint box holding a title, one check box per option and a Save
 * button. FormCreate makes the controls, the language step sets their captions, AdjustLayout
 * stacks them, and LoadOptions copies the settings into the boxes. Save reverses that: it stores
 * each box through its Tag, writes the file and reports failures in a message box.
 */
#include "SettingFrm.h"

#include <exception>

#include "AppPaths.h"
#include "Config.h"
#include "Drawing.h"
#include "PNGButton.h"
#include "POCheckBox.h"
#include "POLabel.h"
#include "POPaintBox.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "Prompt.h"
#include "RegistryValue.h"
#include "RunKeyText.h"
#include "TextRecord.h"

namespace {

constexpr int kMargin = 10;
// The options' area leaves this much of the page below it.
constexpr int kBelowOptions = 270;

// Names of the boxes in Tag order; their captions are "<name>.Caption".
constexpr const char* kBoxNames[TFormSetting::kOptionCount] = {
    "chkRealTime", "chkStartup", "chkCreatePoints", "chkAutoUpdate", "chkCloseToHide"};

// Tag 4, and any tag past it, falls to the default, the close-to-hide setting.
bool OptionOf(const TIniOptions& options, int tag) {
  switch (tag) {
    case 0: return options.IsRealTimeScanAndFix();
    case 1: return options.StartWhenWindowsRun();
    case 2: return options.CreatePointBeforeFix();
    case 3: return options.CheckUpdateWithStartUp();
    default: return options.IsCloseToHide();
  }
}

void StoreOption(TIniOptions& options, int tag, bool checked) {
  switch (tag) {
    case 0: options.SetIsRealTimeScanAndFix(checked); break;
    case 1:
      options.SetStartWhenWindowsRun(checked);
      // The start-up box also sets or removes the Run-key value right away.
      AddStartTask(checked);
      break;
    case 2: options.SetCreatePointBeforeFix(checked); break;
    case 3: options.SetCheckUpdateWithStartUp(checked); break;
    default: options.SetIsCloseToHide(checked); break;
  }
}

}  // namespace

// An empty executable name returns false without touching the registry.
bool AddStartTask(bool AAddTask) {
  if (!AAddTask) return RegDeleteValueByPath(HKEY_LOCAL_MACHINE, kRunKeyValuePath);
  const std::string exe = ApplicationExeName();
  return !exe.empty() && RegWriteStringValue(HKEY_LOCAL_MACHINE, kRunKeyValuePath, RunKeyData(exe));
}

void TFormSetting::FormCreate() {
  TFormBase::FormCreate();
  pbSetting = Make<TPOPaintBox>();
  pbSetting->SetName("pbSetting");
  pbSetting->SetAlign(alClient);
  pbSetting->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) { pbSettingPaint(canvas); };
  lblTitle = pbSetting->Make<TPOLabel>();
  lblTitle->SetName("lblTitle");
  lblTitle->SetFont(PageFont(14, true, 0x23406B));
  // Each box's Tag is its index, which OptionOf, StoreOption and the caption names all use to find
  // its setting.
  for (int tag = 0; tag < kOptionCount; ++tag) {
    TPOCheckBox* box = pbSetting->Make<TPOCheckBox>();
    box->SetName(kBoxNames[tag]);
    box->SetTag(tag);
    box->SetTabStop(true);
    SetPOCheckBoxStyle(*box);
    box->SetColor(clWhite);
    box->SetSlotColor(TPOCheckBox::csBox, clWhite);
    box->SetSlotColor(TPOCheckBox::csBoxHot, clWhite);
    FArrPOCheckbox[static_cast<size_t>(tag)] = box;
  }
  btnSave = MakePageButton(*pbSetting, "btnSave", "Save", [this] { btnSaveClick(); });
  btnSave->SetTabStop(true);
  // ApplyLanguage already lays out, but the next call covers the case where no process objects
  // exist and no captions were set.
  if (ProcessObjectsExist()) ApplyLanguage(MultiLanguage());
  AdjustLayout();
  LoadOptions();
}

void TFormSetting::ApplyLanguage(TPOMultiLanguage& Sender) {
  static const TTextField<TSettingsInfo> kFields[] = {{"Title", &TSettingsInfo::Title}};
  LoadTextRecord(Sender, ClassName(), FSettingsInfo, kFields);
  // Returns here when called before FormCreate built the label; the text record is loaded
  // regardless.
  if (!lblTitle) return;
  lblTitle->SetCaption(FSettingsInfo.Title);
  for (int tag = 0; tag < kOptionCount; ++tag)
    CheckBox(tag).SetCaption(Sender.LanguageItems(ClassName(), std::string(kBoxNames[tag]) + ".Caption"));
  btnSave->SetCaption(Sender.LanguageItems(ClassName(), "btnSave.Caption"));
  AdjustLayout();
}

void TFormSetting::LoadOptions() {
  if (!ProcessObjectsExist()) return;
  for (int tag = 0; tag < kOptionCount; ++tag) CheckBox(tag).SetChecked(OptionOf(IniOptions(), tag));
}

void TFormSetting::AdjustLayout() {
  // The Save button is made last in FormCreate, so its presence means every control exists.
  if (!btnSave) return;
  const RECT area = pbSetting->ClientRect();
  // For the bottom edge, a client 600 high gives max(330, 210) = 330, and one 400 high gives
  // max(130, 210) = 210, so the options' area is at least 200 pixels tall.
  FClientRect = {area.left + kMargin, area.top + kMargin, area.right - kMargin,
                 std::max(area.bottom - kBelowOptions, area.top + kMargin + 200)};
  const int left = FClientRect.left + 15;
  lblTitle->SetBounds(left, FClientRect.top + 15, lblTitle->Width(), lblTitle->Height());
  int top = lblTitle->Top() + lblTitle->Height() + 20;
  for (TPOCheckBox* box : FArrPOCheckbox) {
    box->SetBounds(left, top, box->Width(), box->Height());
    top += box->Height() + 8;
  }
  btnSave->SetBounds(FClientRect.right - btnSave->Width(), FClientRect.bottom + 10, btnSave->Width(),
                     btnSave->Height());
  pbSetting->Invalidate();
}

void TFormSetting::pbSettingPaint(Gdiplus::Graphics& canvas) {
  // Painting the frame colour first, then white inset by one pixel, leaves a one-pixel rounded
  // border.
  const Gdiplus::RectF box = ToRectF(FClientRect);
  FillRoundRect(canvas, box, 5, kPageFrameColor);
  FillRoundRect(canvas, Gdiplus::RectF(box.X + 1, box.Y + 1, box.Width - 2, box.Height - 2), 5, clWhite);
}

void TFormSetting::btnSaveClick() {
  if (!ProcessObjectsExist()) return;
  TBusyScope busy(*this);  // a message box may be shown
  // A click that arrives while a previous save is still inside its message box stops here.
  if (busy.Nested()) return;
  TIniOptions& options = IniOptions();
  for (int tag = 0; tag < kOptionCount; ++tag) StoreOption(options, tag, CheckBox(tag).Checked());
  // Written now, not only at exit, so that a crash cannot lose what was saved.
  try {
    options.SaveSettings();
  } catch (const std::exception& e) {
    ShowPrompt(MainWindowHandle(), e.what(), MultiLanguage().LanguageItems(ClassName(), "Title"),
               MB_OK | MB_ICONERROR);
  }
}

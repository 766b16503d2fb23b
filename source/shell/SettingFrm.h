#pragma once
// The settings page (kind mftNone, so the menu's settings item opens it):
// five options as check boxes, stored when the user presses Save. Save also
// writes the settings file at once and adds or removes the program's value
// in the machine-wide Run key for start-with-Windows. Everything runs on the
// user-interface thread.
#include <array>
#include <string>

#include "BaseFrm.h"

class TPNGButton;
class TPOCheckBox;
class TPOLabel;
class TPOPaintBox;

struct TSettingsInfo {
  std::string Title;
};

// Writes (true) or removes (false) the Run-key value "Korvane": the running
// executable's path in double quotes. False when the registry refused.
bool AddStartTask(bool AAddTask);

class TFormSetting : public TFormBase {
 public:
  static constexpr const char* StaticClassName = "TFormSetting";
  static TMenuFuncType StaticFuncType() { return mftNone; }
  const TFormBaseClass& ClassType() const override { return FormClass<TFormSetting>(); }

  // The boxes in Tag order: real-time, startup, restore points, update check, close to tray.
  static constexpr int kOptionCount = 5;

  void ApplyLanguage(TPOMultiLanguage& Sender) override;
  void AdjustLayout() override;

  // Stores every box in the settings, writes the settings file and sets the
  // Run-key value; a file that cannot be written is reported.
  void btnSaveClick();

  TPOCheckBox& CheckBox(int tag) const { return *FArrPOCheckbox[static_cast<size_t>(tag)]; }
  TPNGButton& SaveButton() const { return *btnSave; }
  const TSettingsInfo& SettingsInfo() const { return FSettingsInfo; }

 protected:
  void FormCreate() override;
  void Paint(Gdiplus::Graphics& canvas) override {}

 private:
  void LoadOptions();
  void pbSettingPaint(Gdiplus::Graphics& canvas);

  TSettingsInfo FSettingsInfo;
  RECT FClientRect{};
  TPOPaintBox* pbSetting = nullptr;
  TPOLabel* lblTitle = nullptr;
  TPNGButton* btnSave = nullptr;
  std::array<TPOCheckBox*, kOptionCount> FArrPOCheckbox{};
};

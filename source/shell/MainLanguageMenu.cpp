// The main window's language menu: one item per interface language, the
// chosen one checked; choosing one switches every window's texts.
#include "POKorvaneMainFrm.h"

#include "Config.h"
#include "LanguageTable.h"
#include "POPopupMenu.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"

void TPOSearchDllMainFrm::BuildLanguageMenu() {
  ppmLanguage = std::make_unique<TPopupMenu>();
  for (int i = 0; i < kLanguageCount; ++i) {
    TMenuItem& item = ppmLanguage->Add(LanguageInfo(i).DisplayName);
    item.Tag = i;
    item.RadioItem = true;
    item.OnClick = [this](TMenuItem& sender) { OnLanguageChangedClick(sender); };
  }
}

void TPOSearchDllMainFrm::CheckLanguageMenuItem(int AIndex) {
  for (int i = 0; i < ppmLanguage->Count(); ++i) {
    if (ppmLanguage->Items(i).Tag == AIndex) {
      ppmLanguage->CheckRadio(ppmLanguage->Items(i));
      return;
    }
  }
}

void TPOSearchDllMainFrm::OnLanguageChangedClick(TMenuItem& Sender) {
  ppmLanguage->CheckRadio(Sender);
  if (Sender.Tag == MultiLanguage().LanguageItemIndex()) return;
  // Written to the settings file when the program ends.
  IniOptions().SetLanguageItemIndex(Sender.Tag);
  MultiLanguage().SetLanguageItemIndex(Sender.Tag);
}

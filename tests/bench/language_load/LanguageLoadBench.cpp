// Time to switch to a language whose file holds as many texts as a full
// translation (about 60 windows of 25 texts), and to look every text up once
// as the windows do when they re-apply their texts.
#include <windows.h>

#include <cstdio>
#include <string>

#include "PoMultiLanguage.h"
#include "TestAppFolder.h"

int main() {
  constexpr int kSections = 60;
  constexpr int kKeys = 25;
  TestAppFolder folder;
  std::string text;
  for (int s = 0; s < kSections; ++s) {
    text += "[TFormPage" + std::to_string(s) + "]\n";
    for (int k = 0; k < kKeys; ++k)
      text += "lblText" + std::to_string(k) + ".Caption=Ein übersetzter Text Nummer " +
              std::to_string(k) + "\n";
  }
  folder.WriteLanguageFile("ger", text);
  folder.WriteLanguageFile("eng", text);

  TPOMultiLanguage language;
  LARGE_INTEGER freq, t0, t1, t2;
  QueryPerformanceFrequency(&freq);
  QueryPerformanceCounter(&t0);
  language.SetLanguageItemIndex(1);
  QueryPerformanceCounter(&t1);
  size_t found = 0;
  for (int s = 0; s < kSections; ++s)
    for (int k = 0; k < kKeys; ++k)
      found += !language.LanguageItems("tformpage" + std::to_string(s),
                                       "LBLTEXT" + std::to_string(k) + ".caption")
                    .empty();
  QueryPerformanceCounter(&t2);
  auto ms = [&](LARGE_INTEGER a, LARGE_INTEGER b) {
    return 1000.0 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(freq.QuadPart);
  };
  std::printf("language file of %d texts: load %.1f ms; %zu look-ups of every text %.1f ms\n",
              kSections * kKeys, ms(t0, t1), found, ms(t1, t2));
  return found == kSections * kKeys ? 0 : 1;
}

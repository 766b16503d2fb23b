// The shipped language files against the English one: every window looks
// its texts up by section and key, so each file must hold the same keys, and
// each text the same placeholders and line breaks.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The English file "eng" is in the list too, so it is also checked against itself.
const char* const kCodes[] = {"den", "ger", "gre", "eng", "esp", "fre", "ita", "jpn", "ned",
                              "nor", "pol", "por", "rus", "fin", "swe", "tur", "tha", "tpe"};

struct Entry {
  std::string section;
  std::string key;
  std::string value;
};

// The file is read in binary mode, so carriage returns and a byte-order mark are kept. A file that
// cannot be opened gives an empty string, which the test treats as missing.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Sections and "key=value" lines in file order; comments and blank lines skipped.
std::vector<Entry> ReadIni(const std::string& text) {
  std::vector<Entry> entries;
  std::string section;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // This strips the CR of a CRLF line so that the bracket and key checks see the real last
    // character.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    // A section header must fill the whole line, from "[" to "]". Any other line without "=" is
    // skipped.
    if (line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    // The split is at the first "=", so a value may hold further "=" characters. Keys are kept
    // untrimmed.
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    entries.push_back({section, line.substr(0, eq), line.substr(eq + 1)});
  }
  return entries;
}

std::vector<Entry> ReadLanguage(const std::string& code) {
  return ReadIni(ReadText(KORVANE_SOURCE_DIR "/resources/dist/Languages/" + code + ".ini"));
}

// This collects the %s and %d places and the literal "#13#10" line breaks in text order. For
// example, "%s of %d#13#10" gives ["%s", "%d", "#13#10"], so a translation that reorders them also
// fails the vector comparison.
std::vector<std::string> Markers(const std::string& value) {
  static const std::regex marker("%[sd]|#13#10");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(value.begin(), value.end(), marker); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  return found;
}

bool ValidUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte sets the sequence length: below 0x80 gives 1, 110xxxxx gives 2, 1110xxxx gives
    // 3 and 11110xxx gives 4. Any other lead, such as a stray continuation byte, gives 0 and
    // fails.
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

class LanguageFile : public ::testing::TestWithParam<const char*> {};

TEST_P(LanguageFile, HoldsTheEnglishKeysWithTheirPlaceholders) {
  const std::string code = GetParam();
  const std::string text = ReadText(KORVANE_SOURCE_DIR "/resources/dist/Languages/" + code + ".ini");
  ASSERT_FALSE(text.empty()) << code << ".ini is missing";
  EXPECT_TRUE(ValidUtf8(text));
  // compare is nonzero unless the first three bytes are exactly the UTF-8 byte-order mark.
  EXPECT_NE(text.compare(0, 3, "\xEF\xBB\xBF"), 0) << "kept without a byte-order mark";
  const std::vector<Entry> english = ReadLanguage("eng");
  const std::vector<Entry> entries = ReadIni(text);
  // Entries are compared position by position, so a key that is added, dropped or moved fails here
  // or at the next check.
  ASSERT_EQ(entries.size(), english.size());
  for (size_t i = 0; i < english.size(); ++i) {
    const Entry& e = english[i];
    const Entry& t = entries[i];
    EXPECT_EQ(t.section + "." + t.key, e.section + "." + e.key);
    EXPECT_EQ(Markers(t.value), Markers(e.value)) << e.section << "." << e.key;
    // An English text that is empty may stay empty in a translation, but a non-empty one must not
    // become empty.
    if (!e.value.empty()) EXPECT_FALSE(t.value.empty()) << e.section << "." << e.key;
  }
}

// This creates one test instance per code in kCodes.
INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFile, ::testing::ValuesIn(kCodes));

// The page headers of these languages are pictures with words; the texts
// behind them must say what the pictures show.
TEST(LanguageFiles, HeaderTextsMatchTheirPictures) {
  // Each section here is named "code:section". Every key in it must exist in that language's
  // section with exactly the same text.
  const std::vector<Entry> pictureTexts = ReadIni(ReadText(KORVANE_SOURCE_DIR "/resources/pictures/header-texts.ini"));
  ASSERT_FALSE(pictureTexts.empty());
  for (const Entry& p : pictureTexts) {
    const size_t colon = p.section.find(':');
    ASSERT_NE(colon, std::string::npos) << p.section;
    const std::string code = p.section.substr(0, colon);
    const std::string section = p.section.substr(colon + 1);
    bool found = false;
    // The language file is read again for every picture entry.
    for (const Entry& e : ReadLanguage(code))
      if (e.section == section && e.key == p.key) {
        found = true;
        EXPECT_EQ(e.value, p.value) << code << ":" << section << "." << p.key;
      }
    EXPECT_TRUE(found) << code << ":" << section << "." << p.key;
  }
}

}  // namespace

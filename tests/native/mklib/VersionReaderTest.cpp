// The version reader against images built here, and against mutated ones.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "ImageBuilder.h"
#include "ImageResources.h"
#include "TextCodec.h"

namespace {

// Runs ReadFileVersionText over a ByteView that borrows the string's bytes, so the string must
// outlive the call.
std::string Read(const std::string& image) {
  return korvane::ReadFileVersionText(
      korvane::ByteView({reinterpret_cast<const uint8_t*>(image.data()), image.size()}));
}

// Builds a one-language image, PE32 or PE32+ when plus is true, whose only version resource is the
// given tree serialized as UTF-16 text under the given language, US English (0x0409) by default.
std::string Pe(const VersionNode& version, bool plus = false, uint16_t language = 0x0409) {
  return BuildPe(plus, {{language, SerializeWide(version)}});
}

// The shared sample: a standard version tree with a company name and a FileVersion string.
const VersionNode kSample = StandardVersion({{"CompanyName", u"Maker"}, {"FileVersion", u"6.1.7601.17514"}});

}  // namespace

TEST(VersionReader, ReadsFileVersionOfEachImageKind) {
  EXPECT_EQ(Read(Pe(kSample, false)), "6.1.7601.17514");
  EXPECT_EQ(Read(Pe(kSample, true)), "6.1.7601.17514");
  // NE images carry narrow text; code page 0x04E4 is Windows-1252, which the reader converts to
  // UTF-8.
  EXPECT_EQ(Read(BuildNe(SerializeNarrow(StandardVersion({{"FileVersion", u"3.10.0.103 \u00e9"}}, 0x0409, 0x04E4)))),
            "3.10.0.103 \xC3\xA9");  // ANSI (1252) text comes out as UTF-8
}

TEST(VersionReader, FollowsTheFirstTranslationLikeVerQueryValue) {
  struct Case {
    const char* name;
    VersionNode version;
    std::string expected;
  } cases[] = {
      {"no translation table", StandardVersion({{"FileVersion", u"1.2.3.4"}}, 0x0409, 0x04B0, false), ""},
      {"table key in other letter case", StandardVersion({{"FileVersion", u"1.2"}}, 0x0409, 0x04B0, true, "040904b0"),
       "1.2"},
      {"translation names a missing table", StandardVersion({{"FileVersion", u"1.2"}}, 0x0409, 0x04B0, true, "040704B0"),
       ""},
      {"no FileVersion string", StandardVersion({{"ProductVersion", u"9.9"}}), ""},
      {"key compared without case", StandardVersion({{"fileversion", u"5.0"}}), "5.0"},
      {"non-ASCII text", StandardVersion({{"FileVersion", u"1.0 \u0411\u0435\u0442\u0430"}}), "1.0 Бета"},
  };
  // The string table is found by the first translation's language and code page. A table key in
  // other letter case still matches, but a translation that names a missing table gives empty
  // text, with no fallback to another table.
  for (const Case& c : cases) EXPECT_EQ(Read(Pe(c.version)), c.expected) << c.name;
}

TEST(VersionReader, ValueEndsAtItsLengthOrItsFirstNul) {
  VersionNode empty = StandardVersion({{"FileVersion", u"x"}});
  // The value and its length are cleared together, so the reader sees a FileVersion entry with no
  // text at all.
  empty.children[0].children[0].children[0].value.clear();
  empty.children[0].children[0].children[0].valueLength = 0;
  EXPECT_EQ(Read(Pe(empty)), "");
  // The explicit length 8 keeps the embedded NUL in the u16string; the reader stops at that NUL
  // even though the stored length also covers junk.
  VersionNode inner = StandardVersion({{"FileVersion", std::u16string(u"6.0\0junk", 8)}});
  EXPECT_EQ(Read(Pe(inner)), "6.0");
}

TEST(VersionReader, PrefersNeutralThenUsEnglishThenTheFirstLanguage) {
  auto blob = [](const char16_t* v) { return SerializeWide(StandardVersion({{"FileVersion", v}})); };
  // With no neutral block present, US English wins even though it comes second.
  EXPECT_EQ(Read(BuildPe(false, {{0x0407, blob(u"de")}, {0x0409, blob(u"us")}})), "us");
  EXPECT_EQ(Read(BuildPe(false, {{0x0000, blob(u"neutral")}, {0x0409, blob(u"us")}})), "neutral");
  // With neither a neutral nor a US English block, the first block in the resource is taken.
  EXPECT_EQ(Read(BuildPe(false, {{0x0411, blob(u"ja")}, {0x0407, blob(u"de")}})), "ja");
}

TEST(VersionReader, NonImagesHaveNoVersion) {
  EXPECT_EQ(Read(""), "");
  // A lone MZ signature and a page of M bytes are both too short or malformed to hold valid
  // headers.
  EXPECT_EQ(Read("MZ"), "");
  EXPECT_EQ(Read(std::string(4096, 'M')), "");
  std::string pe = Pe(kSample);
  // Half the image keeps the headers but cuts the resource data off, so the reader must notice
  // that the data runs past the end.
  EXPECT_EQ(Read(pe.substr(0, pe.size() / 2)), "");  // resource cut off
}

// Mutations of valid images: every read must stay inside the buffer (the
// sanitizer build checks that) and give well-formed UTF-8.
TEST(VersionReader, SurvivesMutatedImages) {
  // The seeds cover PE32, PE32+, NE and a two-language PE, so mutations reach each parser path.
  const std::vector<std::string> seeds = {
      Pe(kSample, false), Pe(kSample, true),
      BuildNe(SerializeNarrow(StandardVersion({{"FileVersion", u"1.0"}}, 0x0409, 0x04E4))),
      BuildPe(false, {{0x0407, SerializeWide(kSample)}, {0x0409, SerializeWide(kSample)}})};
  // A fixed seed replays the same mutation sequence on every run; only the deadline changes how
  // far it gets.
  std::mt19937 random(20240611);
  // Values at size and sign boundaries, written as four little-endian bytes, push lengths and
  // offsets to zero, off-by-one and overflow edges.
  const uint32_t boundary[] = {0, 1, 3, 4, 0x7F, 0x80, 0xFF, 0xFFFF, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
  // The loop has a 1.5-second budget and a cap of a million runs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  size_t runs = 0;
  while (std::chrono::steady_clock::now() < deadline && runs < 1000000) {
    std::string image = seeds[random() % seeds.size()];
    // Applies one to four edits per image.
    const int edits = 1 + static_cast<int>(random() % 4);
    // The empty check guards random() % image.size(), since an earlier truncation can shrink the
    // image to nothing.
    for (int e = 0; e < edits && !image.empty(); ++e) {
      const size_t at = random() % image.size();
      switch (random() % 4) {
        case 0: image[at] = static_cast<char>(image[at] ^ (1 << (random() % 8))); break;
        case 1: image[at] = static_cast<char>(random()); break;
        case 2: {
          const uint32_t v = boundary[random() % std::size(boundary)];
          // Writes the low byte first; near the end of the image only the bytes that fit are
          // written.
          for (int k = 0; k < 4 && at + k < image.size(); ++k) image[at + k] = static_cast<char>(v >> (8 * k));
          break;
        }
        // Truncates the image at the chosen offset.
        default: image.resize(at); break;
      }
    }
    // Whatever comes back, empty included, must be well-formed UTF-8.
    EXPECT_TRUE(korvane::IsValidUtf8(Read(image)));
    ++runs;
  }
  // Fails a run so slow that it exercised almost nothing within the budget.
  EXPECT_GT(runs, 1000u);
}

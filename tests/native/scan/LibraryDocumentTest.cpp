/*
 * Checks TLibraryDocument, which loads library XML and hands out its file entries. Load tells a
 * good document apart from one with no root and one that is not well formed. OpenFileList then
 * finds the file list, and NextEntry reads its entries one at a time, filling defaults for missing
 * or bad attributes. LibraryVersionFor reads the root's Version only when its System attribute
 * names the same edition.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DateTimeUtil.h"
#include "LibraryDocument.h"

namespace {

// Drains the list through NextEntry until it returns false, so OpenFileList must have succeeded
// first; one TLibraryEntry is reused and copied into the vector each time.
std::vector<TLibraryEntry> AllEntries(TLibraryDocument& doc) {
  std::vector<TLibraryEntry> entries;
  TLibraryEntry e;
  while (doc.NextEntry(e)) entries.push_back(e);
  return entries;
}

}  // namespace

TEST(LibraryDocument, TellsMalformedFromRootless) {
  struct Case {
    const char* xml;
    TLibraryLoad load;
  } const cases[] = {
      {"<Lib><System/></Lib>", TLibraryLoad::Ok},
      {"", TLibraryLoad::NoRoot},
      {"<?xml version=\"1.0\"?><!-- nothing -->", TLibraryLoad::NoRoot},
      {"<Lib><System>", TLibraryLoad::NotWellFormed},
      {"<Lib><System></Lib>", TLibraryLoad::NotWellFormed},
      {"<Lib a=\"1></Lib>", TLibraryLoad::NotWellFormed},
  };
  // Empty text, or text holding only a declaration and a comment, is NoRoot; an unclosed element,
  // a mismatched end tag or an unterminated attribute is NotWellFormed.
  for (const Case& c : cases) {
    TLibraryDocument doc;
    EXPECT_EQ(doc.Load(c.xml), c.load) << c.xml;
  }
}

TEST(LibraryDocument, FindsTheFirstSystemElementBelowTheRootInDocumentOrder) {
  TLibraryDocument doc;
  // The root is also named System but is skipped; the search is depth-first in document order and
  // ignores case, so the deeply nested SYSTEM is found before the later sibling system.
  ASSERT_EQ(doc.Load("<System>"
                     "  <a><b/><c><SYSTEM><F FileName=\"deep.dll\"/></SYSTEM></c></a>"
                     "  <system><F FileName=\"later.dll\"/><F FileName=\"x\"/></system>"
                     "</System>"),
            TLibraryLoad::Ok);
  ASSERT_TRUE(doc.OpenFileList());
  // EntryCount counts only the children of the chosen list.
  EXPECT_EQ(doc.EntryCount(), 1u);
  const auto entries = AllEntries(doc);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].FileName, "deep.dll");

  TLibraryDocument none;
  ASSERT_EQ(none.Load("<System><Systems/></System>"), TLibraryLoad::Ok);
  // Systems is not a match, and the root itself never serves as the list.
  EXPECT_FALSE(none.OpenFileList()) << "the root itself is not the list";
  EXPECT_EQ(none.EntryCount(), 0u);
}

TEST(LibraryDocument, ReadsEntriesWithTheirDefaults) {
  TLibraryDocument doc;
  // The second entry has a different element name and the third repeats FileName; the comment
  // between entries is skipped.
  ASSERT_EQ(doc.Load("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<Lib System=\"Windows 7\" Version=\"12\">\n"
                     " <System>\n"
                     "  <File FileName=\"a.dll\" FilePath=\"System32\\\" FileSize=\"1234\" FileVer=\"6.1\""
                     " CreationTime=\"2010-11-20T21:29:05.500\"/>\n"
                     "  <!-- a comment is no entry -->\n"
                     "  <Other FileName=\"b &amp; c.exe\" FileSize=\"3000000000\" CreationTime=\"bad\"/>\n"
                     "  <File FileName=\"first.sys\" FileName=\"second.sys\" FileSize=\"x\"/>\n"
                     " </System>\n"
                     "</Lib>"),
            TLibraryLoad::Ok);
  ASSERT_TRUE(doc.OpenFileList());
  ASSERT_EQ(doc.EntryCount(), 3u);
  const auto e = AllEntries(doc);
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].FileName, "a.dll");
  // The path keeps its trailing backslash as written.
  EXPECT_EQ(e[0].FilePath, "System32\\");
  EXPECT_EQ(e[0].FileSize, 1234);
  EXPECT_EQ(e[0].FileVer, "6.1");
  EXPECT_DOUBLE_EQ(e[0].CreationTime, EncodeDateTime(2010, 11, 20, 21, 29, 5, 500));
  // The &amp; entity is unescaped.
  EXPECT_EQ(e[1].FileName, "b & c.exe");
  EXPECT_EQ(e[1].FilePath, "");
  // A size that does not fit in 32 bits reads as -1, and so does "x".
  EXPECT_EQ(e[1].FileSize, -1) << "beyond 32 bits";
  // An unreadable date reads as 0.
  EXPECT_EQ(e[1].CreationTime, 0);
  // When an attribute is repeated, the first one wins.
  EXPECT_EQ(e[2].FileName, "first.sys");
  EXPECT_EQ(e[2].FileSize, -1);
}

TEST(LibraryDocument, VersionCountsOnlyForItsOwnEdition) {
  struct Case {
    const char* root;
    int version;
  } const cases[] = {
      {"<L System=\"Windows 7  Ultimate\" Version=\"42\"/>", 42},
      {"<L System=\"WINDOWS 7  ULTIMATE\" Version=\"42\"/>", 42},
      {"<L System=\"Windows 7 Ultimate\" Version=\"42\"/>", 0},  // one blank less: another edition
      {"<L System=\"Windows XP\" Version=\"42\"/>", 0},
      {"<L System=\"Windows 7  Ultimate\"/>", 0},
      {"<L System=\"Windows 7  Ultimate\" Version=\"4x\"/>", 0},
      {"<L Version=\"42\"/>", 0},
  };
  for (const Case& c : cases) {
    TLibraryDocument doc;
    ASSERT_EQ(doc.Load(c.root), TLibraryLoad::Ok);
    // The edition is matched ignoring case but with blanks exact, so one blank less is another
    // edition; a missing or non-numeric Version, or an edition that does not match, gives 0.
    EXPECT_EQ(doc.LibraryVersionFor("Windows 7  Ultimate"), c.version) << c.root;
  }
}

TEST(LibraryDocument, ReadsUtf16Documents) {
  const std::string text = "<L><System><F FileName=\"\xC3\xA9.dll\"/></System></L>";
  // The UTF-16LE byte order mark.
  std::string utf16 = "\xFF\xFE";
  // é is U+00E9; every other character is ASCII.
  for (size_t i = 0; i < text.size(); ++i) {
    // Each ASCII byte becomes that byte followed by a zero; the two UTF-8 bytes of é become its
    // single UTF-16 unit.
    if (text[i] == '\xC3') {
      utf16 += std::string("\xE9\x00", 2);
      ++i;
    } else {
      utf16 += text[i];
      utf16 += '\0';
    }
  }
  TLibraryDocument doc;
  ASSERT_EQ(doc.Load(utf16), TLibraryLoad::Ok);
  ASSERT_TRUE(doc.OpenFileList());
  TLibraryEntry e;
  ASSERT_TRUE(doc.NextEntry(e));
  // The name comes back as UTF-8.
  EXPECT_EQ(e.FileName, "\xC3\xA9.dll");
}

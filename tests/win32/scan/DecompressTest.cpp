/*
 * Tests DecompressFileToStream, which inflates a zlib file into a memory stream. Whole files come
 * back byte for byte and rewound to position 0 with no prompt. Broken input raises one error
 * prompt starting with kPrefix, and the stream keeps what was inflated and is left at its end. A
 * missing file leaves the stream untouched. A file written under System32 with redirection off is
 * read back. PromptRecorder captures the prompts during each check.
 */
#include <gtest/gtest.h>

#include <string>

#include "CommFuncLibs.h"
#include "Decompress.h"
#include "PromptRecorder.h"
#include "ReDirFunc.h"
#include "ScanTestSupport.h"

namespace {

// This is the fixed start of the error prompt, and the inflater's own message follows it.
const std::string kPrefix = "解压文件时出现内部错误:\n";

// The text is cut to exactly size bytes, mid-entry if needed. Size 0 gives an empty string because
// the loop never runs.
std::string Text(size_t size) {
  std::string s;
  for (unsigned i = 0; s.size() < size; ++i) s += "<File FileName=\"file" + std::to_string(i * 7919 % 100003) + ".dll\"/>";
  s.resize(size);
  return s;
}

}  // namespace

TEST(Decompress, InflatesWholeFilesAndRewinds) {
  TestDir dir;
  for (size_t size : {size_t(0), size_t(100), size_t(16534), size_t(300000)}) {
    SCOPED_TRACE(size);
    const std::string text = Text(size);
    ASSERT_TRUE(WriteTestFile(dir / "lib.dat", ZlibCompress(text)));
    PromptRecorder prompts;
    TMemoryStream stream;
    DecompressFileToStream(dir / "lib.dat", stream);
    EXPECT_TRUE(prompts.Asked().empty());
    EXPECT_EQ(stream.Bytes(), text);
    EXPECT_EQ(stream.Position(), 0u);
  }
}

TEST(Decompress, FailuresAreShownAndKeepWhatWasInflated) {
  TestDir dir;
  const std::string text = Text(200000);
  const std::string compressed = ZlibCompress(text);
  struct Case {
    const char* what;
    std::string bytes;
    bool someData;
  } const cases[] = {
      {"0 bytes", "", false},
      {"not zlib", "plain text, not a zlib stream", false},
      {"truncated", compressed.substr(0, compressed.size() / 2), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteTestFile(dir / "lib.dat", c.bytes));
    PromptRecorder prompts;
    TMemoryStream stream;
    DecompressFileToStream(dir / "lib.dat", stream);
    ASSERT_EQ(prompts.Asked().size(), 1u);
    const PromptRequest& p = prompts.Asked()[0];
    EXPECT_EQ(p.text.rfind(kPrefix, 0), 0u) << p.text;
    EXPECT_GT(p.text.size(), kPrefix.size()) << "the inflater's own message follows";
    // Only the icon and button bits are compared: an error icon with OK, not Yes/No.
    EXPECT_EQ(p.flags & (MB_ICONERROR | MB_OK | MB_YESNO), static_cast<UINT>(MB_ICONERROR | MB_OK));
    // Half of a valid stream still inflates some prefix, while empty or non-zlib input yields
    // nothing.
    EXPECT_EQ(stream.Size() > 0, c.someData);
    // Whatever was written must be a prefix of the original text.
    EXPECT_EQ(stream.Bytes(), text.substr(0, stream.Size()));
    EXPECT_EQ(stream.Position(), stream.Size()) << "not rewound after a failure";
  }
}

TEST(Decompress, MissingFileLeavesTheStreamAlone) {
  TestDir dir;
  PromptRecorder prompts;
  TMemoryStream stream;
  stream.Write("abc", 3);
  DecompressFileToStream(dir / "absent.dat", stream);
  EXPECT_TRUE(prompts.Asked().empty());
  EXPECT_EQ(stream.Bytes(), "abc");
  EXPECT_EQ(stream.Position(), 3u);
}

TEST(Decompress, ReadsTheRealSystem32) {
  SystemFile only64("System32\\", UniqueName("k64", ".dat"));
  // SystemFile makes it empty; fill it through the same redirection-free road.
  const std::string path = GetWindowsFolder() + "\\System32\\" + only64.Name();
  {
    // The redirection change lasts only for this block, so the write reaches the real System32.
    // The read below works only if DecompressFileToStream switches redirection off itself.
    TRedirectionOff off;
    ASSERT_TRUE(WriteTestFile(path, ZlibCompress("<x/>")));
  }
  PromptRecorder prompts;
  TMemoryStream stream;
  DecompressFileToStream(path, stream);
  EXPECT_TRUE(prompts.Asked().empty());
  EXPECT_EQ(stream.Bytes(), "<x/>");
}

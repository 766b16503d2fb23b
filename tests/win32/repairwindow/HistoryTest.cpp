// The history page: its lines from "FixHis.XML", Clear, and a damaged file.
#include <gtest/gtest.h>

#include "FixHisFile.h"
#include "HistoryFrm.h"
#include "HistoryText.h"
#include "LocaleFormat.h"
#include "PNGButton.h"
#include "RepairFixture.h"

namespace {

// Path and size are fixed, so only the name and date vary between tests.
TFixHisRec Fixed(const std::string& name, TDateTime when) {
  TFixHisRec r;
  r.FixDate = when;
  r.FileName = name;
  r.FilePath = "C:\\windows\\system32";
  r.FileSize = 1234;
  return r;
}

class HistoryTest : public RepairTest {
 protected:
  // Freeing the host's pages first makes Excute build a new history page that reads the file
  // afresh. The cast relies on FindPage returning the page just shown.
  TFormHistory& ShowHistory() {
    TBaseFunctionList::FreePages(*host_);
    TFormBase::Excute(*host_, FormClass<TFormHistory>());
    return *static_cast<TFormHistory*>(TFormBase::FindPage(*host_, FormClass<TFormHistory>()));
  }
};

TEST_F(HistoryTest, ListsTheRecordsInFileOrderAndClearsThem) {
  ASSERT_TRUE(AppendFixHis({Fixed("a.dll", 41459.88125), Fixed("b.dll", 41460.25)}));
  TFormHistory& page = ShowHistory();
  const TLocaleDateFormat format = GetLocaleDateFormat(LOCALE_USER_DEFAULT);
  EXPECT_EQ(page.LanguageRec().ErrorFixed, "%s: %s was repaired");
  // The expected lines use the same date formatter and user locale as the page, so the test does
  // not depend on the machine's date settings.
  EXPECT_EQ(page.Lines(), (std::vector<std::string>{FormatHistoryDate(41459.88125, format) + ": a.dll was repaired",
                                                    FormatHistoryDate(41460.25, format) + ": b.dll was repaired"}));
  EXPECT_EQ(page.ClearButton().Caption(), "Clear All");
  Click(page.ClearButton());
  EXPECT_TRUE(page.Lines().empty());
  EXPECT_FALSE(page.ClearButton().Enabled());
  // Clear empties the file's records but keeps the file itself.
  EXPECT_TRUE(TestFileExists(HistoryFile()));
  EXPECT_TRUE(ReadFixHis().empty());
  // A fresh page reads the emptied file the same way.
  EXPECT_TRUE(ShowHistory().Lines().empty());
}

TEST_F(HistoryTest, WithoutAHistoryFileThePageIsEmptyAndWritesNothing) {
  TFormHistory& page = ShowHistory();
  EXPECT_TRUE(page.Lines().empty());
  EXPECT_FALSE(page.ClearButton().Enabled());
  // The handler is called directly because the button is disabled and Click would refuse it.
  page.btnClearClick();
  EXPECT_FALSE(TestFileExists(HistoryFile()));
}

TEST_F(HistoryTest, ADamagedHistoryShowsWhatCanBeReadAndIsKeptAsideWhenReplaced) {
  ASSERT_TRUE(AppendFixHis({Fixed("a.dll", 41459.5), Fixed("b.dll", 41460.5)}));
  std::string bytes = ReadTestFile(HistoryFile());
  // Everything before the second name is kept, so the file ends inside the second record and only
  // the first record can be read.
  const std::string damaged = bytes.substr(0, bytes.find("b.dll"));  // cut inside the second record
  ASSERT_TRUE(WriteTestFile(HistoryFile(), damaged));
  EXPECT_EQ(ShowHistory().Lines().size(), 1u);
  ASSERT_TRUE(AppendFixHis({Fixed("c.dll", 41461.5)}));
  const std::vector<TFixHisRec> after = ReadFixHis();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].FileName, "a.dll");
  EXPECT_EQ(after[1].FileName, "c.dll");
  // Appending to the damaged file sets its bytes aside as ".damaged", rewrites the readable record
  // plus the new one, and leaves no ".tmp" behind.
  EXPECT_EQ(ReadTestFile(HistoryFile() + ".damaged"), damaged);
  EXPECT_FALSE(TestFileExists(HistoryFile() + ".tmp"));
}

}  // namespace

/*
 * Checks how work-item names from a folder listing relate to bare names, which names may become
 * files, and the text shown for task status codes. Listing names and bare names meet by removing
 * one trailing .job extension.
 */
#include <gtest/gtest.h>

#include "TaskNames.h"
#include "TaskStatusText.h"

// Exactly one .job is stripped, in any letter case. Comparison ignores case but still needs the
// whole names to match.
TEST(TaskNames, ListedAndBareNamesDenoteTheSameItem) {
  EXPECT_EQ(WorkItemName("Korvane(070413210500).job"), "Korvane(070413210500)");
  EXPECT_EQ(WorkItemName("A.JOB"), "A");
  EXPECT_EQ(WorkItemName("A.job.job"), "A.job");  // only the listing's own extension goes
  EXPECT_EQ(WorkItemName(".job"), "");  // an item saved without a name
  EXPECT_EQ(WorkItemName("Plain"), "Plain");

  EXPECT_TRUE(SameWorkItemName("korvane(1).JOB", "KORVANE(1)"));
  EXPECT_TRUE(SameWorkItemName("Task", "tASK"));
  EXPECT_FALSE(SameWorkItemName("A.job.job", "A"));
  EXPECT_FALSE(SameWorkItemName("Task1", "Task"));
}

// Names are rejected when empty or when they hold a path, wildcard, quote, angle bracket, pipe or
// control character such as a tab. Blanks and non-ASCII letters pass.
TEST(TaskNames, OnlyNamesThatCanBeFilesAreValid) {
  EXPECT_TRUE(IsValidWorkItemName("Korvane(070413210500)"));
  EXPECT_TRUE(IsValidWorkItemName("Überprüfung 2"));
  for (const char* bad : {"", "a\\b", "a/b", "a:b", "a*", "a?", "a\"b", "<a>", "a|b", "a\tb"})
    EXPECT_FALSE(IsValidWorkItemName(bad)) << bad;
}

// Known codes map to fixed English sentences, while zero and unknown codes give empty text. Codes
// match exactly.
TEST(TaskStatusText, KnowsSuccessAndErrorCodes) {
  EXPECT_EQ(TaskStatusText(0x00041303), "The task has not yet run.");
  EXPECT_EQ(TaskStatusText(static_cast<std::int32_t>(0x80070057)), "The arguments are not valid.");
  EXPECT_EQ(TaskStatusText(static_cast<std::int32_t>(0x80041315)),
            "The Task Scheduler Service is not running.");
  EXPECT_EQ(TaskStatusText(0), "");
  EXPECT_EQ(TaskStatusText(0x00041309), "");  // the error form is 0x80041309
}

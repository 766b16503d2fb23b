#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "SearchFrm.h"
#include "ToolFrm.h"

namespace {

using ToolAndSearchItems = MainWindowFixture;

TEST_F(ToolAndSearchItems, OpenTheirPagesAndTheSearchItemShowsNoCaption) {
  WriteMenu(R"(<menu>
      <items res="MENU_TOOLS" type="mftMsTools"/>
      <items res="MENU_SEARCH" type="mftSearch"/>
    </menu>)");
  OpenWindow();
  Click(Item(mftMsTools));
  EXPECT_NE(OnlyPage<TFormTool>(), nullptr);
  Click(Item(mftSearch));
  EXPECT_NE(OnlyPage<TFormSearch>(), nullptr);
  // Its word mark is its caption, in every language (the test's English has a text for it).
  EXPECT_EQ(Item(mftSearch).Caption(), "");
  Click(Item(mftMsTools));
  EXPECT_NE(OnlyPage<TFormTool>(), nullptr);
}

}  // namespace

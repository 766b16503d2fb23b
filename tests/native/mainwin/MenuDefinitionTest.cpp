/*
 * Parses menu XML text into a TMenuDefinition and checks both the count of menu items and the list
 * of items that take a place, by way of a compact string.
 */
#include <gtest/gtest.h>

#include "MenuDefinition.h"

namespace {

// Each item is written as Type(Res), its children's types in brackets each followed by ";", and a
// trailing space. For example: "mftGame(MENU_GAME)[mftExeFix;mftSysFix;] ".
std::string Types(const TMenuDefinition& def) {
  std::string out;
  for (const TMenuEntryDef& item : def.Items) {
    out += item.Type + "(" + item.Res + ")";
    if (!item.Children.empty()) {
      out += "[";
      for (const TMenuEntryDef& sub : item.Children) out += sub.Type + ";";
      out += "]";
    }
    out += " ";
  }
  return out;
}

TEST(MenuDefinition, HiddenItemsAreCountedButTakeNoPlace) {
  const TMenuDefinition def = ParseMenuDefinition(R"(<?xml version="1.0"?>
<Korvane>
  <Application><AppName Text="x"/></Application>
  <menu>
    <items res="MENU" type="mftHome"/>
    <items res="MENU_SCAN" type="mftManualFix" visible="not">
      <par res="MENUSUBBUTTON" type="mftDllFix"/>
    </items>
    <items res="MENU_GAME" type="mftGame" visible="NOT">
      <par res="MENUSUBBUTTON" type="mftExeFix" visible="not"/>
      <par res="MENUSUBBUTTON" type="mftSysFix"/>
    </items>
    <Items res="MENU_ABOUT" type="mftAbout"/>
    <items res="MENU_MANAGE" type="whatever"/>
  </menu>
</Korvane>)");
  // "NOT" is not "not"; a sub-item's own visible is ignored; "Items" is no item.
  EXPECT_EQ(def.Count, 4);
  // Count is 4, for the four lowercase items including the hidden mftManualFix, while Items holds
  // only three. An unknown type such as "whatever" is kept as written.
  EXPECT_EQ(Types(def), "mftHome(MENU) mftGame(MENU_GAME)[mftExeFix;mftSysFix;] whatever(MENU_MANAGE) ");
}

TEST(MenuDefinition, NoMenuOrNoXmlGivesAnEmptyMenu) {
  // This covers a menu with no menu element, an unclosed document, empty text, and a menu nested
  // inside Application, which is not looked for there.
  for (const char* text : {"<Korvane><Application/></Korvane>", "<Korvane><menu>", "",
                           "<Korvane><Application><menu><items res='a' type='mftHome'/></menu></Application></Korvane>"}) {
    const TMenuDefinition def = ParseMenuDefinition(text);
    EXPECT_EQ(def.Count, 0) << text;
    EXPECT_TRUE(def.Items.empty()) << text;
  }
}

}  // namespace

#pragma once
// The side menu as the configuration file describes it: the "menu" element
// of "Config\Menu.xml", its "items" and their "par" sub-items. Names are
// matched exactly. Portable.
#include <string>
#include <string_view>
#include <vector>

struct TMenuEntryDef {
  std::string Res;   // base name of the pictures
  std::string Type;  // page kind name, also the caption's key
  std::vector<TMenuEntryDef> Children;  // sub-items ("par"), top items only
};

struct TMenuDefinition {
  int Count = 0;  // "items" elements read, shown or not
  std::vector<TMenuEntryDef> Items;  // the shown ones, in file order
};

// The menu of an XML document; empty when the text is no XML or has no
// "menu" element under its root. An item whose "visible" is exactly "not" is
// left out with its sub-items (and still counted).
TMenuDefinition ParseMenuDefinition(std::string_view xml);

/*
 * Reads the side menu from XML text with pugixml, keeping res and type for each shown item and its
 * par sub-items.
 */
#include "MenuDefinition.h"

#include <pugixml.hpp>

namespace {

TMenuEntryDef EntryOf(pugi::xml_node node) {
  return {node.attribute("res").value(), node.attribute("type").value(), {}};
}

}  // namespace

TMenuDefinition ParseMenuDefinition(std::string_view xml) {
  TMenuDefinition def;
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) return def;
  const pugi::xml_node menu = doc.document_element().child("menu");
  for (pugi::xml_node item : menu.children("items")) {
    ++def.Count;
    // Count grows before this test, so hidden items are counted too. A missing attribute reads as
    // an empty string.
    if (std::string_view(item.attribute("visible").value()) == "not") continue;
    TMenuEntryDef entry = EntryOf(item);
    for (pugi::xml_node sub : item.children("par")) entry.Children.push_back(EntryOf(sub));
    def.Items.push_back(std::move(entry));
  }
  return def;
}

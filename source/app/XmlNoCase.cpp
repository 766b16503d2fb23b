/*
 * Case-folded lookups over pugixml children and attributes using SameText. Each returns the first
 * match in document order.
 */
#include "XmlNoCase.h"

#include "TextUtils.h"

pugi::xml_node ChildNoCase(pugi::xml_node parent, std::string_view name) {
  for (pugi::xml_node child : parent.children())
    if (child.type() == pugi::node_element && SameText(child.name(), name)) return child;
  return {};
}

pugi::xml_attribute AttributeNoCase(pugi::xml_node node, std::string_view name) {
  for (pugi::xml_attribute a : node.attributes())
    if (SameText(a.name(), name)) return a;
  return {};
}

std::string AttributeText(pugi::xml_node node, std::string_view name) {
  // A missing attribute is an empty pugixml attribute whose value is "", so no check is needed
  // before copying.
  return AttributeNoCase(node, name).value();
}

std::string ChildAttributeText(pugi::xml_node parent, std::string_view child,
                               std::string_view attribute) {
  // A missing child is an empty node with no attributes, so the result is then empty as well.
  return AttributeText(ChildNoCase(parent, child), attribute);
}

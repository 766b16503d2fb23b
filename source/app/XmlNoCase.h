#pragma once
// Element and attribute look-ups whose names compare without regard to ASCII
// case, as the program's XML files are written by hand with varying case.
#include <pugixml.hpp>

#include <string>
#include <string_view>

// The first child element of that name, or an empty node.
pugi::xml_node ChildNoCase(pugi::xml_node parent, std::string_view name);
pugi::xml_attribute AttributeNoCase(pugi::xml_node node, std::string_view name);
// The attribute's value, empty when node or attribute is missing.
std::string AttributeText(pugi::xml_node node, std::string_view name);
// The attribute of the named child: AttributeText(ChildNoCase(parent, child), attribute).
std::string ChildAttributeText(pugi::xml_node parent, std::string_view child,
                               std::string_view attribute);

#pragma once
// Namespace-qualified element names for pugixml, which does not resolve
// namespaces itself: an element's local name, and its namespace looked up
// through the xmlns attributes in scope. Portable.
#include <pugixml.hpp>

#include <string_view>

// The name without its prefix.
std::string_view XmlLocalName(const pugi::xml_node& node);
// The namespace the element's prefix (or the default one) stands for; empty
// when none is declared.
std::string_view XmlNamespaceOf(const pugi::xml_node& node);
// An element of that namespace and local name.
bool IsXmlElement(const pugi::xml_node& node, std::string_view ns, std::string_view local);
// The first child element, or an empty node.
pugi::xml_node FirstXmlElement(const pugi::xml_node& parent);

/*
 * Splits a pugixml element name at its first colon. The prefix is resolved by searching xmlns
 * attributes on the element and then on its ancestors, and IsXmlElement combines both parts to
 * test an element's full name.
 */
#include "XmlNames.h"

#include <string>

std::string_view XmlLocalName(const pugi::xml_node& node) {
  const std::string_view name = node.name();
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string_view XmlNamespaceOf(const pugi::xml_node& node) {
  const std::string_view name = node.name();
  const size_t colon = name.find(':');
  // With no prefix the default declaration "xmlns" is searched; for "a:x" it is "xmlns:a".
  const std::string attribute =
      colon == std::string_view::npos ? std::string("xmlns") : "xmlns:" + std::string(name.substr(0, colon));
  // The nearest element with the declaration wins, and the walk stops at the document node. The
  // result views pugixml's attribute text, so it lives only as long as the document.
  for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent())
    if (const pugi::xml_attribute a = n.attribute(attribute.c_str())) return a.value();
  // An undeclared prefix and a missing default namespace both give an empty result, so an element
  // without a namespace matches an empty ns.
  return {};
}

bool IsXmlElement(const pugi::xml_node& node, std::string_view ns, std::string_view local) {
  return node.type() == pugi::node_element && XmlLocalName(node) == local && XmlNamespaceOf(node) == ns;
}

pugi::xml_node FirstXmlElement(const pugi::xml_node& parent) {
  // Text, comment and other non-element children are skipped.
  for (pugi::xml_node child : parent.children())
    if (child.type() == pugi::node_element) return child;
  return {};
}

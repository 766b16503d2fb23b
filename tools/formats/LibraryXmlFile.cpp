/*
 * Converts between the Library structure and its XML text using pugixml. WriteLibraryXml emits a
 * declaration, then a root carrying the edition and version, then one list element of file
 * entries. ReadLibraryXml parses the text, takes the root's attributes and reads every child
 * element of the first list element found. A parse failure or a missing root is reported through
 * the result's error text, with no library set.
 */
#include "LibraryXmlFile.h"

#include <pugixml.hpp>

#include <cstdio>
#include <ctime>
#include <sstream>

#include "NumberText.h"
#include "TextUtils.h"

namespace korvane {
namespace {

constexpr const char* kRootName = "KorvaneLibrary";
constexpr const char* kListName = "System";
constexpr const char* kEntryName = "File";

pugi::xml_node FindListElement(pugi::xml_node root) {
  // Depth-first, document order, strictly below the root; iterative so that a
  // deeply nested document cannot exhaust the stack.
  pugi::xml_node node = root.first_child();
  while (node) {
    if (node.type() == pugi::node_element && SameText(node.name(), kListName)) return node;
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != root && !node.next_sibling()) node = node.parent();
    if (node == root) break;
    node = node.next_sibling();
  }
  return {};
}

}  // namespace

std::string WriteLibraryXml(const Library& library) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child(kRootName);
  root.append_attribute("System") = library.system.c_str();
  root.append_attribute("Version") = std::to_string(library.version).c_str();
  pugi::xml_node list = root.append_child(kListName);
  for (const LibraryEntry& e : library.entries) {
    pugi::xml_node node = list.append_child(kEntryName);
    node.append_attribute("FileName") = e.fileName.c_str();
    node.append_attribute("FilePath") = e.filePath.c_str();
    // Sizes outside 0..INT32_MAX are left out, matching the reader's 32-bit parse, so such an
    // entry reads back with size -1.
    if (e.fileSize >= 0 && e.fileSize <= INT32_MAX)
      node.append_attribute("FileSize") = std::to_string(e.fileSize).c_str();
    node.append_attribute("FileVer") = e.fileVer.c_str();
    if (!e.creationTime.empty()) node.append_attribute("CreationTime") = e.creationTime.c_str();
    if (!e.sha256.empty()) node.append_attribute("SHA256") = e.sha256.c_str();
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  return out.str();
}

LibraryReadResult ReadLibraryXml(std::string_view xml) {
  LibraryReadResult result;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    result.error = std::string("not well-formed XML: ") + parsed.description();
    return result;
  }
  const pugi::xml_node root = doc.document_element();
  if (!root) {
    result.error = "no root element";
    return result;
  }
  Library library;
  library.system = root.attribute("System").as_string();
  // A missing or non-numeric Version reads as 0.
  library.version = ParseNumber<int64_t>(root.attribute("Version").as_string()).value_or(0);
  // hasFileList separates a document with an empty list from one that has no list at all.
  if (const pugi::xml_node list = FindListElement(root)) {
    library.hasFileList = true;
    for (pugi::xml_node node = list.first_child(); node; node = node.next_sibling()) {
      // Any element child counts as an entry, whatever its name; text and comment nodes are
      // skipped.
      if (node.type() != pugi::node_element) continue;
      LibraryEntry e;
      e.fileName = node.attribute("FileName").as_string();
      e.filePath = node.attribute("FilePath").as_string();
      // A missing, non-numeric or out-of-range FileSize becomes -1, the unknown marker.
      e.fileSize = ParseNumber<int32_t>(node.attribute("FileSize").as_string()).value_or(-1);
      e.fileVer = node.attribute("FileVer").as_string();
      e.creationTime = node.attribute("CreationTime").as_string();
      e.sha256 = node.attribute("SHA256").as_string();
      library.entries.push_back(std::move(e));
    }
  }
  result.library = std::move(library);
  return result;
}

std::string FormatXmlDate(int64_t unixSeconds, int milliseconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm parts{};
  // gmtime_r gives UTC; 0 seconds with 5 milliseconds gives 1970-01-01T00:00:00.005.
  gmtime_r(&t, &parts);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", parts.tm_year + 1900,
                parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                milliseconds);
  return text;
}

}  // namespace korvane

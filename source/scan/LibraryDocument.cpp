/*
 * Parses an inflated library into a document that owns its bytes, then answers questions about
 * root attributes and walks the file list once, in document order. OpenFileList must succeed
 * before EntryCount or NextEntry give anything, and Load drops the list position, so each reload
 * needs a new OpenFileList.
 */
#include "LibraryDocument.h"

#include <limits>

#include "TextUtils.h"
#include "XmlDate.h"

namespace {

std::string_view AttributeText(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute a = node.attribute(name);
  return a ? std::string_view(a.value()) : std::string_view();
}

// Depth-first, document order, the start node itself excluded.
pugi::xml_node FindElementBelow(const pugi::xml_node& start, std::string_view name) {
  // Walks without recursion: it goes down to a first child when there is one, and otherwise climbs
  // until a node has a next sibling. Climbing back to start ends the search, so the siblings of
  // start are never visited.
  pugi::xml_node node = start.first_child();
  while (node) {
    if (node.type() == pugi::node_element && SameText(node.name(), name)) return node;
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (!node.next_sibling()) {
      node = node.parent();
      if (node == start) return {};
    }
    node = node.next_sibling();
  }
  return {};
}

}  // namespace

TLibraryLoad TLibraryDocument::Load(std::string xml) {
  list_ = next_ = pugi::xml_node();
  count_ = 0;
  // The parse is done in place, so node texts point into buffer_. Entry views therefore last only
  // until the next Load or until the document goes.
  buffer_ = std::move(xml);
  const pugi::xml_parse_result result =
      doc_.load_buffer_inplace(buffer_.data(), buffer_.size(), pugi::parse_default);
  // This is tested before the general failure check, because pugixml reports a text without
  // elements as a failed parse, and it must come out as NoRoot.
  if (result.status == pugi::status_no_document_element) return TLibraryLoad::NoRoot;
  if (!result) return TLibraryLoad::NotWellFormed;
  return doc_.document_element() ? TLibraryLoad::Ok : TLibraryLoad::NoRoot;
}

std::string_view TLibraryDocument::RootAttribute(const char* name) const {
  return AttributeText(doc_.document_element(), name);
}

int TLibraryDocument::LibraryVersionFor(std::string_view editionName) const {
  if (!doc_.document_element() || !SameText(RootAttribute("System"), editionName)) return 0;
  // A Version that is not a decimal within int's range gives 0, the same as a wrong edition does.
  return static_cast<int>(ParseDecimal(RootAttribute("Version"), std::numeric_limits<int>::min(),
                                       std::numeric_limits<int>::max())
                              .value_or(0));
}

bool TLibraryDocument::OpenFileList() {
  const pugi::xml_node root = doc_.document_element();
  list_ = root ? FindElementBelow(root, "System") : pugi::xml_node();
  next_ = list_ ? list_.first_child() : pugi::xml_node();
  count_ = 0;
  // Only element children are counted, and NextEntry skips the same non-element nodes, so the
  // count equals the number of entries returned.
  for (pugi::xml_node n = next_; n; n = n.next_sibling())
    if (n.type() == pugi::node_element) ++count_;
  return static_cast<bool>(list_);
}

bool TLibraryDocument::NextEntry(TLibraryEntry& entry) {
  while (next_ && next_.type() != pugi::node_element) next_ = next_.next_sibling();
  if (!next_) return false;
  // The entry is reset so that an attribute this element lacks keeps its default rather than the
  // previous entry's value.
  entry = TLibraryEntry();
  // One pass over the attributes; the first of a repeated name counts.
  enum : unsigned { kName = 1, kPath = 2, kVer = 4, kSize = 8, kTime = 16, kHash = 32 };
  unsigned seen = 0;
  // With FileName="a" followed by FileName="b", the entry keeps "a". Attribute names are matched
  // with case here, unlike the "System" element.
  auto first = [&seen](unsigned bit) {
    const bool isFirst = (seen & bit) == 0;
    seen |= bit;
    return isFirst;
  };
  for (pugi::xml_attribute a = next_.first_attribute(); a; a = a.next_attribute()) {
    const std::string_view name = a.name();
    const std::string_view value = a.value();
    if (name == "FileName") {
      if (first(kName)) entry.FileName = value;
    } else if (name == "FilePath") {
      if (first(kPath)) entry.FilePath = value;
    } else if (name == "FileVer") {
      if (first(kVer)) entry.FileVer = value;
    } else if (name == "FileSize") {
      // A size that is not a decimal within int32's range becomes -1, the same as when it is
      // absent.
      if (first(kSize))
        entry.FileSize = static_cast<int32_t>(ParseDecimal(value, std::numeric_limits<int32_t>::min(),
                                                           std::numeric_limits<int32_t>::max())
                                                  .value_or(-1));
    } else if (name == "CreationTime") {
      if (first(kTime)) entry.CreationTime = XmlDateToDateTime(value);
    } else if (name == "SHA256") {
      if (first(kHash)) entry.Sha256 = value;
    }
  }
  next_ = next_.next_sibling();
  return true;
}

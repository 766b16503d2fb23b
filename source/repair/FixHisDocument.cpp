/*
 * Parses and rewrites the fix history XML with pugixml, keeping comments, processing instructions
 * and the declaration, so that appending to a whole document leaves its existing content as it
 * was. Load parses the bytes once, records whether the result is whole and collects the root's
 * element children, dropping the last one when the parse cut into it. ParseFixHis turns those
 * children into records. AppendFixHisXml and ClearedFixHisXml edit a whole document in place but
 * rebuild a damaged one through NewDocument. Both rewrite the declaration as UTF-8 before Save
 * writes indented UTF-8.
 */
#include "FixHisDocument.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "Utf16Text.h"
#include "XmlDate.h"

namespace {

constexpr char kRoot[] = "FixHis";
constexpr char kRecord[] = "His";
// Comments and processing instructions are kept, so appending changes nothing else.
constexpr unsigned kParseKeepAll =
    pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration;

// DecodeUtf8 advances i past each sequence. A 0xFFFD result counts as invalid only when the bytes
// it consumed are not the encoded U+FFFD itself, so text that really holds a replacement character
// still passes. Empty text is UTF-8.
bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    if (DecodeUtf8(text, i) == 0xFFFD && text.substr(start, i - start) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

// Text that is already valid UTF-8 is returned unchanged even when a decoder is given. Only
// invalid bytes go through decode, and without a decoder they are kept raw. A missing attribute
// yields empty text.
std::string TextOf(pugi::xml_node node, const char* name, TLegacyTextDecoder decode) {
  const std::string_view value = node.attribute(name).value();
  if (decode && !IsUtf8(value)) return decode(value);
  return std::string(value);
}

// A missing attribute and one that XmlDateToDateTime reads as 0 both give today, so a stored value
// of exactly 0 is replaced as well.
TDateTime DateOf(pugi::xml_node node, const char* name, TDateTime today) {
  const pugi::xml_attribute a = node.attribute(name);
  if (!a) return today;
  const TDateTime value = XmlDateToDateTime(a.value());
  return value == 0 ? today : value;
}

// A missing attribute, or text that ParseDecimal rejects under these bounds, gives -1.
int64_t SizeOf(pugi::xml_node node) {
  const pugi::xml_attribute a = node.attribute("FileSize");
  if (!a) return -1;
  return ParseDecimal(a.value(), -1, 1'000'000'000'000LL).value_or(-1);
}

TFixHisRec RecordOf(pugi::xml_node node, TDateTime today, TLegacyTextDecoder decode) {
  TFixHisRec r;
  r.FixDate = DateOf(node, "FixDate", today);
  r.FileName = TextOf(node, "FileName", decode);
  r.FilePath = TextOf(node, "FilePath", decode);
  r.FileVer = TextOf(node, "FileVer", decode);
  r.FileSize = SizeOf(node);
  r.CreationTime = DateOf(node, "CreationTime", today);
  return r;
}

// A document that read whole has a root element; anything else is damaged.
struct TLoaded {
  pugi::xml_document Doc;
  // True only when the parse succeeded and produced a root element.
  bool Whole = false;
  // The element children of the root that came through whole.
  std::vector<pugi::xml_node> Elements;
};

// When there is no root, root.first_child() is null, so Elements stays empty.
void Load(std::string_view bytes, TLoaded& loaded) {
  const pugi::xml_parse_result result =
      loaded.Doc.load_buffer(bytes.data(), bytes.size(), kParseKeepAll, pugi::encoding_auto);
  const pugi::xml_node root = loaded.Doc.document_element();
  loaded.Whole = result && root;
  for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element) loaded.Elements.push_back(child);
  // Cut short inside an element: that element holds what came before the cut
  // only. A document that merely lacks its closing root tag lost nothing.
  const bool cutAfterLastElement =
      result.status == pugi::status_end_element_mismatch && static_cast<size_t>(result.offset) + 1 >= bytes.size();
  // The emptiness check keeps pop_back off an empty vector when the damage came before any
  // element.
  if (!result && !cutAfterLastElement && !loaded.Elements.empty()) loaded.Elements.pop_back();
}

// Attributes are written in a fixed order, with FileSize as decimal text, so a size of -1 is
// written as "-1".
void AddRecord(pugi::xml_node root, const TFixHisRec& r) {
  pugi::xml_node his = root.append_child(kRecord);
  his.append_attribute("FixDate") = FixHisDateText(r.FixDate).c_str();
  his.append_attribute("FileName") = r.FileName.c_str();
  his.append_attribute("FilePath") = r.FilePath.c_str();
  his.append_attribute("FileSize") = std::to_string(r.FileSize).c_str();
  his.append_attribute("FileVer") = r.FileVer.c_str();
  his.append_attribute("CreationTime") = FixHisDateText(r.CreationTime).c_str();
}

void NewDocument(pugi::xml_document& doc) {
  // reset discards everything the damaged parse kept, including comments, before the fresh
  // declaration and root are added.
  doc.reset();
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  doc.append_child(kRoot);
}

// The declaration is written anew, so a whole document of another encoding
// is saved as the UTF-8 it then is.
void SetUtf8Declaration(pugi::xml_document& doc) {
  // When the first node is not a declaration, one is prepended. Any other attribute of an existing
  // declaration, such as standalone, is dropped.
  pugi::xml_node decl = doc.first_child();
  if (decl.type() != pugi::node_declaration) decl = doc.prepend_child(pugi::node_declaration);
  decl.remove_attributes();
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
}

std::string Save(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  return out.str();
}

}  // namespace

std::string FixHisDateText(TDateTime value) {
  int year, month, day, hour, minute, second, msec;
  DecodeDateTime(value, year, month, day, hour, minute, second, msec);
  char text[40];
  // A value with no fraction counts as midnight and gets the date alone. A value ending in .5 gets
  // "T12:00:00.000Z". The longest text is 24 characters, well inside the buffer.
  if (value == std::trunc(value))
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  else
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", year, month, day, hour, minute, second,
                  msec);
  return text;
}

TFixHisRead ParseFixHis(std::string_view bytes, TDateTime today, TLegacyTextDecoder decode) {
  TLoaded loaded;
  Load(bytes, loaded);
  TFixHisRead read;
  // Damaged is set separately from the records, so a damaged document can still return every
  // element that was read whole.
  read.Damaged = !loaded.Whole;
  for (pugi::xml_node node : loaded.Elements) read.Records.push_back(RecordOf(node, today, decode));
  return read;
}

std::string AppendFixHisXml(std::string_view existing, const std::vector<TFixHisRec>& records, TDateTime today,
                            TLegacyTextDecoder decode) {
  TLoaded loaded;
  Load(existing, loaded);
  // An empty existing text does not read whole either, so it is rebuilt with no salvaged records.
  // Salvaged records carry today and -1 for anything missing, and are written out with those
  // values.
  if (!loaded.Whole) {
    const TFixHisRead salvaged = ParseFixHis(existing, today, decode);
    NewDocument(loaded.Doc);
    for (const TFixHisRec& r : salvaged.Records) AddRecord(loaded.Doc.document_element(), r);
  }
  SetUtf8Declaration(loaded.Doc);
  for (const TFixHisRec& r : records) AddRecord(loaded.Doc.document_element(), r);
  return Save(loaded.Doc);
}

std::string ClearedFixHisXml(std::string_view existing) {
  TLoaded loaded;
  Load(existing, loaded);
  // Only the root's children are removed, including comments and text inside it. Nodes outside the
  // root, such as a leading comment, are kept.
  if (loaded.Whole) {
    pugi::xml_node root = loaded.Doc.document_element();
    while (root.first_child()) root.remove_child(root.first_child());
    SetUtf8Declaration(loaded.Doc);
  } else {
    NewDocument(loaded.Doc);
  }
  return Save(loaded.Doc);
}

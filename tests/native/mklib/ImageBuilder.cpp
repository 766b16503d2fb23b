/*
 * Builds Windows images at byte level for the version reader's tests. VersionNode trees are
 * serialized in the version resource layout, in the wide form or the 16-bit form. The resulting
 * blobs are wrapped in a minimal PE image with one .rsrc section, or in an NE image. Put16 and
 * Put32 write every multi-byte field little-endian and grow the string as needed, and Pad4 keeps
 * blocks 4-byte aligned.
 */
#include "ImageBuilder.h"

#include <cstring>

namespace {

// The value is written low byte first, and the string is zero-extended when the offset lies past
// its end. For example, Put16(s, 0, 0x1234) writes 34 12.
void Put16(std::string& s, size_t at, uint16_t v) {
  if (s.size() < at + 2) s.resize(at + 2);
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}

void Put32(std::string& s, size_t at, uint32_t v) {
  Put16(s, at, static_cast<uint16_t>(v & 0xFFFF));
  Put16(s, at + 2, static_cast<uint16_t>(v >> 16));
}

void Pad4(std::string& s) {
  while (s.size() % 4) s.push_back('\0');
}

// Each UTF-16 unit becomes two bytes, low byte first.
std::string Utf16(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

std::u16string Widen(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// The header is 6 bytes in the wide form (length, value length, type) and 4 bytes in the narrow
// form. It is followed by the NUL-terminated key and padding, then the value and padding, then the
// children, with padding only between them. For example, a narrow node keyed "A" with nothing else
// is 4+2 bytes padded to 8, so its length is 8.
std::string Serialize(const VersionNode& node, bool wide) {
  std::string out(wide ? 6 : 4, '\0');
  out += wide ? Utf16(Widen(node.key) + u'\0') : node.key + '\0';
  Pad4(out);
  out += node.value;
  Pad4(out);
  for (size_t i = 0; i < node.children.size(); ++i) {
    out += Serialize(node.children[i], wide);
    if (i + 1 < node.children.size()) Pad4(out);
  }
  // The length is written last so that it covers the children.
  Put16(out, 0, static_cast<uint16_t>(out.size()));
  Put16(out, 2, node.valueLength);
  if (wide) Put16(out, 4, node.text ? 1 : 0);
  return out;
}

}  // namespace

// "6.1" becomes 8 bytes with its NUL, and valueLength is 4 characters.
VersionNode TextNode(const std::string& key, const std::u16string& value) {
  VersionNode node;
  node.key = key;
  node.value = Utf16(value + u'\0');
  node.valueLength = static_cast<uint16_t>(value.size() + 1);
  node.text = true;
  return node;
}

VersionNode StandardVersion(const std::vector<std::pair<std::string, std::u16string>>& strings, uint16_t lang,
                            uint16_t codePage, bool withTranslation, const std::string& tableKey) {
  VersionNode root;
  root.key = "VS_VERSION_INFO";
  // The 52-byte fixed info is zeroed except for its 0xFEEF04BD signature at the start.
  root.value.assign(52, '\0');
  Put32(root.value, 0, 0xFEEF04BD);
  root.valueLength = 52;
  char key[16];
  // For example, lang 0x0409 and code page 0x04B0 give the key "040904B0". A non-empty tableKey
  // replaces it.
  std::snprintf(key, sizeof key, "%04X%04X", lang, codePage);
  VersionNode table;
  table.key = tableKey.empty() ? key : tableKey;
  table.text = true;
  for (const auto& [name, value] : strings) table.children.push_back(TextNode(name, value));
  VersionNode stringInfo;
  stringInfo.key = "StringFileInfo";
  stringInfo.text = true;
  stringInfo.children.push_back(table);
  root.children.push_back(stringInfo);
  if (withTranslation) {
    VersionNode translation;
    translation.key = "Translation";
    // The Translation value is 4 raw bytes, the language then the code page. It is not marked as
    // text.
    Put16(translation.value, 0, lang);
    Put16(translation.value, 2, codePage);
    translation.valueLength = 4;
    VersionNode varInfo;
    varInfo.key = "VarFileInfo";
    varInfo.text = true;
    varInfo.children.push_back(translation);
    root.children.push_back(varInfo);
  }
  return root;
}

std::string SerializeWide(const VersionNode& node) { return Serialize(node, true); }

// The node is copied and walked with an explicit stack, so the caller's tree is left unchanged.
// The pointers stay valid because no children vector is resized during the walk.
std::string SerializeNarrow(const VersionNode& node) {
  // 16-bit resources count text values in bytes.
  VersionNode copy = node;
  std::vector<VersionNode*> pending{&copy};
  while (!pending.empty()) {
    VersionNode* n = pending.back();
    pending.pop_back();
    if (n->text && !n->value.empty()) {
      std::string narrow;
      // Only the low byte of each UTF-16 unit is kept, and the NUL unit becomes a single 0 byte.
      // For example, "6.1" goes from 8 bytes to 4, and valueLength becomes 4 bytes.
      for (size_t i = 0; i + 1 < n->value.size(); i += 2) narrow.push_back(n->value[i]);
      n->value = narrow;
      n->valueLength = static_cast<uint16_t>(narrow.size());
    }
    for (VersionNode& c : n->children) pending.push_back(&c);
  }
  return Serialize(copy, false);
}

std::string BuildPe(bool pe32plus, const std::vector<ResourceLanguage>& languages) {
  const uint32_t sectionRva = 0x1000, sectionFile = 0x200;
  // Resource section: root, type and name directories, one data entry per language, then the blobs.
  std::string rsrc;
  const size_t n = languages.size();
  // A resource directory has a 16-byte header with the named-entry count at +12 and the ID-entry
  // count at +14, followed by 8-byte entries.
  auto directory = [&](size_t at, uint16_t ids) {
    Put16(rsrc, at + 14, ids);
    Put16(rsrc, at + 12, 0);
  };
  // root (types) -> names -> languages -> data entries
  const size_t root = 0, names = 24, langs = 48;
  // For one language, the data entries start at 48+16+8=72 and the blobs at 72+16=88.
  const size_t dataEntries = langs + 16 + 8 * n;
  const size_t blobs = dataEntries + 16 * n;
  rsrc.assign(blobs, '\0');
  directory(root, 1);
  Put32(rsrc, root + 16, 16);
  // The root holds one ID entry, type 16 (RT_VERSION). Its high bit marks the target as a
  // subdirectory, here the names directory at offset 24.
  Put32(rsrc, root + 20, 0x80000000u | names);
  directory(names, 1);
  Put32(rsrc, names + 16, 1);
  Put32(rsrc, names + 20, 0x80000000u | langs);
  directory(langs, static_cast<uint16_t>(n));
  for (size_t i = 0; i < n; ++i) {
    Put32(rsrc, langs + 16 + 8 * i, languages[i].language);
    // Language entries leave the high bit clear, so they point at 16-byte data entries rather than
    // at further directories.
    Put32(rsrc, langs + 20 + 8 * i, static_cast<uint32_t>(dataEntries + 16 * i));
    // This pads so that each blob starts on a 4-byte boundary within the section.
    Pad4(rsrc);
    const size_t blobAt = rsrc.size();
    rsrc += languages[i].blob;
    // The data entry holds the blob's RVA, the section RVA plus its offset in the section,
    // followed by its size.
    Put32(rsrc, dataEntries + 16 * i, sectionRva + static_cast<uint32_t>(blobAt));
    Put32(rsrc, dataEntries + 16 * i + 4, static_cast<uint32_t>(languages[i].blob.size()));
  }
  Pad4(rsrc);

  std::string image(sectionFile, '\0');
  image[0] = 'M';
  image[1] = 'Z';
  // e_lfanew points at the PE signature at 0x40, and the COFF header follows at 0x44 with the
  // machine, one section and the optional header size.
  Put32(image, 0x3C, 0x40);
  std::memcpy(image.data() + 0x40, "PE\0\0", 4);
  const size_t coff = 0x44;
  const uint16_t optionalSize = pe32plus ? 240 : 224;
  Put16(image, coff, pe32plus ? 0x8664 : 0x14C);
  Put16(image, coff + 2, 1);
  Put16(image, coff + 16, optionalSize);
  const size_t opt = coff + 20;
  Put16(image, opt, pe32plus ? 0x20B : 0x10B);
  // NumberOfRvaAndSizes and the data directories sit at different offsets in PE32+ and PE32. The
  // resource directory is entry 2, at +16.
  const size_t countField = pe32plus ? 108 : 92, dirs = pe32plus ? 112 : 96;
  Put32(image, opt + countField, 16);
  Put32(image, opt + dirs + 16, sectionRva);
  Put32(image, opt + dirs + 20, static_cast<uint32_t>(rsrc.size()));
  const size_t section = opt + optionalSize;
  std::memcpy(image.data() + section, ".rsrc", 5);
  // The section header fields are VirtualSize, VirtualAddress, SizeOfRawData and PointerToRawData,
  // so the section's raw data begins at file offset 0x200.
  Put32(image, section + 8, static_cast<uint32_t>(rsrc.size()));
  Put32(image, section + 12, sectionRva);
  Put32(image, section + 16, static_cast<uint32_t>(rsrc.size()));
  Put32(image, section + 20, sectionFile);
  // The headers are cut to 0x200 bytes so that rsrc lands exactly at sectionFile.
  image.resize(sectionFile);
  return image + rsrc;
}

// The NE header is at 0x40, and its +0x24 field places the resource table at 0x80.
std::string BuildNe(const std::string& blob) {
  std::string image(0x100, '\0');
  image[0] = 'M';
  image[1] = 'Z';
  Put32(image, 0x3C, 0x40);
  image[0x40] = 'N';
  image[0x41] = 'E';
  const size_t table = 0x40 + 0x40;
  Put16(image, 0x40 + 0x24, 0x40);  // resource table, from the NE header
  Put16(image, table, 4);          // offsets and lengths in 16-byte units
  // This is the type ID 16 with the high bit set, holding one resource.
  Put16(image, table + 2, 0x8010);
  Put16(image, table + 4, 1);
  const size_t nameInfo = table + 10;
  // The offset and length are in 16-byte units: the blob sits at 0x100, and a 100-byte blob gives
  // (100+15)>>4 = 7 units. The resource ID is 1, with the high bit set.
  Put16(image, nameInfo, 0x100 >> 4);
  Put16(image, nameInfo + 2, static_cast<uint16_t>((blob.size() + 15) >> 4));
  Put16(image, nameInfo + 6, 0x8001);
  Put16(image, nameInfo + 12, 0);  // end of the types
  image.resize(0x100);
  std::string padded = blob;
  while (padded.size() % 16) padded.push_back('\0');
  return image + padded;
}

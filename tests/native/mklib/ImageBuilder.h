#pragma once
// Builds small Windows images (PE32, PE32+ and NE) holding version resources,
// for the version reader's tests.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One node of a version resource: key, value and children.
struct VersionNode {
  std::string key;
  std::string value;  // raw bytes of the value
  uint16_t valueLength = 0;  // as written in the node (characters for text)
  bool text = false;
  std::vector<VersionNode> children;
};

// A node holding a UTF-16 text value (from UTF-8), counted in characters with its NUL.
VersionNode TextNode(const std::string& key, const std::u16string& value);

// A typical resource: fixed info, one string table "<lang><cp>" with the
// strings, and a translation (lang, cp) unless `withTranslation` is false.
VersionNode StandardVersion(const std::vector<std::pair<std::string, std::u16string>>& strings,
                            uint16_t lang = 0x0409, uint16_t codePage = 0x04B0, bool withTranslation = true,
                            const std::string& tableKey = "");

std::string SerializeWide(const VersionNode& node);
// The 16-bit form (ANSI keys and values, no type word), as in NE files.
std::string SerializeNarrow(const VersionNode& node);

struct ResourceLanguage {
  uint16_t language;
  std::string blob;
};

// A PE image with one ".rsrc" section holding RT_VERSION #1 in each language.
std::string BuildPe(bool pe32plus, const std::vector<ResourceLanguage>& languages);
// An NE image whose resource table holds RT_VERSION #1.
std::string BuildNe(const std::string& blob);

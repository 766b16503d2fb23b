/*
 * Reads the skin description into a TSkinConfig with pugixml. GroupReader wraps one group element
 * and reads its named children as trimmed text, bounded integers, colours or switches, throwing
 * SkinValueMissing with the missing name. ParseSkinConfig walks the five groups in fixed order
 * through tables of member pointers, and turns the first such exception into a false result with
 * the name in failure.
 */
#include "SkinConfig.h"

#include <pugixml.hpp>

#include <initializer_list>
#include <utility>
#include <stdexcept>
#include <vector>

#include "TextUtils.h"

namespace {

// A private exception type, so the catch in ParseSkinConfig takes only read failures and lets
// other exceptions pass on.
class SkinValueMissing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GroupReader {
 public:
  explicit GroupReader(pugi::xml_node group) : group_(group) {}

  std::string Text(const char* name) const {
    pugi::xml_node child = group_.child(name);
    // The child's name becomes the exception text, which ends up in failure.
    if (!child) throw SkinValueMissing(name);
    return Trim(child.text().as_string());
  }
  int Integer(const char* name) const {
    long long v = 0;
    // Unparseable text and values outside the 32-bit int range both throw, so a size of 3000000000
    // stops reading.
    if (!ParseSkinInteger(Text(name), v) || v < INT32_MIN || v > INT32_MAX) throw SkinValueMissing(name);
    return static_cast<int>(v);
  }
  std::uint32_t Color(const char* name, std::uint32_t fallback) const {
    long long v = 0;
    pugi::xml_node child = group_.child(name);
    // Unlike the other readers this never throws: a missing child, bad text or a value outside
    // 0..0xFFFFFF returns the fallback.
    if (!child || !ParseSkinInteger(child.text().as_string(), v) || v < 0 || v > 0xFFFFFF) return fallback;
    return static_cast<std::uint32_t>(v);
  }
  bool Switch(const char* name) const {
    // A missing child or attribute reads as empty text, which matches neither a word nor a digit
    // and so throws.
    pugi::xml_attribute a = group_.child(name).attribute("Value");
    const std::string v = Trim(a.as_string());
    if (SameText(v, "true") || v == "1") return true;
    if (SameText(v, "false") || v == "0") return false;
    throw SkinValueMissing(name);
  }

 private:
  pugi::xml_node group_;
};

}  // namespace

bool ParseSkinInteger(std::string_view text, long long& value) { return TryParseInteger(text, value); }

bool ParseSkinConfig(std::string_view xml, const TSkinColorDefaults& defaults, TSkinConfig& c,
                     std::string& failure) {
  // The colours take their defaults first, so a skin that stops early still has them.
  c.CaptionActiveColor = defaults.CaptionActive;
  c.CaptionDeActiveColor = defaults.CaptionInactive;
  c.TextColor = defaults.WindowText;
  c.FFormColor = defaults.ButtonFace;
  c.TransparentColor = 0xFF00FF;
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) {
    failure = "not an XML document";
    return false;
  }
  // Only element children count, so comments or text between groups do not shift the positions.
  std::vector<pugi::xml_node> groups;
  for (pugi::xml_node n : doc.document_element().children())
    if (n.type() == pugi::node_element) groups.push_back(n);
  try {
    auto group = [&](size_t i) {
      // Fewer than five groups throws with a name such as "group 3", keeping what groups 0 to 2
      // gave.
      if (i >= groups.size()) throw SkinValueMissing("group " + std::to_string(i));
      return GroupReader(groups[i]);
    };
    using Text = std::string TSkinConfig::*;
    using Int = int TSkinConfig::*;
    using Switch = bool TSkinConfig::*;
    const GroupReader g0 = group(0);
    for (auto [field, name] : {std::pair<Text, const char*>{&TSkinConfig::BmpIcon, "BmpIcon"},
                               {&TSkinConfig::BmpLeft, "BmpLeft"}, {&TSkinConfig::BmpCaption, "BmpCaption"},
                               {&TSkinConfig::BmpRight, "BmpRight"}, {&TSkinConfig::BmpBottom, "BmpBottom"},
                               {&TSkinConfig::BmpMin, "BmpMin"}, {&TSkinConfig::BmpRestore, "BmpRestore"},
                               {&TSkinConfig::BmpMax, "BmpMax"}, {&TSkinConfig::BmpClose, "BmpClose"}})
      c.*field = g0.Text(name);
    // Group 1 cannot fail; each colour falls back to the same default written above.
    const GroupReader g1 = group(1);
    c.CaptionActiveColor = g1.Color("CaptionActiveColor", defaults.CaptionActive);
    c.CaptionDeActiveColor = g1.Color("CaptionDeActiveColor", defaults.CaptionInactive);
    c.TextColor = g1.Color("TextColor", defaults.WindowText);
    c.FFormColor = g1.Color("FormColor", defaults.ButtonFace);
    c.TransparentColor = g1.Color("TransparentColor", 0xFF00FF);
    const GroupReader g2 = group(2);
    c.CaptionFont = g2.Text("CaptionFont");
    c.CaptionFontSize = g2.Integer("CaptionFontSize");
    const GroupReader g3 = group(3);
    // The integers are read before the three switches of the same group, so a bad integer leaves
    // the switches as they were.
    for (auto [field, name] : {std::pair<Int, const char*>{&TSkinConfig::IconLeft, "ImageIconLeft"},
                               {&TSkinConfig::IconTop, "ImageIconTop"},
                               {&TSkinConfig::CaptionTextLeft, "CaptionTextLeft"},
                               {&TSkinConfig::CaptionTop, "CaptionTop"},
                               {&TSkinConfig::LeftCaptionWidth, "LeftCaptionWidth"},
                               {&TSkinConfig::RightCaptionWidth, "RightCaptionWidth"},
                               {&TSkinConfig::LeftBottomWidth, "LeftBottomWidth"},
                               {&TSkinConfig::RightBottomWidth, "RightBottomWidth"}})
      c.*field = g3.Integer(name);
    for (auto [field, name] : {std::pair<Switch, const char*>{&TSkinConfig::AllowChangeSkinColor, "AllowChangeSkinColor"},
                               {&TSkinConfig::AllowChangeFormColor, "AllowChangeFormColor"},
                               {&TSkinConfig::AllowDeactivateSkin, "AllowDeactivateSkin"}})
      c.*field = g3.Switch(name);
    const GroupReader g4 = group(4);
    for (auto [field, name] : {std::pair<Int, const char*>{&TSkinConfig::CloseBtnTop, "CloseBtnTop"},
                               {&TSkinConfig::CloseBtnRight, "CloseBtnRight"},
                               {&TSkinConfig::MaxAndRestoreBtnTop, "MaxAndRestoreBtnTop"},
                               {&TSkinConfig::MaxAndRestoreBtnRight, "MaxAndRestoreBtnRight"},
                               {&TSkinConfig::MinBtnTop, "MinBtnTop"}, {&TSkinConfig::MinBtnRight, "MinBtnRight"}})
      c.*field = g4.Integer(name);
  } catch (const SkinValueMissing& e) {
    // Only the failing value's name is reported; everything assigned before it stays in c.
    failure = e.what();
    return false;
  }
  return true;
}

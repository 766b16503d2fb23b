#include "HtmlRuns.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <map>
#include <utility>

#include "TextUtils.h"
#include "Utf16Text.h"

namespace {

// Point sizes outside this range come from broken markup; they are kept
// within it rather than asking the painter for absurd fonts.
constexpr float kMinSize = 1;
constexpr float kMaxSize = 72;

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct TTag {
  bool Closing = false;
  std::string Name;                               // lower case
  std::map<std::string, std::string> Attributes;  // names in lower case
};

// Reads the inside of "<...>". False when it does not look like a tag (the
// "<" is then text): a tag name must start right after "<" or "</".
bool ReadTag(std::string_view inside, TTag& tag) {
  size_t i = 0;
  // Comments and declarations: tags of no name, skipped.
  if (!inside.empty() && (inside[0] == '!' || inside[0] == '?')) return true;
  if (i < inside.size() && inside[i] == '/') {
    tag.Closing = true;
    ++i;
  }
  if (i >= inside.size() ||
      !((inside[i] >= 'a' && inside[i] <= 'z') || (inside[i] >= 'A' && inside[i] <= 'Z')))
    return false;
  const size_t nameStart = i;
  while (i < inside.size() && IsNameChar(inside[i])) ++i;
  tag.Name = LowerAscii(inside.substr(nameStart, i - nameStart));
  while (i < inside.size()) {
    // Anything that starts no attribute name (stray quotes, a closing "/") is skipped.
    if (!IsNameChar(inside[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < inside.size() && IsNameChar(inside[i])) ++i;
    std::string name = LowerAscii(inside.substr(start, i - start));
    while (i < inside.size() && IsSpace(inside[i])) ++i;
    std::string value;
    if (i < inside.size() && inside[i] == '=') {
      ++i;
      while (i < inside.size() && IsSpace(inside[i])) ++i;
      if (i < inside.size() && (inside[i] == '"' || inside[i] == '\'')) {
        const char quote = inside[i++];
        const size_t end = std::min(inside.find(quote, i), inside.size());
        value = std::string(inside.substr(i, end - i));
        i = end + 1;
      } else {
        const size_t start = i;
        while (i < inside.size() && !IsSpace(inside[i])) ++i;
        value = std::string(inside.substr(start, i - start));
      }
    }
    tag.Attributes.emplace(std::move(name), std::move(value));
  }
  return true;
}

bool ParseInt(std::string_view text, int& value) {
  long long v = 0;
  if (!TryParseInteger(text, v) || v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

// Decodes the entity at markup[i] ("&...;") into out and moves i past it.
// False when it is not one we know; the "&" is then text.
bool ReadEntity(std::string_view markup, size_t& i, std::string& out) {
  const size_t semicolon = markup.find(';', i + 1);
  if (semicolon == std::string_view::npos || semicolon - i > 10) return false;
  const std::string name = LowerAscii(markup.substr(i + 1, semicolon - i - 1));
  static const std::pair<const char*, const char*> kNamed[] = {
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
  for (const auto& [entity, text] : kNamed) {
    if (name == entity) {
      out += text;
      i = semicolon + 1;
      return true;
    }
  }
  if (name.size() < 2 || name[0] != '#') return false;
  unsigned long code = 0;
  const bool hex = name[1] == 'x';
  const std::string_view digits = std::string_view(name).substr(hex ? 2 : 1);
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || code == 0 ||
      code > 0x10FFFF)
    return false;
  AppendUtf8(out, static_cast<char32_t>(code));
  i = semicolon + 1;
  return true;
}

class TRunBuilder {
 public:
  explicit TRunBuilder(const THtmlStyle& base) : FStyle(base) {}

  void AddText(std::string_view text) {
    if (text.empty()) return;
    if (FRuns.empty() || FRuns.back().Kind != THtmlRunKind::Text || !(FRuns.back().Style == FStyle)) {
      THtmlRun run;
      run.Style = FStyle;
      FRuns.push_back(std::move(run));
    }
    FRuns.back().Text += text;
  }

  void Apply(const TTag& tag) {
    if (tag.Closing) {
      Close(tag.Name);
      return;
    }
    if (tag.Name == "br") {
      THtmlRun run;
      run.Kind = THtmlRunKind::LineBreak;
      FRuns.push_back(std::move(run));
    } else if (tag.Name == "img") {
      int index = -1;
      const auto src = tag.Attributes.find("src");
      if (src != tag.Attributes.end() && ParseInt(src->second, index) && index >= 0) {
        THtmlRun run;
        run.Kind = THtmlRunKind::Image;
        run.ImageIndex = index;
        FRuns.push_back(std::move(run));
      }
    } else if (tag.Name == "b") {
      Open(tag.Name);
      FStyle.Bold = true;
    } else if (tag.Name == "font") {
      Open(tag.Name);
      if (const auto size = tag.Attributes.find("size"); size != tag.Attributes.end()) {
        int points = 0;
        if (ParseInt(size->second, points) && points > 0)
          FStyle.Size = std::clamp(static_cast<float>(points), kMinSize, kMaxSize);
      }
      if (const auto color = tag.Attributes.find("color"); color != tag.Attributes.end()) {
        std::uint32_t value = 0x000000;
        FStyle.Color = ParseHtmlColor(Trim(color->second), value) ? value : 0x000000;
      }
    }
    // Other tags carry nothing we draw.
  }

  std::vector<THtmlRun> Take() { return std::move(FRuns); }

 private:
  void Open(const std::string& name) { FOpen.emplace_back(name, FStyle); }

  // Back to the style before the innermost open tag of that name; the tags
  // opened inside it end with it. A closing tag without an opening one is ignored.
  void Close(const std::string& name) {
    for (size_t i = FOpen.size(); i-- > 0;) {
      if (FOpen[i].first != name) continue;
      FStyle = FOpen[i].second;
      FOpen.resize(i);
      return;
    }
  }

  THtmlStyle FStyle;
  std::vector<std::pair<std::string, THtmlStyle>> FOpen;
  std::vector<THtmlRun> FRuns;
};

}  // namespace

bool ParseHtmlColor(std::string_view text, std::uint32_t& color) {
  if (text.size() != 7 || text[0] != '#') return false;
  std::uint32_t value = 0;
  for (size_t i = 1; i < 7; ++i) {
    const int digit = HexValue(text[i]);
    if (digit < 0) return false;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  color = value;
  return true;
}

std::vector<THtmlRun> ParseHtmlRuns(std::string_view markup, const THtmlStyle& base) {
  TRunBuilder builder(base);
  std::string text;
  auto flush = [&] {
    builder.AddText(text);
    text.clear();
  };
  size_t i = 0;
  while (i < markup.size()) {
    const char c = markup[i];
    if (c == '<') {
      const size_t close = markup.find('>', i + 1);
      TTag tag;
      if (close != std::string_view::npos) {
        const std::string_view inside = markup.substr(i + 1, close - i - 1);
        if (inside.find('<') == std::string_view::npos && ReadTag(inside, tag)) {
          flush();
          builder.Apply(tag);
          i = close + 1;
          continue;
        }
      }
      text += '<';
      ++i;
    } else if (c == '&') {
      if (!ReadEntity(markup, i, text)) {
        text += '&';
        ++i;
      }
    } else {
      // Line ends and tabs inside the text are spaces, as in HTML.
      text += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
      ++i;
    }
  }
  flush();
  return builder.Take();
}

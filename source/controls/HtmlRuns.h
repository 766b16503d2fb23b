#pragma once
// The small HTML-like markup of painted text lines (the splash lines):
// <B>, <FONT size=".." color="#RRGGBB">, <IMG src="n"> and <br>, with the
// entities &amp; &lt; &gt; &quot;. Parsed into runs that a painter draws in
// order. The reader is forgiving: unknown tags are skipped, unclosed ones run
// to the end, a "<" that starts no tag is text, a bad colour is black.
// Portable.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct THtmlStyle {
  bool Bold = false;
  float Size = 9;                  // points
  std::uint32_t Color = 0x000000;  // 0xRRGGBB

  bool operator==(const THtmlStyle&) const = default;
};

enum class THtmlRunKind { Text, Image, LineBreak };

struct THtmlRun {
  THtmlRunKind Kind = THtmlRunKind::Text;
  std::string Text;     // Text runs: UTF-8, entities decoded
  THtmlStyle Style;     // Text runs
  int ImageIndex = -1;  // Image runs: index into the painter's image list

  bool operator==(const THtmlRun&) const = default;
};

// Runs of `markup`, starting in style `base`. Neighbouring text of one style
// forms one run; an image index below 0 gives no run.
std::vector<THtmlRun> ParseHtmlRuns(std::string_view markup, const THtmlStyle& base = {});

// Reads "#RRGGBB" (hex digits of either case); false for anything else.
bool ParseHtmlColor(std::string_view text, std::uint32_t& color);

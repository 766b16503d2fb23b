/*
 * Turns the INI-style configuration text of a content root into a ServerConfig, starting from the
 * struct's defaults and overwriting them with what the file sets. LoadServerConfig reads the file
 * under the root, or parses empty text when stat fails, so a root without the file still gets
 * defaults. ParseServerConfig walks the text line by line and tracks the current section between
 * lines. Link pages come either only from the [pages] section or, when it gives none, from
 * DefaultLinkPages built with the final product name.
 */
#include "ServerConfig.h"

#include <sys/stat.h>

#include <stdexcept>

#include "FileMapping.h"
#include "TextUtils.h"

namespace korvane {

// Builds seven fixed link pages, with the product name inserted into titles and texts; used only
// when the configuration lists no page.
std::vector<LinkPage> DefaultLinkPages(const std::string& product) {
  return {
      {"/", product, product + " finds the Windows system files that your installation should hold and does not, "
                               "and puts them back from the maker's servers."},
      {"/support/", "Support", "Write to the " + product + " support team with the name of the file, your "
                               "Windows edition and what you saw. We answer within two working days."},
      {"/news/", "News", "Reference libraries are refreshed whenever Windows updates change system files; "
                         + product + " downloads the newest one for your edition at every start."},
      {"/help/", "Help", "Press Scan on the home page to look for missing system files, then Repair to download "
                         "them into place. The history page lists every file " + product + " restored."},
      {"/download/", "Download", "The newest version of " + product + " can be downloaded here. Installing it over "
                                 "the old one keeps your settings and fix history."},
      {"/how-it-works/", "How " + product + " works",
       "Each Windows edition has a reference library listing every file of a clean installation. " + product +
           " compares it with your Windows folder and fetches only the files that are missing."},
      {"/how-to-install-game-files/", "How to install game files",
       "Copy the downloaded file into the folder of the game that asked for it (the folder holding its .exe). "
       "If the game still reports it missing, copy it into the SysWOW64 folder of a 64-bit Windows, or "
       "System32 of a 32-bit one."},
  };
}

ServerConfig ParseServerConfig(std::string_view text, const std::string& root) {
  ServerConfig config;
  // Set by the first [pages] entry; a [pages] header with no entries under it still leaves the
  // default pages in place.
  bool customPages = false;
  std::string section;
  // Counts every line, blank and comment lines included, so an error names the line a person sees
  // in an editor, counting from 1.
  size_t lineNo = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string line = Trim(text.substr(start, end - start));
    start = end + 1;
    ++lineNo;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    // Each malformed line stops parsing entirely with a runtime_error; nothing parsed so far is
    // returned.
    auto fail = [&](const std::string& why) {
      throw std::runtime_error(std::string(kConfigFileName) + " line " + std::to_string(lineNo) + ": " + why);
    };
    if (line.front() == '[') {
      if (line.back() != ']') fail("unclosed section name");
      // Strips the brackets, so "[ Site ]" becomes "site"; "[]" gives an empty name that the next
      // check refuses.
      section = LowerAscii(Trim(line.substr(1, line.size() - 2)));
      if (section != "site" && section != "trees" && section != "pages") fail("unknown section [" + section + "]");
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos) fail("expected name = value");
    const std::string key = Trim(line.substr(0, eq));
    const std::string value = Trim(line.substr(eq + 1));
    if (key.empty()) fail("empty name");
    // Site keys are compared with SameText; a key set twice keeps its last value.
    if (section == "site") {
      if (SameText(key, "ProgramVersion")) config.programVersion = value;
      else if (SameText(key, "ProductName")) config.productName = value;
      else if (SameText(key, "PublicUrl")) config.publicUrl = value;
      else fail("unknown setting " + key);
    } else if (section == "trees") {
      if (value.empty()) fail("no folder for " + key);
      // A folder beginning with "/" is taken as it is, any other is joined to the root: "Win10 =
      // files/w10" under root "/srv" gives "/srv/files/w10". A repeated edition name adds a second
      // pair rather than replacing the first.
      config.trees.emplace_back(key, value[0] == '/' ? value : root + "/" + value);
    } else if (section == "pages") {
      if (key[0] != '/') fail("a page path begins with /");
      // The title is the text before the first "|" and the page text the rest: "Help | Press Scan"
      // gives title "Help", text "Press Scan"; with no "|" the whole value is the title and the
      // text is empty.
      const size_t bar = value.find('|');
      config.pages.push_back({key, Trim(value.substr(0, bar)),
                              bar == std::string::npos ? std::string() : Trim(value.substr(bar + 1))});
      customPages = true;
    } else {
      fail("setting outside a section");
    }
  }
  // Runs after the whole file, so a ProductName set anywhere in [site] reaches the default page
  // texts.
  if (!customPages) config.pages = DefaultLinkPages(config.productName);
  return config;
}

ServerConfig LoadServerConfig(const std::string& root) {
  const std::string path = root + "/" + kConfigFileName;
  struct stat st {};
  // Any stat failure, not only a missing file, falls back to the defaults.
  if (stat(path.c_str(), &st) != 0) return ParseServerConfig("", root);
  return ParseServerConfig(ReadWholeFile(path), root);
}

}  // namespace korvane

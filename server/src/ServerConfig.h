#pragma once
// What a content root says about itself, in "korvane-server.conf" (INI form):
//
//   [site]
//   ProgramVersion = 6.0.0.1     ; answered by /app/getkorvaneversion.aspx
//   ProductName = Korvane
//   PublicUrl = http://host:port ; base of the service address in the WSDL
//                                ; (default: the address the request came to)
//   [trees]
//   <edition name> = <folder>    ; file tree served at /<edition>/ (default:
//                                ; the folder files/<edition> of the root)
//   [pages]
//   /support/ = Title | Text     ; plain link pages (a default set otherwise)
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvane {

struct LinkPage {
  std::string path;  // "/support/"
  std::string title;
  std::string text;
};

struct ServerConfig {
  std::string programVersion = "6.0.0.1";
  std::string productName = "Korvane";
  std::string publicUrl;
  std::vector<std::pair<std::string, std::string>> trees;  // edition, folder
  std::vector<LinkPage> pages;
};

inline constexpr const char* kConfigFileName = "korvane-server.conf";

// Reads root/korvane-server.conf; a missing file gives the defaults. Throws
// std::runtime_error naming the line of a malformed file.
ServerConfig LoadServerConfig(const std::string& root);
ServerConfig ParseServerConfig(std::string_view text, const std::string& root);
std::vector<LinkPage> DefaultLinkPages(const std::string& productName);

}  // namespace korvane

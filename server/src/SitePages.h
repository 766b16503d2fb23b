#pragma once
// The HTML pages of the maker's web site and of the DLL information site.
#include <string>
#include <string_view>

#include "LibraryCatalog.h"
#include "ServerConfig.h"

namespace korvane {

// Reason phrase of an HTTP status ("Not Found").
std::string StatusText(int status);
std::string HtmlPage(std::string_view product, std::string_view title, std::string_view bodyHtml);
std::string ErrorPage(std::string_view product, int status, std::string_view message);
std::string LinkPageHtml(std::string_view product, const LinkPage& page);

// "/find/": a search over the file names of every library; `query` is the
// text searched for (part of a name, without case), `edition` narrows it.
std::string FindPageHtml(std::string_view product, const CatalogSnapshot& libraries, std::string_view query,
                         std::string_view edition);

struct DllInfoQuery {
  std::string filePath;   // as the program sends it, "System32\" or ""
  bool hasFilePath = false;
  std::string fileName;
  std::string edition;
};

// "/dll-info.aspx": what the library of the edition knows of the file; the
// status is 404 when it knows nothing.
std::string DllInfoPageHtml(std::string_view product, const CatalogSnapshot& libraries, const DllInfoQuery& query,
                            int& status);

std::string ServiceHelpHtml(std::string_view product, std::string_view wsdlUrl);

}  // namespace korvane

/*
 * Builds the server's HTML pages as strings: a common page frame, error and plain link pages, the
 * file-name search page, the per-file information page and the help page of the report service.
 * HtmlPage is the frame every other builder ends in; it escapes the title and product but inserts
 * the body unchanged, so each caller escapes its own values before handing over body markup. The
 * search and information pages walk a CatalogSnapshot of libraries and their entries, naming an
 * edition by its library's system name or, when that is empty, by its stem. Both pages cap how
 * many rows they render with kMaxFindResults.
 */
#include "SitePages.h"

#include <sstream>

#include "MarkupText.h"
#include "TextUtils.h"
#include "UrlText.h"

namespace korvane {
namespace {

// Caps the result rows on the search page and the "Elsewhere" rows on the information page;
// matches beyond it are still counted on the search page.
constexpr size_t kMaxFindResults = 500;

// Normalises a folder for comparison: trailing slashes and backslashes are dropped and ASCII is
// lowered, so "System32\" and "system32" compare equal, and "\" becomes "" like an empty path.
std::string SameFolder(std::string_view path) {
  std::string folder(path);
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return LowerAscii(folder);
}

// Slashes are percent-encoded too (keepSlash false); the caller still escapes the result for the
// href attribute, turning each "&" into "&amp;".
std::string DllInfoLink(const LibraryEntry& e, std::string_view edition) {
  return "/dll-info.aspx?szFilePath=" + PercentEncode(e.filePath, false) +
         "&szFileName=" + PercentEncode(e.fileName, false) + "&szOperationSys=" + PercentEncode(edition, false);
}

// A negative size marks an unknown size.
std::string SizeText(int64_t size) { return size < 0 ? "unknown" : std::to_string(size) + " bytes"; }

// Writes one six-column row matching kTableHead; an empty folder is shown as "\" and the edition
// column falls back to the library stem when its system name is empty.
void EntryRows(std::ostringstream& out, const CatalogEntry& library, const LibraryEntry& e) {
  out << "<tr><td>" << EscapeMarkup(e.fileName) << "</td><td>" << EscapeMarkup(e.filePath.empty() ? "\\" : e.filePath)
      << "</td><td>" << EscapeMarkup(e.fileVer.empty() ? "none" : e.fileVer) << "</td><td>" << SizeText(e.fileSize)
      << "</td><td>" << EscapeMarkup(e.creationTime.empty() ? "unknown" : e.creationTime) << "</td><td>"
      << EscapeMarkup(library.library.system.empty() ? library.stem : library.library.system) << "</td></tr>\n";
}

const char kTableHead[] =
    "<table>\n<tr><th>File</th><th>Folder</th><th>Version</th><th>Size</th><th>Created</th><th>Windows edition</th>"
    "</tr>\n";

}  // namespace

// Any code not listed maps by range: 418 gives "Client Error", 507 gives "Server Error".
std::string StatusText(int status) {
  switch (status) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 410: return "Gone";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 416: return "Range Not Satisfiable";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return status < 500 ? "Client Error" : "Server Error";
  }
}

// The body is written raw, so it must already be markup; only title and product are escaped here.
std::string HtmlPage(std::string_view product, std::string_view title, std::string_view body) {
  std::ostringstream out;
  out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << EscapeMarkup(title)
      << " - " << EscapeMarkup(product) << "</title>\n"
      << "<style>body{font-family:Segoe UI,Tahoma,sans-serif;color:#444445;background:#C0C8DB;margin:0}"
         "main{background:#fff;margin:16px;padding:16px 24px;border-radius:5px}"
         "table{border-collapse:collapse}td,th{padding:4px 10px;border-bottom:1px solid #C0C8DB;text-align:left}"
         "tr:nth-child(even){background:#F6F6F5}</style>\n"
      << "</head>\n<body>\n<main>\n<h1>" << EscapeMarkup(title) << "</h1>\n"
      << body << "</main>\n</body>\n</html>\n";
  return out.str();
}

std::string ErrorPage(std::string_view product, int status, std::string_view message) {
  // The title joins status and message, such as "404 Not Found", and HtmlPage escapes it; the
  // message is escaped again for the body paragraph.
  return HtmlPage(product, std::to_string(status) + " " + std::string(message),
                  "<p>" + EscapeMarkup(message) + "</p>\n");
}

std::string LinkPageHtml(std::string_view product, const LinkPage& page) {
  return HtmlPage(product, page.title, "<p>" + EscapeMarkup(page.text) + "</p>\n");
}

std::string FindPageHtml(std::string_view product, const CatalogSnapshot& libraries, std::string_view query,
                         std::string_view edition) {
  std::ostringstream out;
  // The query is echoed escaped into the input box so the form keeps what was searched for.
  out << "<form method=\"get\" action=\"/find/\">\n<input type=\"text\" name=\"q\" value=\"" << EscapeMarkup(query)
      << "\" placeholder=\"File name, such as kernel32.dll\" size=\"40\">\n<select name=\"os\">\n"
      << "<option value=\"\">All Windows editions</option>\n";
  for (const auto& lib : libraries) {
    const std::string& name = lib->library.system.empty() ? lib->stem : lib->library.system;
    // The option matching the requested edition under SameText is marked selected; the
    // empty-valued first option stands for all editions.
    out << "<option" << (SameText(name, edition) ? " selected" : "") << ">" << EscapeMarkup(name) << "</option>\n";
  }
  out << "</select>\n<input type=\"submit\" value=\"Search\">\n</form>\n";
  size_t files = 0;
  for (const auto& lib : libraries) files += lib->library.entries.size();
  // A blank or whitespace-only query shows only the totals, never a table.
  if (Trim(query).empty()) {
    out << "<p>" << files << " files of " << libraries.size()
        << " Windows editions are known. Type part of a file name to look it up.</p>\n";
    return HtmlPage(product, "DLL information", out.str());
  }
  const std::string needle = Trim(query);
  size_t shown = 0, found = 0;
  std::ostringstream rows;
  for (const auto& lib : libraries) {
    const std::string& name = lib->library.system.empty() ? lib->stem : lib->library.system;
    // An empty edition searches every library; otherwise only libraries whose name matches it
    // under SameText.
    if (!edition.empty() && !SameText(name, edition)) continue;
    for (const LibraryEntry& e : lib->library.entries) {
      if (FindText(e.fileName, needle) == std::string::npos) continue;
      ++found;
      // Matches beyond the cap are counted but not rendered, so the total stays true.
      if (shown >= kMaxFindResults) continue;
      ++shown;
      rows << "<tr><td><a href=\"" << EscapeMarkup(DllInfoLink(e, name)) << "\">" << EscapeMarkup(e.fileName)
           << "</a></td><td>" << EscapeMarkup(e.filePath.empty() ? "\\" : e.filePath) << "</td><td>"
           << EscapeMarkup(e.fileVer) << "</td><td>" << EscapeMarkup(name) << "</td></tr>\n";
    }
  }
  if (found == 0) {
    out << "<p>No known file name contains \"" << EscapeMarkup(needle) << "\".</p>\n";
  } else {
    // With 730 matches the text reads "730 files found, the first 500 shown."; when everything
    // fits, only the count is given.
    out << "<p>" << found << " files found" << (found > shown ? ", the first " + std::to_string(shown) + " shown" : "")
        << ".</p>\n<table>\n<tr><th>File</th><th>Folder</th><th>Version</th><th>Windows edition</th></tr>\n"
        << rows.str() << "</table>\n";
  }
  return HtmlPage(product, "DLL information", out.str());
}

std::string DllInfoPageHtml(std::string_view product, const CatalogSnapshot& libraries, const DllInfoQuery& q,
                            int& status) {
  std::ostringstream out;
  // The library the query's edition names; compared by pointer below to sort matches into exact
  // and other rows.
  const auto library = LibraryCatalog::FindEdition(libraries, q.edition);
  size_t exact = 0;
  std::ostringstream exactRows, otherRows;
  size_t others = 0;
  for (const auto& lib : libraries) {
    for (const LibraryEntry& e : lib->library.entries) {
      if (!SameText(e.fileName, q.fileName)) continue;
      const bool sameLibrary = lib == library;
      // Without a path in the query any folder counts as the same; with one, folders are compared
      // through SameFolder.
      const bool sameFolder = !q.hasFilePath || SameFolder(e.filePath) == SameFolder(q.filePath);
      if (sameLibrary && sameFolder) {
        ++exact;
        EntryRows(exactRows, *lib, e);
      } else if (others < kMaxFindResults) {
        ++others;
        EntryRows(otherRows, *lib, e);
      }
    }
  }
  // Describes the folder in the text: no path given reads "any folder", an empty path reads "\".
  const std::string where = q.hasFilePath ? (q.filePath.empty() ? std::string("\\") : q.filePath) : std::string("any folder");
  if (q.fileName.empty()) {
    out << "<p>No file name was given.</p>\n";
  } else if (exact) {
    out << "<p>What the reference library of " << EscapeMarkup(library->library.system) << " knows of "
        << EscapeMarkup(q.fileName) << " in " << EscapeMarkup(where) << ":</p>\n"
        << kTableHead << exactRows.str() << "</table>\n";
  } else {
    out << "<p>The reference library of " << EscapeMarkup(q.edition.empty() ? "this Windows edition" : q.edition)
        << " lists no " << EscapeMarkup(q.fileName) << " in " << EscapeMarkup(where) << ".</p>\n";
  }
  if (others) {
    out << "<h2>Elsewhere</h2>\n" << kTableHead << otherRows.str() << "</table>\n";
  }
  // The file name is percent-encoded for the query, then escaped for the attribute.
  out << "<p><a href=\"/find/?q=" << EscapeMarkup(PercentEncode(q.fileName, false)) << "\">Search all files</a></p>\n";
  // Only exact matches make the page 200; rows found only "Elsewhere" still give 404.
  status = exact ? 200 : 404;
  return HtmlPage(product, q.fileName.empty() ? std::string("DLL information") : q.fileName, out.str());
}

// The WSDL address is escaped both as the link target and as the visible text.
std::string ServiceHelpHtml(std::string_view product, std::string_view wsdlUrl) {
  return HtmlPage(product, "Missing-file report service",
                  "<p>SOAP 1.2 service <b>Service</b>, port <b>ServiceSoap12</b>, operation "
                  "<b>AddDLLInfo</b>(dllname, os, email, description) returning an integer above 0 when the "
                  "report was stored.</p>\n<p>Service description: <a href=\"" +
                      EscapeMarkup(wsdlUrl) + "\">" + EscapeMarkup(wsdlUrl) + "</a></p>\n");
}

}  // namespace korvane

/*
 * Answers every GET, HEAD and POST of the site. When faults are enabled, Handle strips and parses
 * a fault selection, answers the test-only control targets, and commits delays, redirects and
 * error statuses. It then decodes the path into names and hands a Target to Route, which picks a
 * handler by those names in a fixed order and ends in the file trees and a 404. Answers go through
 * SendText or ServeFile, which pass the fault plan on to SendBody. Reports go to the shared
 * ReportStore, and small files come from the FileCache.
 */
#include "KorvaneSite.h"

#include <cctype>
#include <stdexcept>

#include "SitePages.h"
#include "SoapMessages.h"
#include "UrlText.h"
#include "TextUtils.h"
#include "WindowsNames.h"

namespace korvane {
namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr const char* kText = "text/plain; charset=utf-8";
// Form text longer than 4096 bytes is cut off before it is stored.
constexpr size_t kMaxFormText = 4096;
// Files up to 1 MiB are cached, with 128 MiB in all; larger files are streamed from their handle.
constexpr uint64_t kMaxCachedFile = 1 << 20;
constexpr uint64_t kMaxCache = 128 << 20;

std::string ContentTypeOf(const std::string& name) {
  // Checked in order and the first matching ending wins; a name that matches none, such as
  // "notes.bak", gets application/octet-stream.
  static const std::pair<const char*, const char*> kTypes[] = {
      {".html", kHtml}, {".htm", kHtml}, {".txt", kText}, {".xml", "text/xml; charset=utf-8"},
      {".css", "text/css"}, {".js", "text/javascript"}, {".json", "application/json"}, {".png", "image/png"},
      {".gif", "image/gif"}, {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"}, {".ico", "image/x-icon"},
  };
  for (const auto& [extension, type] : kTypes)
    if (EndsWithText(name, extension)) return type;
  return "application/octet-stream";
}

// True only when a name exists at that index and SameText finds it equal to expected, so a short
// list is never indexed past its end.
bool IsName(const std::vector<std::string>& names, size_t index, const char* expected) {
  return names.size() > index && SameText(names[index], expected);
}

std::string FormText(const httplib::Request& request) {
  std::string text;
  if (request.is_multipart_form_data()) {
    // Multipart parts are joined as name=content pairs separated by '&', so parts a and b holding
    // 1 and 2 give "a=1&b=2". Any other body is kept as sent.
    for (const auto& [name, item] : request.files) text += (text.empty() ? "" : "&") + name + "=" + item.content;
  } else {
    text = request.body;
  }
  return text.size() > kMaxFormText ? text.substr(0, kMaxFormText) : text;
}

}  // namespace

KorvaneSite::KorvaneSite(const std::string& root, ServerConfig config, ReportStore& store, bool faults,
                         StopSignal& stop, std::function<void()> shutdown)
    : config_(std::move(config)),
      store_(store),
      faults_(faults),
      stop_(stop),
      shutdown_(std::move(shutdown)),
      cache_(kMaxCachedFile, kMaxCache),
      catalog_(ContentTree::Open(root + "/Xml")),
      files_(ContentTree::Open(root + "/files")),
      libraries_(ContentTree::Open(root + "/Xml")),
      games_(ContentTree::Open(root + "/pc-game-database")),
      www_(ContentTree::Open(root + "/www")) {
  // Each configured edition needs a tree that opens, or construction throws. The fixed trees above
  // stay empty optionals when missing, and ServeFile then serves nothing from them.
  for (const auto& [edition, folder] : config_.trees) {
    auto tree = ContentTree::Open(folder);
    if (!tree) throw std::runtime_error("cannot open the file tree of " + edition + ": " + folder);
    trees_.emplace_back(edition, std::move(tree));
  }
}

void KorvaneSite::Handle(const httplib::Request& request, httplib::Response& response) {
  std::string target = request.target;
  FaultPlan plan;
  const FaultPlan* faults = nullptr;
  // With faults disabled, a _fault selection stays in the target and is routed as an ordinary
  // path.
  if (faults_) {
    const FaultSelection selection = ExtractFaultSelection(request.target);
    if (selection.present) {
      // The control targets are matched on the whole spec and the method. With any other method
      // they fall through to ParseFaultPlan, which rejects them with 400.
      if (selection.spec == "shutdown" && request.method == "POST") {
        response.set_content("stopping\n", kText);
        shutdown_();
        return;
      }
      if (selection.spec == "usage-reports" && request.method == "GET") {
        // Tests read back what the program reported: one line per report.
        std::string text;
        for (const auto& report : store_.UsageReports())
          text += report.platform + "\t" + report.version + "\t" + report.other + "\t" + report.form + "\n";
        response.set_content(text, kText);
        return;
      }
      if (selection.spec == "dll-reports" && request.method == "GET") {
        // The missing-file reports, one line each, the fields percent-encoded
        // so that every byte reads back exactly.
        std::string text;
        for (const auto& report : store_.DllReports())
          text += PercentEncode(report.dllName, false) + "\t" + PercentEncode(report.os, false) + "\t" +
                  PercentEncode(report.email, false) + "\t" + PercentEncode(report.description, false) + "\n";
        response.set_content(text, kText);
        return;
      }
      const FaultParse parsed = ParseFaultPlan(selection.spec);
      if (!parsed.plan) return SendError(request, response, 400, parsed.error);
      plan = *parsed.plan;
      // The count key is the method plus the raw target with its fault selection, so GET and HEAD
      // of "/_fault/times=2,close=5/a" are counted apart. From the third GET on, the plan is
      // parsed but not committed, and the clean target is still served.
      if (!plan.times || counter_.Take(request.method + " " + request.target, *plan.times)) faults = &plan;
      target = selection.cleanTarget;
    }
  }
  if (faults) {
    // A false result from Sleep ends the delay early with 503, so a long delay does not hold up
    // shutdown.
    if (faults->delayMs && !stop_.Sleep(*faults->delayMs)) return SendError(request, response, 503, "Stopping");
    if (faults->redirect || faults->loop) {
      // A redirect is no answer to a Range header: the library would turn it into a 416.
      const_cast<httplib::Request&>(request).ranges.clear();
      // loop redirects to the raw target with its fault selection, so each follow commits the loop
      // again; redirect points to the target without it.
      response.set_redirect(faults->loop ? request.target : target, 302);
      response.set_content(HtmlPage(config_.productName, "Moved", "<p>This page has moved.</p>\n"), kHtml);
      return;
    }
    if (faults->status) {
      // The error page still carries the plan, so body faults such as close=N or length=N also
      // apply to it.
      return SendError(request, response, *faults->status, StatusText(*faults->status), faults);
    }
  }

  const RequestTarget split = SplitTarget(target);
  Target parsed;
  const auto decoded = DecodeRequestPath(split.path);
  const auto names = decoded ? SplitPathNames(*decoded) : std::nullopt;
  // Failing to decode the path, or to split it into names, gives 400 before any routing.
  if (!names) return SendError(request, response, 400, "Bad path", faults);
  parsed.decodedPath = *decoded;
  parsed.names = *names;
  parsed.query = QueryParams::Parse(split.query);
  Route(request, response, parsed, faults);
}

void KorvaneSite::Route(const httplib::Request& request, httplib::Response& response, const Target& target,
                        const FaultPlan* faults) {
  const auto& names = target.names;
  const bool post = request.method == "POST";

  // App handlers match only with exactly two names. GetUserInfo.aspx takes only POST; a POST to
  // the other two falls through to the 405 below.
  if (names.size() == 2 && IsName(names, 0, "App")) {
    if (IsName(names, 1, "GetXmlSystemVersion.aspx") && !post) return LibraryVersion(request, response, target, faults);
    if (IsName(names, 1, "getkorvaneversion.aspx") && !post)
      return SendText(request, response, 200, config_.programVersion, kText, faults);
    if (IsName(names, 1, "GetUserInfo.aspx")) {
      if (post) return UsageReport(request, response, target, faults);
      response.set_header("Allow", "POST");
      return SendError(request, response, 405, "Method Not Allowed", faults);
    }
  }
  // Service.asmx takes both GET and POST, so it is routed before the general refusal of POST.
  if (names.size() == 1 && IsName(names, 0, "Service.asmx")) return Service(request, response, target, faults);
  if (post) {
    response.set_header("Allow", "GET, HEAD");
    return SendError(request, response, 405, "Method Not Allowed", faults);
  }
  if (names.size() == 1 && IsName(names, 0, "dll-info.aspx")) return DllInfo(request, response, target, faults);
  if (names.size() == 1 && IsName(names, 0, "find")) {
    // Only "/find/" with its trailing slash is served; "/find" gets a permanent redirect to it.
    if (target.decodedPath.back() != '/') {
      response.set_redirect("/find/", 301);
      return;
    }
    return Find(request, response, target, faults);
  }
  // When the file is missing, ServeFile returns false and routing goes on, so "/Xml/x" can still
  // match a link page or a www file.
  if (names.size() == 2 && IsName(names, 0, "Xml") &&
      ServeFile(request, response, libraries_, {names[1]}, faults, false))
    return;
  if (names.size() >= 2 && IsName(names, 0, "pc-game-database") &&
      ServeFile(request, response, games_, {names.begin() + 1, names.end()}, faults, false))
    return;
  // A link page matches its path with or without a trailing slash: "/tools" matches a page whose
  // path is "/tools/".
  for (const LinkPage& page : config_.pages) {
    std::string path = target.decodedPath;
    if (SameText(path, page.path) || SameText(path + "/", page.path))
      return SendText(request, response, 200, LinkPageHtml(config_.productName, page), kHtml, faults);
  }
  if (names.size() >= 2 && ServeEditionFile(request, response, target, faults)) return;
  // www is the only tree whose content type is guessed from the file name; the others set none
  // here.
  if (ServeFile(request, response, www_, names, faults, true)) return;
  SendError(request, response, 404, "Not Found", faults);
}

bool KorvaneSite::ServeFile(const httplib::Request& request, httplib::Response& response,
                            const std::optional<ContentTree>& tree, const std::vector<std::string>& names,
                            const FaultPlan* faults, bool guessType) {
  if (!tree) return false;
  auto file = tree->OpenFile(names);
  if (!file) return false;
  BodyOptions options;
  options.ranges = true;
  options.modified = file->info.st_mtim.tv_sec;
  // The entity tag changes whenever size, modification time or inode change, the same identity the
  // cache checks.
  options.etag = FileEntityTag(static_cast<uint64_t>(file->info.st_size), file->info.st_mtim.tv_sec,
                               file->info.st_mtim.tv_nsec, static_cast<uint64_t>(file->info.st_ino));
  if (guessType) options.contentType = ContentTypeOf(names.back());
  const auto size = static_cast<uint64_t>(file->info.st_size);
  // A cached copy is sent from shared memory. Otherwise ownership of the file handle moves into a
  // FileBody, and the file is read while it is sent.
  if (auto bytes = cache_.Get(file->handle.Get(), file->info)) {
    SendBody(request, response, SharedBody(std::move(bytes)), options, faults, stop_);
  } else {
    SendBody(request, response, FileBody(std::make_shared<FileHandle>(std::move(file->handle)), size), options,
             faults, stop_);
  }
  return true;
}

bool KorvaneSite::ServeEditionFile(const httplib::Request& request, httplib::Response& response, const Target& target,
                                   const FaultPlan* faults) {
  const std::vector<std::string> rest(target.names.begin() + 1, target.names.end());
  for (const auto& [edition, tree] : trees_) {
    if (SameWindowsName(edition, target.names[0])) return ServeFile(request, response, tree, rest, faults, false);
  }
  // With no matching edition, the whole name list, first name included, is looked up in files_.
  return ServeFile(request, response, files_, target.names, faults, false);
}

void KorvaneSite::SendText(const httplib::Request& request, httplib::Response& response, int status, std::string text,
                           const std::string& contentType, const FaultPlan* faults) {
  BodyOptions options;
  options.contentType = contentType;
  SendBody(request, response, TextBody(std::move(text)), options, faults, stop_);
  // Set after SendBody, so it replaces any status SendBody may have set.
  response.status = status;
}

void KorvaneSite::SendError(const httplib::Request& request, httplib::Response& response, int status,
                            const std::string& message, const FaultPlan* faults) {
  SendText(request, response, status, ErrorPage(config_.productName, status, message), kHtml, faults);
}

void KorvaneSite::LibraryVersion(const httplib::Request& request, httplib::Response& response, const Target& target,
                                 const FaultPlan* faults) {
  const std::string* edition = target.query.Find("SystemVersion");
  // An empty SystemVersion counts as missing. These answers are plain text, not HTML error pages.
  if (!edition || edition->empty()) return SendText(request, response, 400, "SystemVersion is missing\n", kText, faults);
  const auto library = LibraryCatalog::FindCompact(catalog_.Current(), *edition);
  if (!library) return SendText(request, response, 404, "No reference library for " + *edition + "\n", kText, faults);
  SendText(request, response, 200, std::to_string(library->library.version), kText, faults);
}

void KorvaneSite::UsageReport(const httplib::Request& request, httplib::Response& response, const Target& target,
                              const FaultPlan* faults) {
  korvane::UsageReport report;
  report.remoteAddress = request.remote_addr;
  report.platform = target.query.Get("platform");
  report.version = target.query.Get("version");
  report.other = target.query.Get("other");
  report.form = FormText(request);
  // The report is stored before the answer, and the answer is "OK" with 200 whenever this line
  // returns.
  store_.AddUsageReport(report);
  SendText(request, response, 200, "OK", kText, faults);
}

void KorvaneSite::DllInfo(const httplib::Request& request, httplib::Response& response, const Target& target,
                          const FaultPlan* faults) {
  DllInfoQuery query;
  query.fileName = target.query.Get("szFileName");
  // Has tells an empty szFilePath apart from one that is absent.
  query.hasFilePath = target.query.Has("szFilePath");
  query.filePath = target.query.Get("szFilePath");
  query.edition = target.query.Get("szOperationSys");
  int status = 200;
  // The page builder may change status through its reference argument; it starts at 200.
  std::string page = DllInfoPageHtml(config_.productName, catalog_.Current(), query, status);
  SendText(request, response, status, std::move(page), kHtml, faults);
}

void KorvaneSite::Find(const httplib::Request& request, httplib::Response& response, const Target& target,
                       const FaultPlan* faults) {
  SendText(request, response, 200,
           FindPageHtml(config_.productName, catalog_.Current(), target.query.Get("q"), target.query.Get("os")), kHtml,
           faults);
}

std::string KorvaneSite::PublicBase(const httplib::Request& request) const {
  if (!config_.publicUrl.empty()) {
    std::string base = config_.publicUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
  }
  // Never the request's Host header: a client must not choose where the
  // service description sends the next caller.
  if (!ownAddress_.empty()) return ownAddress_;
  // Used when the server is bound to a wildcard address: the address the connection arrived on, in
  // brackets for IPv6, so local "::1" with port 8080 gives "[::1]:8080" after the scheme.
  const bool v6 = request.local_addr.find(':') != std::string::npos;
  return scheme_ + "://" + (v6 ? "[" + request.local_addr + "]" : request.local_addr) + ":" +
         std::to_string(request.local_port);
}

void KorvaneSite::Service(const httplib::Request& request, httplib::Response& response, const Target& target,
                          const FaultPlan* faults) {
  const std::string endpoint = PublicBase(request) + "/Service.asmx";
  if (request.method != "POST") {
    // A wsdl query parameter yields the service description; any other GET or HEAD gets the help
    // page.
    if (target.query.Has("wsdl")) return SendText(request, response, 200, ServiceWsdl(endpoint), "text/xml; charset=utf-8", faults);
    return SendText(request, response, 200, ServiceHelpHtml(config_.productName, endpoint + "?WSDL"), kHtml, faults);
  }
  // A body that ParseAddDllInfo cannot accept gets a SOAP fault whose HTTP status comes from the
  // fault code.
  const SoapRequest call = ParseAddDllInfo(request.body);
  if (!call.call) {
    return SendText(request, response, SoapFaultStatus(call.fault), SoapFault(call.fault, call.reason),
                    std::string(kSoapContentType), faults);
  }
  int64_t result = 0;
  // A call that is well formed but not acceptable is still answered as a success, with result 0
  // and nothing stored.
  if (IsAcceptableReport(*call.call)) {
    DllReport report;
    report.remoteAddress = request.remote_addr;
    report.dllName = call.call->dllName;
    report.os = call.call->os;
    report.email = call.call->email;
    report.description = call.call->description;
    try {
      // A storage failure is answered with a Receiver fault and status 500; the exception text is
      // not sent.
      result = store_.AddDllReport(report);
    } catch (const std::exception& e) {
      return SendText(request, response, 500, SoapFault(SoapFaultCode::Receiver, "The report could not be stored."),
                      std::string(kSoapContentType), faults);
    }
  }
  SendText(request, response, 200, AddDllInfoResponse(result), std::string(kSoapContentType), faults);
}

}  // namespace korvane

#pragma once
// Every endpoint the program talks to, served from one content root:
//
//   /<edition>/<folder>/<file>          file-download server (the edition's file tree)
//   /Xml/<edition>.DAT                  reference-library server
//   /App/GetXmlSystemVersion.aspx       latest library version of an edition
//   /app/getkorvaneversion.aspx         latest program version
//   /app/GetUserInfo.aspx               usage report (POST)
//   /pc-game-database/<url>             game packs
//   /dll-info.aspx                      what a library knows of a file
//   /find/                              DLL information search page
//   /Service.asmx (?WSDL)               missing-file report service (SOAP 1.2)
//   the link pages of the configuration, and the root's www/ folder for the rest
//
// Names are matched without regard to case, as on the Windows servers the
// program was written against.
#include <httplib.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BodySender.h"
#include "ContentTree.h"
#include "FaultPlan.h"
#include "FileCache.h"
#include "LibraryCatalog.h"
#include "ReportStore.h"
#include "ServerConfig.h"
#include "StopSignal.h"
#include "UrlText.h"

namespace korvane {

class KorvaneSite {
 public:
  // `faults` enables the fault layer (FaultPlan.h) and the test shutdown call
  // POST /_fault/shutdown, which runs `shutdown`, and GET /_fault/usage-reports,
  // the stored usage reports as tab-separated lines.
  KorvaneSite(const std::string& root, ServerConfig config, ReportStore& store, bool faults, StopSignal& stop,
              std::function<void()> shutdown);

  void Handle(const httplib::Request& request, httplib::Response& response);
  // The server's own base address ("http://host:port"), once it is bound;
  // empty when it listens on a wildcard address. Set before serving.
  void SetOwnAddress(std::string base, bool secure) {
    ownAddress_ = std::move(base);
    scheme_ = secure ? "https" : "http";
  }

 private:
  struct Target {
    std::string decodedPath;
    std::vector<std::string> names;
    QueryParams query;
  };

  void Route(const httplib::Request& request, httplib::Response& response, const Target& target,
             const FaultPlan* faults);
  bool ServeFile(const httplib::Request& request, httplib::Response& response, const std::optional<ContentTree>& tree,
                 const std::vector<std::string>& names, const FaultPlan* faults, bool guessType);
  bool ServeEditionFile(const httplib::Request& request, httplib::Response& response, const Target& target,
                        const FaultPlan* faults);
  void SendText(const httplib::Request& request, httplib::Response& response, int status, std::string text,
                const std::string& contentType, const FaultPlan* faults);
  void SendError(const httplib::Request& request, httplib::Response& response, int status, const std::string& message,
                 const FaultPlan* faults = nullptr);

  void LibraryVersion(const httplib::Request&, httplib::Response&, const Target&, const FaultPlan*);
  void UsageReport(const httplib::Request&, httplib::Response&, const Target&, const FaultPlan*);
  void DllInfo(const httplib::Request&, httplib::Response&, const Target&, const FaultPlan*);
  void Find(const httplib::Request&, httplib::Response&, const Target&, const FaultPlan*);
  void Service(const httplib::Request&, httplib::Response&, const Target&, const FaultPlan*);
  std::string PublicBase(const httplib::Request& request) const;

  ServerConfig config_;
  std::string ownAddress_;
  std::string scheme_ = "http";
  ReportStore& store_;
  bool faults_;
  StopSignal& stop_;
  std::function<void()> shutdown_;
  FaultCounter counter_;
  FileCache cache_;
  LibraryCatalog catalog_;
  std::optional<ContentTree> files_;
  std::optional<ContentTree> libraries_;
  std::optional<ContentTree> games_;
  std::optional<ContentTree> www_;
  std::vector<std::pair<std::string, std::optional<ContentTree>>> trees_;
};

}  // namespace korvane

/*
 * Checks the site's program version and posts a usage report, each on a worker thread that is
 * waited for.
 */
#include "CheckSoftwareUpdate.h"

#include <memory>

#include "AppPaths.h"
#include "CommFuncLibs.h"
#include "CommText.h"
#include "Config.h"
#include "FileVersionInfo.h"
#include "HttpUrl.h"
#include "PostHttpData.h"
#include "ProcessObjects.h"
#include "ReDirFunc.h"
#include "VersionInfo.h"
#include "VersionText.h"

bool IsNewerVersion(const std::string& ARemoteVersion, const std::string& AProgramFile) {
  // A program file that cannot be found counts as older than any remote version.
  if (!RedirFileExists(AProgramFile)) return true;
  const TVerInfoRes local(AProgramFile);
  // The versions are compared parsed, not as text, so the result is true only when the remote
  // version is strictly greater.
  return CompareVersion(ParseVersion(ARemoteVersion), ParseVersion(local.FileVersion())) > 0;
}

bool IsNewerVersion(const std::string& ARemoteVersion) { return IsNewerVersion(ARemoteVersion, ApplicationExeName()); }

void TCheckSoftwareUpdateThread::Execute() {
  std::string body;
  try {
    body = Get(ServerUrl(FSiteBase, "/app/getkorvaneversion.aspx"));
  } catch (...) {
    body.clear();
  }
  // An empty answer, whether from a failed request or an empty page, leaves the flag unset.
  if (body.empty()) return;
  try {
    SetFlag(IsNewerVersion(body, FProgramFile));
  } catch (...) {
    // A program without version information is never told to update.
  }
}

bool CheckSoftwareUpdate(const std::string& siteBase, const std::string& programFile) {
  auto check = std::make_shared<TCheckSoftwareUpdateThread>(siteBase, programFile);
  return check->StartAndWait() && check->Flag();
}

bool CheckSoftwareUpdate() { return CheckSoftwareUpdate(AppCongfig().WebSite(), ApplicationExeName()); }

std::string UsageReportUrl(const std::string& siteBase, const std::string& editionName,
                           const std::string& programVersion) {
  return ServerUrl(siteBase, "/app/GetUserInfo.aspx?platform=" + URLEncode(editionName) +
                               "&version=" + URLEncode(programVersion) + "&other=");
}

namespace {

// The report's post, on a thread of its own so that the splash keeps
// painting while a slow site is waited for.
class TSendUserInfoThread : public TUpdateCheckThread {
 public:
  explicit TSendUserInfoThread(std::string url) : TUpdateCheckThread(0), FUrl(std::move(url)) {}

 protected:
  void Execute() override {
    std::string answer;
    // The answer is read into a local and dropped; the post waits at most kUsageReportTimeoutMs.
    PostHttpDataSafe(FUrl, "1=1", answer, kUsageReportTimeoutMs);
  }

 private:
  std::string FUrl;
};

}  // namespace

void SendUserInfo() {
  const std::string version = GetFileVersionText(ApplicationExeName());
  std::make_shared<TSendUserInfoThread>(UsageReportUrl(AppCongfig().WebSite(), GetWindowsEditionName(), version))
      ->StartAndWait(kUsageReportTimeoutMs);
  // The version is recorded whatever the post's outcome.
  IniOptions().SetTestDataVersion(version);
  try {
    IniOptions().SaveSettings();
  } catch (...) {
    // Unwritable settings: the report goes again at the next start.
  }
}

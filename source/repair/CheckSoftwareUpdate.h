#pragma once
// The program update check of every start, and the usage report sent once
// per program version.
#include <string>

#include "UpdateCheckThread.h"

class TCheckSoftwareUpdateThread : public TUpdateCheckThread {
 public:
  // siteBase: the maker's web site; programFile: the file whose version counts.
  TCheckSoftwareUpdateThread(std::string siteBase, std::string programFile)
      : FSiteBase(std::move(siteBase)), FProgramFile(std::move(programFile)) {}

 protected:
  void Execute() override;

 private:
  std::string FSiteBase;
  std::string FProgramFile;
};

// True when ARemoteVersion is later than the program file's fixed file
// version, or when the program file does not exist. Throws EVerInfoError when
// the file has no readable version resource.
bool IsNewerVersion(const std::string& ARemoteVersion, const std::string& AProgramFile);
bool IsNewerVersion(const std::string& ARemoteVersion);

// True when the site publishes a later program version than the program
// file's; false when it does not answer within the wait.
bool CheckSoftwareUpdate(const std::string& siteBase, const std::string& programFile);
bool CheckSoftwareUpdate();

// Waits for the usage report's answer.
inline constexpr unsigned long kUsageReportTimeoutMs = 10000;

// The usage report address: edition name (URL-encoded), program version text
// and an empty "other".
std::string UsageReportUrl(const std::string& siteBase, const std::string& editionName,
                           const std::string& programVersion);

// Reports the edition and the program version to the site (answer and
// failures ignored), then stores the version as TestDataVersion and saves
// the settings.
void SendUserInfo();

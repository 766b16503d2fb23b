#pragma once
// The reference-library update check of every start: the maker's site names
// the latest library number for this Windows edition, and a newer one than
// the local library's is brought in by LibraryUpdate.
#include <string>

#include "UpdateCheckThread.h"

class TCheckDLLsUpdateThread : public TUpdateCheckThread {
 public:
  // siteBase: the maker's web site, e.g. "http://host".
  explicit TCheckDLLsUpdateThread(std::string siteBase) : FSiteBase(std::move(siteBase)) {}

 protected:
  void Execute() override;

 private:
  std::string FSiteBase;
};

// The address asking the latest library number for an edition: its name
// with every blank removed, not otherwise encoded.
std::string LibraryVersionUrl(const std::string& siteBase, const std::string& editionName);

// True when the site has a newer library for this edition than the local
// one (whose number is 0 when it is missing or for another edition). False
// when the site does not answer with a number within the wait.
bool CheckDLLsUpdate(const std::string& siteBase);
// The same against the configured web site.
bool CheckDLLsUpdate();

/*
 * Asks the site for the latest library number on a worker thread and compares it with the local
 * one.
 */
#include "CheckDLLsUpdate.h"

#include <memory>

#include "CommFuncLibs.h"
#include "HttpUrl.h"
#include "Config.h"
#include "KorvaneClasses.h"
#include "ProcessObjects.h"
#include "TextUtils.h"
#include "VersionText.h"

std::string LibraryVersionUrl(const std::string& siteBase, const std::string& editionName) {
  // "Windows 7 Ultimate" becomes SystemVersion=Windows7Ultimate.
  return ServerUrl(siteBase, "/App/GetXmlSystemVersion.aspx?SystemVersion=" + ReplaceAll(editionName, " ", ""));
}

void TCheckDLLsUpdateThread::Execute() {
  // -1 stands for no usable answer: it is kept when the request or parse throws.
  int32_t latest = -1;
  try {
    latest = LibraryVersionFromAnswer(Get(LibraryVersionUrl(FSiteBase, GetWindowsEditionName())));
  } catch (...) {
    latest = -1;
  }
  // The flag is set only once a number has arrived, and it is true only when that number is
  // greater than the local library's.
  if (latest != -1) SetFlag(TKorvane::GetLibVersionQuietly() < latest);
}

bool CheckDLLsUpdate(const std::string& siteBase) {
  auto check = std::make_shared<TCheckDLLsUpdateThread>(siteBase);
  return check->StartAndWait() && check->Flag();
}

bool CheckDLLsUpdate() { return CheckDLLsUpdate(AppCongfig().WebSite()); }

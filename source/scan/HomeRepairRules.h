#pragma once
// The home page's repair without its window: where a missing file goes,
// where it is fetched from, the name it is received under, and the
// one-percent climb of a row's shown progress. Portable.
#include <string>
#include <string_view>

#include "SystemTypes.h"

// The file's place: the Windows folder (no trailing backslash) + "\" +
// FilePath with a trailing backslash + FileName, or the Windows folder + "\"
// + FileName when FilePath is empty; the path the scan walk tests and the
// skip list holds.
std::string HomeTargetPath(std::string_view windowsFolder, const TDllErrorInfo& row);

// The file-download server's base (ending in "/") + the edition + "/" +
// FilePath with "/" for "\" (and ending in "/" when not empty) + FileName,
// percent-encoded (blanks become %20, the separators stay).
std::string HomeDownloadUrl(std::string_view fileServer, std::string_view edition, const TDllErrorInfo& row);

// The name a file is received under, beside its place; it is moved into
// place only once every byte has arrived.
std::string HomeReceivingPath(std::string_view targetPath);

// One step of the shown progress toward the reported one: PriorPercent
// climbs by 0.01 while below CurrentPercent. False when there was nothing
// to climb.
bool ClimbShownPercent(TDownLoadInfo& info);

// The shown progress as whole percent, 0..100.
int ShownPercent(const TDownLoadInfo& info);

// The status column of a file row: "Fixing" and the shown percent while it
// is fetched, the failure text once it failed, else nothing.
std::string RowStatusText(const TDownLoadInfo& info, std::string_view fixing, std::string_view failed);

#pragma once
// Bringing in a newer reference library: the whole file is fetched beside
// the old one under a temporary name, with its signature file from beside
// it on the server, and takes the old one's place (its signature with it)
// only when it arrived complete, carries the maker's signature and is a
// library this edition can use. A broken or forged download never costs the
// working library.
#include <cstdint>
#include <functional>
#include <string>

#include "Download.h"

enum class TLibraryUpdateResult {
  luNoSize,      // the server named no size: nothing fetched
  luUnsigned,    // no signature could be fetched, or it is not the maker's over these bytes; deleted
  luIncomplete,  // the transfer ended short; the temporary file is deleted
  luUnusable,    // signed, but no library for this edition; deleted
  luNotPlaced,   // the old library could not be replaced; the new file keeps its temporary name
  luInstalled,   // the new library is in place
};

// The library's address on the reference-library server.
std::string LibraryDownloadUrl(const std::string& libraryServer, const std::string& libraryName);

// Fetches the current edition's library from the server. onSize receives
// the size before the transfer starts; onProgress (total, received) runs on
// this, the user-interface, thread while it waits with its windows alive.
TLibraryUpdateResult DownloadLibraryUpdate(const std::string& libraryServer,
                                           const std::function<void(int32_t size)>& onSize,
                                           TDownloadProcessChange onProgress);

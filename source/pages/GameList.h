#pragma once
// The game list ("Data\GameDll.Dat"): a zlib-compressed XML document whose
// root's children, in order, are the game files ("name", "url",
// "description"). Each becomes one download record of the game page.
#include <memory>
#include <string>

#include "UpdateTask.h"

struct TGameListPlaces {
  std::string SiteBase;      // the maker's web site, without a trailing "/"
  std::string SaveFolder;    // where the downloads land, with a trailing backslash
  double CreationTime = 0;   // today's date, no time part
};

// The records of an XML game list, in document order; an element without a
// name is skipped, one without "url" fetches the game database folder
// itself. An unreadable document gives none.
std::unique_ptr<TSoftUpdateDetailList> ParseGameList(const std::string& xml, const TGameListPlaces& places);

// The records of the game list file; none when it is missing or unreadable
// (an inflate failure is shown to the user as every data file's is).
std::unique_ptr<TSoftUpdateDetailList> LoadGameList(const std::string& fileName, const TGameListPlaces& places);

#pragma once
// Answers "is there a file at this path" for the many files of a scan. Each
// folder is listed once, with WOW64 redirection off, and every later question
// about it is answered from that listing, with names compared as Windows
// compares them. Names a listing could answer differently from a direct query
// (short-name aliases, device names, trailing dots or blanks, over-long
// paths), and folders that cannot be listed, get a direct RedirFileExists.
//
// A folder is listed at the fourth question about it (a listing costs more
// than a few queries, and most folders of a library hold one or two files)
// and kept for the life of the object, which is meant to be one scan. A
// listing of a large folder takes long enough to be seen: the idle function,
// when given, runs every few hundred names while it is taken.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

class TFileExistenceCache {
 public:
  TFileExistenceCache() = default;
  explicit TFileExistenceCache(std::function<void()> idle) : idle_(std::move(idle)) {}

  // folder: full path ending in a backslash; fullPath = folder + name.
  bool FileExists(std::string_view folder, std::string_view name, const std::string& fullPath);

 private:
  struct Listing {
    int asked = 0;        // questions answered before listing
    bool tried = false;   // a listing was attempted
    bool listed = false;  // the listing is complete
    std::unordered_set<std::wstring> files;  // upper-cased names of non-folders
  };
  // The folder's listing, once it is worth taking.
  const Listing& ListingOf(std::string_view folder);
  void List(std::string_view folder, Listing& listing);

  std::function<void()> idle_;
  std::unordered_map<std::string, Listing> folders_;
};

// Upper-cases a file name the way the system does for case-insensitive names.
std::wstring UpcaseFileName(std::wstring name);

#pragma once
// Answers "is there a file at this path" for the many files of a scan. Each
// folder is listed once, with WOW64 redirection off, and every later question
// about it is answered from that listing, with names compared as Windows
// compares them. Names a listing could answer differently from a direct query
// (short-name aliases, device names, trailing dots or blanks, over-long
// paths), and folders that cannot be listed, get a direct RedirFileExists.
//
// A listing is taken at the first question about its folder and kept for the
// life of the object, which is meant to be one scan.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

class TFileExistenceCache {
 public:
  // folder: full path ending in a backslash; fullPath = folder + name.
  bool FileExists(std::string_view folder, std::string_view name, const std::string& fullPath);

 private:
  struct Listing {
    bool listed = false;  // false: the folder could not be listed
    std::unordered_set<std::wstring> files;  // upper-cased names of non-folders
  };
  const Listing& ListingOf(std::string_view folder);

  std::unordered_map<std::string, Listing> folders_;
};

// Upper-cases a file name the way the system does for case-insensitive names.
std::wstring UpcaseFileName(std::wstring name);

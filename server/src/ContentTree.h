#pragma once
// A folder whose files are served. Names are matched the way Windows matches
// them (an exact name first, else one that differs only in letter case), and
// no lookup ever leaves the folder: not by "..", not by a symbolic link
// pointing out of it.
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FileMapping.h"

namespace korvane {

struct OpenedFile {
  FileHandle handle;
  struct stat info {};
};

class ContentTree {
 public:
  // Nothing when the folder cannot be opened.
  static std::optional<ContentTree> Open(const std::string& folder);

  // The regular file at the names below the folder, opened for reading.
  std::optional<OpenedFile> OpenFile(const std::vector<std::string>& names) const;
  // Names of the regular files directly in the folder at `names`.
  std::vector<std::string> ListFiles(const std::vector<std::string>& names) const;
  // The names as spelt on disk, or nothing when one does not exist.
  std::optional<std::vector<std::string>> ActualNames(const std::vector<std::string>& names) const;

 private:
  explicit ContentTree(std::shared_ptr<FileHandle> root) : root_(std::move(root)) {}
  int OpenBeneath(const std::string& relative, int flags) const;

  std::shared_ptr<FileHandle> root_;
};

}  // namespace korvane

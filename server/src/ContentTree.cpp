/*
 * Opens files and lists folders under a root directory held open, without resolving outside it.
 * OpenBeneath uses openat2 with RESOLVE_BENEATH and falls back to a walk that opens one component
 * at a time with O_NOFOLLOW. Paths arrive as component vectors. When the exact path is missing,
 * ActualNames corrects each component against directory listings using SameWindowsName. OpenFile
 * returns only regular files with their stat data, and ListFiles returns the names of regular
 * files in a folder.
 */
#include "ContentTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "WindowsNames.h"

namespace korvane {
namespace {

// Joins the first count names; zero names give ".", which opens the root itself.
std::string Join(const std::vector<std::string>& names, size_t count) {
  std::string path;
  for (size_t i = 0; i < count; ++i) {
    if (i) path += '/';
    path += names[i];
  }
  return path.empty() ? "." : path;
}

// Walks one name at a time without following any symbolic link, for kernels
// without openat2.
int OpenNoFollow(int root, const std::string& relative, int flags) {
  // Working on a duplicate means closing each step never closes the root.
  int dir = dup(root);
  size_t start = 0;
  while (dir >= 0) {
    const size_t slash = relative.find('/', start);
    const std::string name = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const bool last = slash == std::string::npos;
    const int next = openat(dir, name.c_str(), (last ? flags : O_RDONLY | O_DIRECTORY | O_CLOEXEC) | O_NOFOLLOW);
    // errno is saved across close so callers see openat's error, such as ENOENT.
    const int saved = errno;
    close(dir);
    errno = saved;
    if (last) return next;
    dir = next;
    start = slash + 1;
  }
  // A failed dup or a failed intermediate directory ends here with -1.
  return -1;
}

}  // namespace

std::optional<ContentTree> ContentTree::Open(const std::string& folder) {
  auto root = std::make_shared<FileHandle>(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!*root) return std::nullopt;
  return ContentTree(std::move(root));
}

int ContentTree::OpenBeneath(const std::string& relative, int flags) const {
  // The flag is shared by every tree, so after one ENOSYS or EPERM all later opens use the walk.
  static std::atomic<bool> haveOpenat2{true};
  if (haveOpenat2.load(std::memory_order_relaxed)) {
    open_how how{};
    how.flags = static_cast<uint64_t>(flags);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const long fd = syscall(SYS_openat2, root_->Get(), relative.c_str(), &how, sizeof how);
    // Any other error, such as ENOENT, is returned as is with errno set.
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) return static_cast<int>(fd);
    haveOpenat2 = false;  // no openat2 here (old kernel or a filter): walk by hand
  }
  return OpenNoFollow(root_->Get(), relative, flags);
}

// Component i is looked up in the folder formed by the already-corrected components before it. An
// exact entry (checked without following links) is kept; otherwise the listing is scanned for a
// name SameWindowsName accepts.
std::optional<std::vector<std::string>> ContentTree::ActualNames(const std::vector<std::string>& names) const {
  std::vector<std::string> actual = names;
  for (size_t i = 0; i < actual.size(); ++i) {
    FileHandle dirFd(OpenBeneath(Join(actual, i), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dirFd) return std::nullopt;
    struct stat st {};
    if (fstatat(dirFd.Get(), actual[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
    // Listing a duplicate lets closedir close it while dirFd is closed by its FileHandle.
    DIR* dir = fdopendir(dup(dirFd.Get()));
    if (!dir) return std::nullopt;
    std::optional<std::string> match;
    while (const dirent* e = readdir(dir)) {
      // Of several names differing only in case, the lowest is taken, so that
      // the answer does not depend on the order the folder lists them.
      if (SameWindowsName(e->d_name, names[i]) && (!match || e->d_name < *match)) match = e->d_name;
    }
    closedir(dir);
    if (!match) return std::nullopt;
    actual[i] = *match;
  }
  return actual;
}

// O_NONBLOCK keeps an open of a FIFO from hanging; non-regular files are rejected afterwards.
// Correction runs only when the exact path is missing (ENOENT).
std::optional<OpenedFile> ContentTree::OpenFile(const std::vector<std::string>& names) const {
  if (names.empty()) return std::nullopt;
  const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  OpenedFile file;
  file.handle = FileHandle(OpenBeneath(Join(names, names.size()), flags));
  if (!file.handle && errno == ENOENT) {
    const auto actual = ActualNames(names);
    if (!actual) return std::nullopt;
    file.handle = FileHandle(OpenBeneath(Join(*actual, actual->size()), flags));
  }
  // The type check uses fstat on the opened handle, so it applies to exactly what was opened.
  if (!file.handle || fstat(file.handle.Get(), &file.info) != 0 || !S_ISREG(file.info.st_mode)) return std::nullopt;
  return file;
}

// Empty names list the root. fstatat with flags 0 follows links, so a link to a regular file is
// listed; "." and ".." are not regular files and never appear.
std::vector<std::string> ContentTree::ListFiles(const std::vector<std::string>& names) const {
  std::vector<std::string> files;
  const auto actual = names.empty() ? std::optional<std::vector<std::string>>(names) : ActualNames(names);
  if (!actual) return files;
  FileHandle dirFd(OpenBeneath(Join(*actual, actual->size()), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  DIR* dir = dirFd ? fdopendir(dup(dirFd.Get())) : nullptr;
  if (!dir) return files;
  while (const dirent* e = readdir(dir)) {
    struct stat st {};
    if (fstatat(dirFd.Get(), e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode)) files.emplace_back(e->d_name);
  }
  closedir(dir);
  return files;
}

}  // namespace korvane

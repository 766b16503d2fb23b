/*
 * Produces one library entry per regular file under a folder, walking depth first with a stack of
 * Folder records that pair the Unix path with the Windows-style relative path built so far. Each
 * folder is read whole and sorted; its files are then described (size, version text for MZ images,
 * creation time, SHA-256) while its subfolders are queued. Problems below the top folder become
 * warnings in the result rather than errors, and the callback gets the running counts after each
 * file.
 */
#include "WindowsTreeWalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "FileMapping.h"
#include "ImageResources.h"
#include "LibrarySigning.h"
#include "TextCodec.h"
#include "TextUtils.h"

namespace korvane {
namespace {

struct Folder {
  std::string unixPath;     // absolute or as given
  std::string windowsPath;  // "" or "System32\drivers\"
};

// Names that are invalid UTF-8, hold a control character or hold a backslash, the separator of the
// Windows paths built here, are left out.
bool IsUsableName(const std::string& name) {
  if (!IsValidUtf8(name)) return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\\'; });
}

// Creation time where the file system records one, else the last change.
std::string CreationTimeOf(int dirFd, const char* name, const struct stat& st) {
  struct statx sx {};
  // The birth time is used only when statx succeeds and reports it in stx_mask; nanoseconds are
  // cut to milliseconds.
  if (statx(dirFd, name, AT_SYMLINK_NOFOLLOW, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
    return FormatXmlDate(sx.stx_btime.tv_sec, static_cast<int>(sx.stx_btime.tv_nsec / 1000000));
  return FormatXmlDate(st.st_mtim.tv_sec, static_cast<int>(st.st_mtim.tv_nsec / 1000000));
}

std::string VersionOf(int dirFd, const char* name, uint64_t size) {
  // Files under 64 bytes are skipped without opening; only files starting with "MZ" are mapped and
  // searched for a version resource.
  if (size < 64) return {};
  FileHandle file(openat(dirFd, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!file) return {};
  char mz[2];
  if (pread(file.Get(), mz, 2, 0) != 2 || mz[0] != 'M' || mz[1] != 'Z') return {};
  FileMapping map(file.Get(), size);
  return ReadFileVersionText(ByteView(map.Bytes()));
}

// SHA-256 of the file's bytes; empty (with a warning) when it cannot be read.
std::string HashOf(int dirFd, const char* name, const std::string& unixPath, std::vector<std::string>& warnings) {
  FileHandle file(openat(dirFd, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  try {
    // A failure to open and a read error during hashing end alike, in one warning and an empty
    // hash.
    if (file) return FileSha256Hex(file.Get());
  } catch (const std::exception&) {
  }
  warnings.push_back("cannot read, listed without its hash: " + unixPath);
  return {};
}

bool NameLess(const std::string& a, const std::string& b) {
  const int c = CompareText(a, b);
  // CompareText orders first and byte order breaks its ties, so names it finds equal still get a
  // fixed order and the listing is the same on each run.
  return c != 0 ? c < 0 : a < b;
}

}  // namespace

std::string WindowsSpelling(const std::string& name) {
  static const char* const kNames[] = {"System32", "SysWOW64", "WinSxS"};
  for (const char* known : kNames) {
    // Only the all-lower-case spelling maps: "system32" becomes "System32", while "SYSTEM32" is
    // returned unchanged.
    if (name == LowerAscii(known)) return known;
  }
  return name;
}

WalkResult WalkWindowsFolder(const std::string& folder,
                             const std::function<void(const WalkProgress&)>& onProgress) {
  WalkResult result;
  WalkProgress progress;
  std::vector<Folder> pending{{folder, ""}};
  // Counts symbolic links across the whole walk; they are reported once, at the end.
  uint64_t links = 0;
  while (!pending.empty()) {
    const Folder current = std::move(pending.back());
    pending.pop_back();
    FileHandle dirFd(open(current.unixPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW));
    // fdopendir takes over the descriptor it gets and closedir closes it, so it is given a
    // duplicate and dirFd stays open for the fstatat and openat calls below.
    DIR* dir = dirFd ? fdopendir(dup(dirFd.Get())) : nullptr;
    if (!dir) {
      // Failing to open the top folder is an error; any folder below it only adds a warning.
      if (current.windowsPath.empty())
        throw std::runtime_error("cannot open folder " + current.unixPath + ": " + std::strerror(errno));
      result.warnings.push_back("cannot read folder " + current.unixPath + ": " + std::strerror(errno));
      continue;
    }
    std::vector<std::string> names;
    while (const dirent* e = readdir(dir)) {
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
    }
    closedir(dir);
    // Sorting makes the order independent of how the file system returns entries.
    std::sort(names.begin(), names.end(), NameLess);

    std::vector<Folder> subfolders;
    for (const std::string& name : names) {
      const std::string unixPath = current.unixPath + "/" + name;
      struct stat st {};
      if (fstatat(dirFd.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        result.warnings.push_back("cannot examine " + unixPath + ": " + std::strerror(errno));
        continue;
      }
      // Links are never followed, whether they point at files or folders.
      if (S_ISLNK(st.st_mode)) {
        ++links;
        continue;
      }
      if (!IsUsableName(name)) {
        result.warnings.push_back("left out (name unusable on Windows): " + unixPath);
        continue;
      }
      if (S_ISDIR(st.st_mode)) {
        // Only names directly below the top folder get Windows spelling: "system32" becomes
        // "System32\", and its "drivers" gives "System32\drivers\".
        const std::string shown = current.windowsPath.empty() ? WindowsSpelling(name) : name;
        subfolders.push_back({unixPath, current.windowsPath + shown + "\\"});
        continue;
      }
      // Sockets, pipes and devices are skipped without a warning.
      if (!S_ISREG(st.st_mode)) continue;
      LibraryEntry entry;
      entry.fileName = name;
      entry.filePath = current.windowsPath;
      entry.fileSize = static_cast<int64_t>(st.st_size);
      if (st.st_size > INT32_MAX) result.warnings.push_back("2 GiB or larger, listed without its size: " + unixPath);
      entry.fileVer = VersionOf(dirFd.Get(), name.c_str(), static_cast<uint64_t>(st.st_size));
      entry.creationTime = CreationTimeOf(dirFd.Get(), name.c_str(), st);
      entry.sha256 = HashOf(dirFd.Get(), name.c_str(), unixPath, result.warnings);
      result.entries.push_back(std::move(entry));
      ++progress.files;
      progress.bytes += static_cast<uint64_t>(st.st_size);
      if (onProgress) {
        progress.current = current.windowsPath + name;
        onProgress(progress);
      }
    }
    // Depth first, in name order: push in reverse so the first name comes out first.
    for (auto it = subfolders.rbegin(); it != subfolders.rend(); ++it) pending.push_back(std::move(*it));
  }
  if (links) result.warnings.push_back(std::to_string(links) + " symbolic links left out");
  return result;
}

}  // namespace korvane

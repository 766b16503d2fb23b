#pragma once
// Which reference-library entries a scan examines, and where they live.
#include <string>
#include <string_view>

// Folders (relative to the Windows folder) whose files are never reported:
// caches, side-by-side stores, diagnostics, uninstall and "#" folders.
bool IsScanFolderAllowed(std::string_view folder);

// Satellite resource assemblies (".resources.dll", any case) are never reported.
bool IsResourcesLibraryFile(std::string_view fileName);

// The library comes from a server: an entry must name a file below the
// Windows folder. False for a file name holding a separator, a colon or "..",
// and for a folder that is absolute, names a drive or stream, or climbs out
// with a ".." segment.
bool IsLibraryEntrySafe(std::string_view fileName, std::string_view filePath);

// Windows folder (no trailing backslash) + "\" + folder + "\" + name, the
// folder's own trailing backslash kept; the Windows folder + "\" + name when
// the folder is empty.
std::string LibraryEntryFullPath(std::string_view windowsFolder, std::string_view filePath,
                                 std::string_view fileName);

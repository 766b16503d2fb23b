#pragma once
// Giving a finished download its name and putting it where it belongs.
#include <cstdint>
#include <string>

// The size of a file seen with redirection off; -1 when there is none.
int64_t RedirFileSize(const std::string& path);

// Renames the partial file to its final name, replacing a file of that name;
// retried without pause for up to 5000 ms (a scanner may hold the file a
// moment). True when the final file is in place.
bool RenameDownloadedFile(const std::string& rpcFileName, const std::string& target);

// The check every received file passes before it takes its place (the home
// page's repair, the repair window, the pooled tasks): it holds exactly the
// size the server announced (above 0); the size its description gives (above
// 0) and its SHA-256 when one is described; and, for a place below the
// Windows folder, the size and SHA-256 the signed reference library lists
// for `target`. A short, swapped or tampered answer fails; a library without
// hashes (an older one) leaves the sizes to judge.
bool ReceivedFileIsGood(const std::string& received, const std::string& target, int64_t announcedSize,
                        int64_t describedSize, const std::string& describedSha256 = {});

// Copies the finished download into the destination folder (made when
// missing) with redirection off, replacing a file there, and deletes the
// download after a good copy. Nothing is copied unless the download passes
// ReceivedFileIsGood; one that fails is deleted and the target left alone.
bool PlaceDownloadedFile(const std::string& downloaded, const std::string& destPath, const std::string& fileName,
                         int64_t announcedSize, int64_t describedSize, const std::string& describedSha256 = {});

// Copies the file to the target with redirection off: first beside it (target
// + ".kvpart"), then over it in one rename. On failure the target is as it
// was and nothing is left beside it.
bool CopyIntoPlace(const std::string& source, const std::string& target);

// The save folder of a download: the given one, or the application folder +
// "DownLoad\SoftwareUpdate\" when none is given; with a trailing backslash,
// made with its parents when missing. False when it cannot be made.
bool PrepareSaveFolder(std::string& savePath);

// The partial file of a download: SavePath + FileName + ".RPC", or, when that
// file is held open by someone, the first FileName + "(i).RPC" that does not exist.
std::string FreeRpcFileName(const std::string& savePath, const std::string& fileName);

// Makes the file anew at the given size. False when it cannot.
bool CreateSizedFile(const std::string& path, int64_t size);

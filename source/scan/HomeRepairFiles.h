#pragma once
// The file chores of the home page's repair, below the Windows folder and
// with redirection off: the target's folder, and the received file that
// takes the target's place only once it is whole.
#include <cstdint>
#include <string>

class TDownload;

// Makes the folder of the target when it is missing. A folder that cannot be
// made puts the target on the skip list, so later scans pass over a file
// that has no place to go; false then.
bool PrepareTargetFolder(const std::string& targetPath);

// True when the transfer wrote every one of the `size` bytes it was made for.
bool TransferComplete(const TDownload& download, int64_t size);

// Moves the received file over the target in one step once it passes the
// placement check (ReceivedFileIsGood: the announced size, the row's size
// from the library, and the library's SHA-256). False (target left as it
// was) when the check or the move fails.
bool PlaceReceivedFile(const std::string& receivingPath, const std::string& targetPath, int64_t announcedSize,
                       int64_t describedSize);

// Removes a received file that will not be used; nothing when there is none.
void DiscardReceivedFile(const std::string& receivingPath);

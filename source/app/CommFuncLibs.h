#pragma once
// Questions about the machine and small platform chores.
#include <windows.h>

#include <cstdint>
#include <string>

#include "CommText.h"
#include "EditionName.h"
#include "FileVersionInfo.h"
#include "ProcessControl.h"
#include "VersionCode.h"

// --- machine description ------------------------------------------------------

// The live version record that GetWindowsEditionName reads.
TEditionInputs QueryEditionInputs();
// The running Windows edition; names the reference library. Empty outside the table.
std::string GetWindowsEditionName();

// True when the running system matches the version code (wvWin95 ... wvWin7).
bool IsWindowsVersion(uint8_t code);

// True for a 32-bit process under WOW64 on an x64 or Itanium system. Asked anew on each call.
bool IsWow64Redirected();

// The processor's name from the registry; "UnKnow" when its key cannot be
// opened, empty when the key holds no name.
std::string GetCPUName();
// NetBIOS computer name; empty on failure.
std::string GetComputerNameText();
// Total physical memory in bytes; 0 on failure.
uint64_t GetTotalPhysicalMemory();

// GetWindowsDirectoryW without a trailing backslash.
std::string GetWindowsFolder();
// The temporary folder, long-name form, ending with a backslash; empty on failure.
std::string GetTempFolder();

// System image-list index of the small icon of files with the extension
// (".dll"); -1 when the shell gives none or the extension is no plain extension.
int GetFileIconIndex(const std::string& extension);

// The expansion of the environment references when it is a drive path
// ("C:\..."); otherwise empty.
std::string ExpandEnvironmentPath(const std::string& path);

// --- text -----------------------------------------------------------------------

// The user's decimal separator ("." when the locale names none).
std::string UserDecimalSeparator();
// "1.5 GB", "1.0 MB", "1.0 KB" or "1023 Byte(s)" with the user's decimal separator.
std::string FormatFileSize(int64_t count);
// FormatFileSize of the count rounded to a whole number (0 when out of range).
std::string FormatFileSizeFloat(double count);

// --- actions --------------------------------------------------------------------

// Opens a file, folder or URL with its associated program (through LaunchProgram);
// the outcome is not reported.
void ShellOpen(const std::string& target);
// A message box with the caption "Hint" owned by the window; the button pressed.
int ShowHintBox(HWND owner, const std::string& text, UINT flags);
// Processes window messages until that many milliseconds have passed.
void DelayWithMessages(int milliseconds);
// The size the server announces for the URL (HTTP HEAD, read time-out 2500 ms,
// redirects followed): -1 when it announces none, 0 on any failure.
int32_t GetRemoteFileSize(const std::string& URL);

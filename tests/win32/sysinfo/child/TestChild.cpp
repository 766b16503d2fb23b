// A console program the process tests start:
//   exit <code> [sleep-ms]         ends with <code>, after sleeping
//   exists <file>                  ends with 3 when <file> exists in the working folder, else 4
//   kill <event> <exe-name>        waits for the named event, then ends every process of that
//                                  name (itself included); 99 if it survives
#include <windows.h>

#include <cstdlib>
#include <string>

#include "ProcessControl.h"
#include "StringConv.h"

int wmain(int argc, wchar_t** argv) {
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  if (mode == L"exit" && argc > 2) {
    if (argc > 3) Sleep(static_cast<DWORD>(_wtoi(argv[3])));
    return _wtoi(argv[2]);
  }
  if (mode == L"exists" && argc > 2)
    return GetFileAttributesW(argv[2]) != INVALID_FILE_ATTRIBUTES ? 3 : 4;
  if (mode == L"kill" && argc > 3) {
    HANDLE go = OpenEventW(SYNCHRONIZE, FALSE, argv[2]);
    if (!go || WaitForSingleObject(go, 10000) != WAIT_OBJECT_0) return 98;
    KillProcessByName(Narrow(argv[3]));
    return 99;
  }
  return 2;
}

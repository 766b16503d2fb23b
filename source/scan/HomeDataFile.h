#pragma once
// "Home.dat": the home page's error list kept between runs. Rows in list
// order, each group row followed by its file rows, each row as
//   FileName, FilePath, FileVer   int32 count of UTF-16 code units, the units (little-endian)
//   FileSize                      int64
//   CreationTime                  float64 (TDateTime)
//   IsFather, FileType, ScanType  one byte each
// inside a frame of our own: the magic "KVHOMDAT", a uint16 format version,
// a uint32 row count, the rows, and a CRC-32 of everything before it. The
// repair state of a row is not kept. Portable.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SystemTypes.h"

inline constexpr uint16_t kHomeDataVersion = 1;

std::string EncodeHomeData(const std::vector<TDllErrorInfo>& rows);

// The rows of an undamaged file of this version, every one starting at
// dlsInit. False, with no rows, for anything else: another version, a
// foreign or cut or altered file, rows out of order (a file row before any
// group row), values no row can hold, or a file row naming a place outside
// the Windows folder.
bool DecodeHomeData(std::string_view bytes, std::vector<TDllErrorInfo>& rows);

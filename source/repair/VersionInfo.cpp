/*
 * Reads a file's version resource into a buffer the object owns, checks that it has a translation
 * table and a fixed part, and keeps the two 32-bit halves of the fixed file version. FileVersion
 * formats those halves as four dotted numbers.
 */
#include "VersionInfo.h"

#include <windows.h>

#include <cstdio>

#include "StringConv.h"

TVerInfoRes::TVerInfoRes(const std::string& AFileName) {
  const std::wstring name = Widen(AFileName);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(name.c_str(), &ignored);
  if (size == 0) throw ENoVerInfoError("No Version Info Available.");
  FData.resize(size);
  if (!GetFileVersionInfoW(name.c_str(), 0, size, FData.data())) throw EVerInfoError("Cannot obtain version info.");

  void* translation = nullptr;
  UINT translationLen = 0;
  // The translation table holds pairs of 16-bit language and code-page values, so fewer than 4
  // bytes means not even one pair.
  if (!VerQueryValueW(FData.data(), L"\\VarFileInfo\\Translation", &translation, &translationLen) ||
      translationLen < 4)
    throw EVerInfoError("No language info.");

  void* fixed = nullptr;
  UINT fixedLen = 0;
  if (!VerQueryValueW(FData.data(), L"\\", &fixed, &fixedLen) || !fixed || fixedLen < sizeof(VS_FIXEDFILEINFO))
    throw eNoFixeVerInfo("No fixed file info");
  const auto* info = static_cast<const VS_FIXEDFILEINFO*>(fixed);
  FFileVersionMS = info->dwFileVersionMS;
  FFileVersionLS = info->dwFileVersionLS;
}

std::string TVerInfoRes::FileVersion() const {
  char text[48];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", HIWORD(FFileVersionMS), LOWORD(FFileVersionMS),
                HIWORD(FFileVersionLS), LOWORD(FFileVersionLS));
  return text;
}

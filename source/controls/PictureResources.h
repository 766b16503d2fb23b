#pragma once
// The program's pictures are PNG resources (type RCDATA) named after their
// files; names are stored upper-cased and looked up without regard to case.
// Decoding needs a running GDI+ (GdiplusSession).
#include <windows.h>
#include <gdiplus.h>

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

// The bytes of a picture resource of `module` (the program when null); empty
// when there is none of that name. The bytes live as long as the module.
std::span<const std::byte> PictureBytes(std::string_view name, HMODULE module = nullptr);

bool PictureExists(std::string_view name, HMODULE module = nullptr);

// Decodes picture bytes (PNG, or any format GDI+ reads) into a 32-bit ARGB
// bitmap that owns its pixels and keeps the file's resolution; null when the
// bytes are not a picture.
std::unique_ptr<Gdiplus::Bitmap> DecodePicture(std::span<const std::byte> bytes);

// PictureBytes + DecodePicture; null when the picture is missing or broken.
std::unique_ptr<Gdiplus::Bitmap> LoadPicture(std::string_view name, HMODULE module = nullptr);

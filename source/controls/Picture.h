#pragma once
// Pictures shared between controls (a menu item keeps its own copies of the
// pictures it swaps): a decoded program picture held by shared ownership.
#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <string>

using TPicture = std::shared_ptr<Gdiplus::Bitmap>;

// Loads a program picture (PictureResources); null when it is missing.
TPicture LoadSharedPicture(const std::string& name);

// Reads a picture file into a 32-bit bitmap that owns its pixels (the file is
// not kept open); null when the file is missing or is no picture.
std::unique_ptr<Gdiplus::Bitmap> LoadPictureFile(const std::string& path);

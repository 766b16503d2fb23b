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

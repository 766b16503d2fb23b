/*
 * Loads program pictures as shared bitmaps for controls and reads image files into bitmaps
 * detached from their file.
 */
#include "Picture.h"

#include "PictureResources.h"
#include "StringConv.h"

// Ownership moves from the loader into a shared pointer, so controls using the same picture share
// one bitmap.
TPicture LoadSharedPicture(const std::string& name) { return TPicture(LoadPicture(name).release()); }

std::unique_ptr<Gdiplus::Bitmap> LoadPictureFile(const std::string& path) {
  std::unique_ptr<Gdiplus::Bitmap> file(Gdiplus::Bitmap::FromFile(Widen(path).c_str()));
  // A bitmap that reports zero width counts as no picture.
  if (!file || file->GetLastStatus() != Gdiplus::Ok || file->GetWidth() == 0) return nullptr;
  // Bitmap::FromFile keeps the file locked while the bitmap lives. The 32-bit ARGB clone has its
  // own pixels, so the file bitmap can be freed at the end of this function.
  std::unique_ptr<Gdiplus::Bitmap> copy(file->Clone(0, 0, static_cast<INT>(file->GetWidth()),
                                                    static_cast<INT>(file->GetHeight()), PixelFormat32bppARGB));
  if (!copy || copy->GetLastStatus() != Gdiplus::Ok) return nullptr;
  return copy;
}

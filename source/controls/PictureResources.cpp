/*
 * Loads the program's pictures from RCDATA resources, looked up by upper-cased name, and decodes
 * them with GDI+. PictureBytes returns a view of the resource memory without copying it, and
 * LoadPicture feeds that view to DecodePicture. DecodePicture wraps the bytes in a memory stream,
 * opens a GDI+ bitmap on it, and converts the pixels into a separate 32-bit ARGB bitmap that the
 * caller owns. Two LockedBits objects must unlock in reverse order: the source first, then the
 * copy, so the copy's pixels are committed last.
 */
#include "PictureResources.h"

#include <shlwapi.h>

#include "StringConv.h"
#include "TextUtils.h"

namespace {

// Deleter for StreamPtr; it drops the COM reference that SHCreateMemStream hands back when the
// pointer goes out of scope.
struct ReleaseStream {
  void operator()(IStream* s) const { s->Release(); }
};
using StreamPtr = std::unique_ptr<IStream, ReleaseStream>;

// Locks a bitmap's pixels for the life of the object.
class LockedBits {
 public:
  // Locks the whole bitmap as 32bppARGB into `data`, which must outlive this object because the
  // destructor unlocks through it; a failed lock leaves Ok() false and the destructor does
  // nothing.
  LockedBits(Gdiplus::Bitmap& bitmap, UINT mode, Gdiplus::BitmapData* data)
      : bitmap_(bitmap), data_(data) {
    Gdiplus::Rect all(0, 0, static_cast<INT>(bitmap.GetWidth()), static_cast<INT>(bitmap.GetHeight()));
    locked_ = bitmap.LockBits(&all, mode, PixelFormat32bppARGB, data) == Gdiplus::Ok;
  }
  ~LockedBits() {
    if (locked_) bitmap_.UnlockBits(data_);
  }
  LockedBits(const LockedBits&) = delete;
  LockedBits& operator=(const LockedBits&) = delete;
  bool Ok() const { return locked_; }

 private:
  Gdiplus::Bitmap& bitmap_;
  Gdiplus::BitmapData* data_;
  bool locked_ = false;
};

}  // namespace

std::span<const std::byte> PictureBytes(std::string_view name, HMODULE module) {
  // "#123" would name a numbered resource; pictures only have names.
  if (name.empty() || name.front() == '#') return {};
  if (module == nullptr) module = GetModuleHandleW(nullptr);
  // Names are stored upper-cased, so upper-casing the request makes the lookup independent of
  // case.
  const std::wstring id = Widen(UpperAscii(name));
  HRSRC info = FindResourceW(module, id.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (info == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, info);
  const DWORD size = SizeofResource(module, info);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  // A resource of zero bytes counts as missing, so PictureExists is false for it.
  if (data == nullptr || size == 0) return {};
  return {static_cast<const std::byte*>(data), size};
}

bool PictureExists(std::string_view name, HMODULE module) {
  return !PictureBytes(name, module).empty();
}

std::unique_ptr<Gdiplus::Bitmap> DecodePicture(std::span<const std::byte> bytes) {
  // The size must fit the UINT count that SHCreateMemStream takes; empty input is not a picture.
  if (bytes.empty() || bytes.size() > 0x7FFFFFFF) return nullptr;
  StreamPtr stream(SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()),
                                     static_cast<UINT>(bytes.size())));
  if (!stream) return nullptr;
  // GDI+ reads a stream-backed bitmap lazily; copy the pixels into a bitmap
  // of our own so that nothing refers to the stream afterwards.
  Gdiplus::Bitmap source(stream.get(), FALSE);
  if (source.GetLastStatus() != Gdiplus::Ok) return nullptr;
  const UINT width = source.GetWidth();
  const UINT height = source.GetHeight();
  if (width == 0 || height == 0) return nullptr;
  auto copy = std::make_unique<Gdiplus::Bitmap>(static_cast<INT>(width), static_cast<INT>(height),
                                                PixelFormat32bppARGB);
  if (copy->GetLastStatus() != Gdiplus::Ok) return nullptr;
  {
    Gdiplus::BitmapData target{};
    LockedBits out(*copy, Gdiplus::ImageLockModeWrite, &target);
    if (!out.Ok()) return nullptr;
    Gdiplus::BitmapData read = target;
    // UserInputBuf makes GDI+ convert the source pixels straight into the copy's locked buffer
    // (read is a copy of target, so it has the same Scan0 and stride); `in` unlocks before `out`,
    // and `out` unlocking commits the pixels.
    LockedBits in(source, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, &read);
    if (!in.Ok()) return nullptr;
  }
  copy->SetResolution(source.GetHorizontalResolution(), source.GetVerticalResolution());
  return copy;
}

std::unique_ptr<Gdiplus::Bitmap> LoadPicture(std::string_view name, HMODULE module) {
  return DecodePicture(PictureBytes(name, module));
}

/*
 * Locates the version resource inside a Windows executable held in memory. FindVersionResource
 * follows the DOS header's pointer to the new header. A PE image is opened by PeImage, which reads
 * the section table and the resource directory's address, then walks the resource levels (type,
 * name, language) down to a data entry. An NE image is searched through its resource table. Every
 * read goes through ByteView, so a damaged image yields no resource rather than a read outside the
 * buffer.
 */
#include "ImageResources.h"

#include <vector>

#include "VersionBlock.h"

namespace korvane {
namespace {

constexpr uint32_t kRtVersion = 16;
constexpr uint32_t kVersionInfoId = 1;
// Resource language tried first, as the loader does: neutral, then US English;
// failing both, the first language present.
constexpr uint32_t kPreferredLanguages[] = {0x0000, 0x0409};
// Caps the entries scanned per resource directory and the types walked in an NE table, so a forged
// count cannot cause a long loop.
constexpr uint32_t kMaxDirectoryEntries = 4096;

// --- PE ------------------------------------------------------------------

struct Section {
  uint32_t virtualAddress;
  uint32_t rawSize;
  uint32_t rawPointer;
};

class PeImage {
 public:
  static std::optional<PeImage> Open(ByteView image, uint32_t peOffset) {
    PeImage pe;
    pe.image_ = image;
    // Fields after the four-byte signature: section count at +6, optional header size at +20; the
    // optional header starts at +24.
    const auto sections = image.U16(peOffset + 6);
    const auto optionalSize = image.U16(peOffset + 20);
    const uint64_t optional = uint64_t{peOffset} + 24;
    const auto magic = image.U16(optional);
    if (!sections || !optionalSize || !magic) return std::nullopt;
    uint64_t countField, directories;
    // PE32 and PE32+ place the directory count and the directories at different offsets, because
    // PE32+ widens earlier fields.
    if (*magic == 0x10b) {
      countField = 92;
      directories = 96;
    } else if (*magic == 0x20b) {
      countField = 108;
      directories = 112;
    } else {
      return std::nullopt;
    }
    const auto count = image.U32(optional + countField);
    // The resource table is data directory index 2, and each directory is eight bytes of address
    // and size.
    const uint64_t resourceField = directories + 2 * 8;
    // The count must reach index 2, and the optional header must be long enough to hold that
    // directory.
    if (!count || *count <= 2 || resourceField + 8 > *optionalSize) return std::nullopt;
    const auto rva = image.U32(optional + resourceField);
    const auto size = image.U32(optional + resourceField + 4);
    if (!rva || !size || *rva == 0) return std::nullopt;
    // The section table follows the optional header, at 40 bytes per section.
    uint64_t table = optional + *optionalSize;
    for (uint32_t i = 0; i < *sections; ++i, table += 40) {
      const auto va = image.U32(table + 12);
      const auto rawSize = image.U32(table + 16);
      const auto rawPointer = image.U32(table + 20);
      if (!va || !rawSize || !rawPointer) return std::nullopt;
      pe.sections_.push_back({*va, *rawSize, *rawPointer});
    }
    const auto root = pe.RvaToOffset(*rva);
    if (!root) return std::nullopt;
    pe.resourceRoot_ = *root;
    return pe;
  }

  // Maps an address of the loaded image to a file offset through the section
  // holding it (only its file-backed part counts).
  std::optional<uint64_t> RvaToOffset(uint32_t rva) const {
    for (const Section& s : sections_) {
      // Only the raw size counts, so an address in a part that exists only in memory gives no
      // offset.
      if (rva >= s.virtualAddress && rva - s.virtualAddress < s.rawSize)
        return uint64_t{s.rawPointer} + (rva - s.virtualAddress);
    }
    return std::nullopt;
  }

  // Entry of a resource directory matching an id; `anyId` takes the first
  // entry whatever it is.
  std::optional<uint32_t> FindEntry(uint64_t directory, std::optional<uint32_t> id) const {
    const auto named = image_.U16(directory + 12);
    const auto ids = image_.U16(directory + 14);
    if (!named || !ids) return std::nullopt;
    const uint32_t total = uint32_t{*named} + *ids;
    if (total > kMaxDirectoryEntries) return std::nullopt;
    for (uint32_t i = 0; i < total; ++i) {
      const uint64_t entry = directory + 16 + uint64_t{i} * 8;
      const auto name = image_.U32(entry);
      const auto target = image_.U32(entry + 4);
      if (!name || !target) return std::nullopt;
      // Named entries come first; an id is matched only among the entries after them, and only
      // where the name has no high bit set.
      if (!id || (i >= *named && (*name & 0x80000000u) == 0 && *name == *id)) return *target;
    }
    return std::nullopt;
  }

  std::optional<uint64_t> Subdirectory(std::optional<uint32_t> target) const {
    // The high bit marks an offset to a subdirectory relative to the resource root; without it,
    // the entry points at data and cannot be descended.
    if (!target || (*target & 0x80000000u) == 0) return std::nullopt;
    return resourceRoot_ + (*target & 0x7FFFFFFFu);
  }

  std::optional<ByteView> VersionResource() const {
    const auto types = Subdirectory(FindEntry(resourceRoot_, kRtVersion));
    if (!types) return std::nullopt;
    const auto languages = Subdirectory(FindEntry(*types, kVersionInfoId));
    if (!languages) return std::nullopt;
    std::optional<uint32_t> data;
    for (uint32_t language : kPreferredLanguages) {
      if ((data = FindEntry(*languages, language))) break;
    }
    if (!data) data = FindEntry(*languages, std::nullopt);
    if (!data || (*data & 0x80000000u) != 0) return std::nullopt;
    const uint64_t dataEntry = resourceRoot_ + *data;
    const auto rva = image_.U32(dataEntry);
    const auto size = image_.U32(dataEntry + 4);
    if (!rva || !size) return std::nullopt;
    const auto offset = RvaToOffset(*rva);
    if (!offset) return std::nullopt;
    // The data entry holds an address rather than a file offset, so it is mapped through the
    // sections before slicing.
    return image_.Slice(*offset, *size);
  }

 private:
  ByteView image_;
  std::vector<Section> sections_;
  uint64_t resourceRoot_ = 0;
};

// --- NE ------------------------------------------------------------------

std::optional<ByteView> NeVersionResource(ByteView image, uint32_t neOffset) {
  // At 0x24 the NE header gives the resource table's offset relative to the header; the table
  // starts with a shift that scales resource offsets and lengths.
  const auto tableField = image.U16(neOffset + 0x24);
  if (!tableField) return std::nullopt;
  uint64_t pos = uint64_t{neOffset} + *tableField;
  const auto shift = image.U16(pos);
  // A shift above 24 is rejected, which keeps the shifted 16-bit values well inside 64 bits.
  if (!shift || *shift > 24) return std::nullopt;
  pos += 2;
  for (uint32_t guard = 0; guard < kMaxDirectoryEntries; ++guard) {
    const auto type = image.U16(pos);
    const auto count = image.U16(pos + 2);
    if (!type || *type == 0 || !count) return std::nullopt;
    // Each type header is eight bytes and each resource entry twelve, with the id at +6.
    pos += 8;
    for (uint32_t i = 0; i < *count; ++i, pos += 12) {
      const auto offset = image.U16(pos);
      const auto length = image.U16(pos + 2);
      const auto id = image.U16(pos + 6);
      if (!offset || !length || !id) return std::nullopt;
      // NE tables mark integer ids with the high bit, so both type and id are compared with it
      // set.
      if (*type == (0x8000 | kRtVersion) && *id == (0x8000 | kVersionInfoId))
        return image.Slice(uint64_t{*offset} << *shift, uint64_t{*length} << *shift);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<ByteView> FindVersionResource(ByteView image) {
  const auto mz = image.U16(0);
  const auto header = image.U32(0x3C);
  // Offset 0x3C of the DOS header holds the new header's file offset.
  if (!mz || *mz != 0x5A4D || !header) return std::nullopt;
  const auto signature = image.U32(*header);
  if (signature && *signature == 0x00004550) {  // "PE\0\0"
    const auto pe = PeImage::Open(image, *header);
    return pe ? pe->VersionResource() : std::nullopt;
  }
  const auto ne = image.U16(*header);
  if (ne && *ne == 0x454E) return NeVersionResource(image, *header);  // "NE"
  return std::nullopt;
}

std::string ReadFileVersionText(ByteView image) {
  const auto resource = FindVersionResource(image);
  if (!resource) return {};
  return VersionBlock(*resource).FileVersion();
}

}  // namespace korvane

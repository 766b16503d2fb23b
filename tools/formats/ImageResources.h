#pragma once
// Finds the version resource (type RT_VERSION, name 1) in a Windows
// executable image: PE (32- and 64-bit) or the older NE format. Every offset
// read from the image is checked before use.
#include <optional>
#include <string>

#include "ByteView.h"

namespace korvane {

// The bytes of the VS_VERSIONINFO resource, or nothing when the image has none
// or is not a PE/NE image.
std::optional<ByteView> FindVersionResource(ByteView image);

// The "FileVersion" text as GetFileVersionInfoW + VerQueryValueW read it;
// empty when the image has no readable version resource.
std::string ReadFileVersionText(ByteView image);

}  // namespace korvane

/*
 * Builds a Windows edition name purely from the fields of a TEditionInputs, choosing first by
 * platform id and then by major and minor version. For the NT platform, NtBase picks the base
 * name. For 5.2 servers, Server2003Edition completes that name from the suite mask and
 * architecture; for 6.x, ProductInfoText completes it from the product code. EditionNameFrom then
 * appends the service pack text and, from major 6 on, a bitness mark. On the 9x platform the
 * second character of the service pack text selects the release. Combinations that match no branch
 * give an empty string.
 */
#include "EditionName.h"

namespace {

// Bits of SuiteMask tested by Has. A mask can carry several bits, so the order of the tests
// decides which one names the edition.
constexpr uint16_t kSuiteEnterprise = 0x0002;
constexpr uint16_t kSuiteDatacenter = 0x0080;
constexpr uint16_t kSuitePersonal = 0x0200;
constexpr uint16_t kSuiteBlade = 0x0400;
constexpr uint16_t kSuiteStorageServer = 0x2000;
constexpr uint16_t kSuiteComputeServer = 0x4000;
constexpr uint16_t kSuiteHomeServer = 0x8000;

// Values of Architecture, matching the codes listed on the TEditionInputs field.
constexpr uint16_t kArchX86 = 0;
constexpr uint16_t kArchIa64 = 6;
constexpr uint16_t kArchX64 = 9;

bool Has(uint16_t mask, uint16_t bit) { return (mask & bit) != 0; }

// Itanium names only Datacenter or Enterprise and otherwise gives an empty string; x64 falls back
// to Standard. For other architectures Compute Cluster is tested first, so a mask with both that
// bit and Datacenter reads as Compute Cluster Edition.
std::string Server2003Edition(const TEditionInputs& in) {
  const uint16_t s = in.SuiteMask;
  if (in.Architecture == kArchIa64) {
    if (Has(s, kSuiteDatacenter)) return "Datacenter Edition for Itanium-based Systems";
    if (Has(s, kSuiteEnterprise)) return "Enterprise Edition for Itanium-based Systems";
    return "";
  }
  if (in.Architecture == kArchX64) {
    if (Has(s, kSuiteDatacenter)) return "Datacenter x64 Edition";
    if (Has(s, kSuiteEnterprise)) return "Enterprise x64 Edition";
    return "Standard x64 Edition";
  }
  if (Has(s, kSuiteComputeServer)) return "Compute Cluster Edition";
  if (Has(s, kSuiteDatacenter)) return "Datacenter Edition";
  if (Has(s, kSuiteEnterprise)) return "Enterprise Edition";
  if (Has(s, kSuiteBlade)) return "Web Edition";
  return "Standard Edition";
}

std::string NtBase(const TEditionInputs& in) {
  const uint16_t s = in.SuiteMask;
  // Major 7 and above returns at once, without appending any product code text.
  if (in.Major >= 7) return "Windows 8 ";
  if (in.Major == 6) {
    std::string base;
    if (in.Minor == 0)
      base = in.ProductType == 3 ? "Windows Server 2008 " : "Windows Vista ";
    else if (in.Minor == 1)
      base = in.ProductType == 3 ? "Windows Server 2010 " : "Windows 7 ";
    else if (in.Minor == 2)
      base = "Windows 8 ";
    else
      base = "Windows NT ";
    // The base ends in a space so the product text joins directly: Minor 1, ProductType 1 and
    // ProductInfo 1 give "Windows 7 Ultimate Edition".
    return base + ProductInfoText(in.ProductInfo);
  }
  if (in.Major == 5 && in.Minor == 2) {
    std::string base;
    // R2 is tested first, so the storage and home server bits are only read when ServerR2 is zero.
    if (in.ServerR2 != 0)
      base = "Windows Server 2003 R2 ";
    else if (Has(s, kSuiteStorageServer))
      base = "Windows Storage Server 2003";
    else if (Has(s, kSuiteHomeServer))
      base = "Windows Home Server";
    else if (in.ProductType == 1 && in.Architecture == kArchX64)
      base = "Windows XP Professional x64 Edition";
    else
      base = "Windows Server 2003 ";
    // Only ProductType 1 skips the server edition; every other type, including the storage and
    // home server names, gets Server2003Edition appended.
    if (in.ProductType != 1) base += Server2003Edition(in);
    return base;
  }
  if (in.Major == 5 && in.Minor == 1)
    return std::string("Windows XP ") + (Has(s, kSuitePersonal) ? "Home Edition" : "Professional");
  if (in.Major == 5 && in.Minor == 0) {
    if (in.ProductType == 1) return "Windows 2000 Professional";
    if (Has(s, kSuiteDatacenter)) return "Windows 2000 Datacenter Server";
    if (Has(s, kSuiteEnterprise)) return "Windows 2000 Advanced Server";
    return "Windows 2000 Server";
  }
  return "";
}

}  // namespace

// Codes outside the cases give an empty string, so a 6.x name then ends with its base text.
std::string ProductInfoText(uint32_t code) {
  switch (code) {
    case 0: return "An unknown product";
    case 1: return "Ultimate Edition";
    case 2: return "Home Basic Edition";
    case 3: return "Home Premium Edition";
    case 4: return "Enterprise Edition";
    case 5: return "Home Basic Edition";
    case 6: return "Business Edition";
    case 7: return "Server Standard Edition";
    case 8: return "Server Datacenter Edition";
    case 9: return "Small Business Server";
    case 10: return "Server Enterprise Edition";
    case 11: return "Starter Edition";
    case 12: return "Server Datacenter Edition (core installation)";
    case 13: return "Server Standard Edition (core installation)";
    case 14: return "Server Enterprise Edition (core installation)";
    case 15: return "Server Enterprise Edition for Itanium-based Systems";
    case 16: return "Business Edition";
    case 17: return "Web Server Edition";
    case 18: return "Cluster Server Edition";
    case 19: return "Home Server Edition";
    case 20: return "Storage Server Express Edition";
    case 21: return "Storage Server Standard Edition";
    case 22: return "Storage Server Workgroup Edition";
    case 23: return "Storage Server Enterprise Edition";
    case 24: return "Server for Small Business Edition";
    case 25: return "Small Business Server Premium Edition";
    case 26: return "Home Premium Edition";
    case 27: return "Enterprise Edition";
    case 28: return "Ultimate Edition";
    case 48: return "Professional Edition";
    case 49: return "Professional Edition";
    case 0xABCDABCDu: return "Unlicensed product";
    default: return "";
  }
}

std::string EditionNameFrom(const TEditionInputs& in) {
  if (in.PlatformId == 2) {
    // Versions below 5 on this platform give no name.
    if (in.Major < 5) return "";
    std::string name = NtBase(in);
    // An unknown 5.x names nothing; everything else gets the service pack.
    if (in.Major == 5 && in.Minor > 2) return "";
    name += " ";
    name += in.ServicePack;
    // Architectures other than 0 and 9, such as Itanium, get no bitness mark.
    if (in.Major >= 6) {
      if (in.Architecture == kArchX64) name += " 64-bit";
      else if (in.Architecture == kArchX86) name += " 32-bit";
    }
    return name;
  }
  if (in.PlatformId == 1) {
    // Text shorter than two characters gives no release letter, so no suffix is added.
    const char second = in.ServicePack.size() > 1 ? in.ServicePack[1] : '\0';
    // Without the letter C the result keeps its trailing space, "Windows 95 ".
    if (in.Major == 4 && in.Minor == 0) return std::string("Windows 95 ") + (second == 'C' ? "OSR2" : "");
    if (in.Major == 4 && in.Minor == 10) return std::string("Windows 98 ") + (second == 'A' ? "SE" : "");
    if (in.Major == 4 && in.Minor == 90) return "Windows Me";
    return "";
  }
  if (in.PlatformId == 0) return "Microsoft Win32s";
  return "";
}

/*
 * Table tests for EditionNameFrom, which builds an edition name from platform id, version numbers,
 * service pack text, product type, suite mask, architecture, product code and an R2 flag. Nt fills
 * these for platform 2 and Nine for platform 1 with major 4. Each expected string is compared
 * verbatim, including doubled and trailing blanks, so any change to spacing or word order shows up
 * as a failure.
 */
#include <gtest/gtest.h>

#include "EditionName.h"

namespace {

struct EditionCase {
  const char* what;
  TEditionInputs in;
  const char* expected;
};

// These values are passed in Architecture.
constexpr uint16_t kX86 = 0, kIa64 = 6, kX64 = 9;

TEditionInputs Nt(uint32_t major, uint32_t minor, const char* sp, uint8_t type, uint16_t suite,
                  uint16_t arch, uint32_t product = 0, int r2 = 0) {
  TEditionInputs in;
  in.PlatformId = 2;
  in.Major = major;
  in.Minor = minor;
  in.ServicePack = sp;
  in.ProductType = type;
  in.SuiteMask = suite;
  in.Architecture = arch;
  in.ProductInfo = product;
  in.ServerR2 = r2;
  return in;
}

// The minor number chooses 95, 98 or Me. The service pack text adds OSR2 for " C" on 95 and SE for
// " A " on 98.
TEditionInputs Nine(uint32_t minor, const char* sp) {
  TEditionInputs in;
  in.PlatformId = 1;
  in.Major = 4;
  in.Minor = minor;
  in.ServicePack = sp;
  return in;
}

// The "2003 compute cluster" mask 0x4080 contains the 0x0080 of the datacenter case but still
// names Compute Cluster, so that test comes first. Major 6 minor 3 falls back to "NT", major 10
// names Windows 8 without an edition, and Itanium 6.x gets no bitness suffix.
const EditionCase kCases[] = {
    {"7 ultimate sp1 x64", Nt(6, 1, "Service Pack 1", 1, 0, kX64, 1),
     "Windows 7 Ultimate Edition Service Pack 1 64-bit"},
    {"7 ultimate N sp1 x64 (Wine)", Nt(6, 1, "Service Pack 1", 1, 0, kX64, 28),
     "Windows 7 Ultimate Edition Service Pack 1 64-bit"},
    {"7 without service pack: two blanks", Nt(6, 1, "", 1, 0, kX64, 1),
     "Windows 7 Ultimate Edition  64-bit"},
    {"7 home premium x86", Nt(6, 1, "Service Pack 1", 1, 0, kX86, 3),
     "Windows 7 Home Premium Edition Service Pack 1 32-bit"},
    {"server 2008 R2 (6.1 server)", Nt(6, 1, "", 3, 0, kX64, 7),
     "Windows Server 2010 Server Standard Edition  64-bit"},
    {"vista business sp2", Nt(6, 0, "Service Pack 2", 1, 0, kX86, 6),
     "Windows Vista Business Edition Service Pack 2 32-bit"},
    {"server 2008 datacenter core", Nt(6, 0, "", 3, 0, kX64, 12),
     "Windows Server 2008 Server Datacenter Edition (core installation)  64-bit"},
    {"8 professional", Nt(6, 2, "", 1, 0, kX64, 48), "Windows 8 Professional Edition  64-bit"},
    {"6.3 falls to NT", Nt(6, 3, "", 1, 0, kX64, 48), "Windows NT Professional Edition  64-bit"},
    {"major 10 is Windows 8 without edition", Nt(10, 0, "", 1, 0, kX64, 48), "Windows 8   64-bit"},
    {"itanium 6.x has no bitness", Nt(6, 0, "", 3, 0, kIa64, 15),
     "Windows Server 2008 Server Enterprise Edition for Itanium-based Systems "},
    {"unlicensed product", Nt(6, 1, "", 1, 0, kX86, 0xABCDABCD),
     "Windows 7 Unlicensed product  32-bit"},
    {"unknown product code", Nt(6, 1, "", 1, 0, kX86, 99), "Windows 7   32-bit"},
    {"undefined product", Nt(6, 1, "", 1, 0, kX86, 0), "Windows 7 An unknown product  32-bit"},
    {"xp pro sp3", Nt(5, 1, "Service Pack 3", 1, 0, kX86), "Windows XP Professional Service Pack 3"},
    {"xp home", Nt(5, 1, "Service Pack 2", 1, 0x0200, kX86), "Windows XP Home Edition Service Pack 2"},
    {"xp x64", Nt(5, 2, "Service Pack 2", 1, 0, kX64),
     "Windows XP Professional x64 Edition Service Pack 2"},
    {"2003 R2 enterprise x86", Nt(5, 2, "Service Pack 2", 3, 0x0002, kX86, 0, 1),
     "Windows Server 2003 R2 Enterprise Edition Service Pack 2"},
    {"2003 standard", Nt(5, 2, "", 3, 0, kX86), "Windows Server 2003 Standard Edition "},
    {"2003 web", Nt(5, 2, "", 3, 0x0400, kX86), "Windows Server 2003 Web Edition "},
    {"2003 compute cluster before datacenter", Nt(5, 2, "", 3, 0x4080, kX86),
     "Windows Server 2003 Compute Cluster Edition "},
    {"2003 datacenter x64", Nt(5, 2, "", 3, 0x0080, kX64),
     "Windows Server 2003 Datacenter x64 Edition "},
    {"2003 standard x64", Nt(5, 2, "", 3, 0, kX64), "Windows Server 2003 Standard x64 Edition "},
    {"2003 enterprise itanium", Nt(5, 2, "", 3, 0x0002, kIa64),
     "Windows Server 2003 Enterprise Edition for Itanium-based Systems "},
    {"2003 itanium plain", Nt(5, 2, "", 3, 0, kIa64), "Windows Server 2003  "},
    {"storage server", Nt(5, 2, "", 3, 0x2000, kX86),
     "Windows Storage Server 2003Standard Edition "},
    {"home server", Nt(5, 2, "", 3, 0x8000, kX86), "Windows Home ServerStandard Edition "},
    {"2000 pro", Nt(5, 0, "Service Pack 4", 1, 0, kX86), "Windows 2000 Professional Service Pack 4"},
    {"2000 datacenter", Nt(5, 0, "", 3, 0x0080, kX86), "Windows 2000 Datacenter Server "},
    {"2000 advanced", Nt(5, 0, "", 3, 0x0002, kX86), "Windows 2000 Advanced Server "},
    {"2000 server", Nt(5, 0, "", 3, 0, kX86), "Windows 2000 Server "},
    {"unknown 5.x", Nt(5, 3, "", 1, 0, kX86), ""},
    {"NT 4", Nt(4, 0, "Service Pack 6", 1, 0, kX86), ""},
    {"95 OSR2", Nine(0, " C"), "Windows 95 OSR2"},
    {"95", Nine(0, ""), "Windows 95 "},
    {"98 SE", Nine(10, " A "), "Windows 98 SE"},
    {"98", Nine(10, " B"), "Windows 98 "},
    {"Me", Nine(90, ""), "Windows Me"},
    {"9x other", Nine(3, ""), ""},
};

}  // namespace

TEST(EditionName, EveryBranchOfTheTable) {
  // Streaming `what` names the failing row.
  for (const auto& c : kCases) EXPECT_EQ(EditionNameFrom(c.in), c.expected) << c.what;
}

TEST(EditionName, Win32sAndUnknownPlatforms) {
  TEditionInputs in;
  in.PlatformId = 0;
  // Platform 0 names Win32s, and platform 3 yields an empty string.
  EXPECT_EQ(EditionNameFrom(in), "Microsoft Win32s");
  in.PlatformId = 3;
  EXPECT_EQ(EditionNameFrom(in), "");
}

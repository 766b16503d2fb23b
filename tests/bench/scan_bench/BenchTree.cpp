/*
 * Builds a synthetic library for the scan bench. MakeBenchEntries walks the folder-group table and
 * scales each group's file count so the total comes near the requested count. It names each file
 * from a stem, a per-folder index, a random number and a weighted extension, and marks a share of
 * the entries below the root as present on disk. BenchLibraryXml then turns those entries into the
 * library's XML text, with random sizes, versions and creation times. Each function starts its own
 * generator from the same fixed seed, so the same arguments give the same entries and the same XML
 * on every run.
 */
#include "BenchTree.h"

#include <cstdint>
#include <cstdio>

namespace {

// Deterministic, so runs compare.
struct Random {
  // The seed must be nonzero: under these shifts and xors a zero state stays zero for good.
  uint32_t state = 20240611u;
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  // Modulo reduction, so Below(16) gives 0..15; n must not be zero.
  uint32_t Below(uint32_t n) { return Next() % n; }
};

// One row of the tree's shape: `folders` folders made from `pattern`, each holding about
// filesPerFolder files before scaling.
struct FolderGroup {
  const char* pattern;  // "%d" takes the folder number
  int folders;
  int filesPerFolder;
  // A false value leaves the root off the path and keeps every entry of the group absent from
  // disk.
  bool belowRoot;       // false: a folder scans skip, outside the bench root
};

// Shaped after a Windows 7 installation: a few very large folders, many
// small ones, and the big side-by-side store that scans skip.
const FolderGroup kGroups[] = {
    {"", 1, 300, true},
    {"System32\\", 1, 15000, true},
    {"System32\\drivers\\", 1, 1500, true},
    {"System32\\en-US\\", 1, 2500, true},
    {"System32\\wbem\\", 1, 900, true},
    {"System32\\catroot\\{F750E6C3-38EE-11D1-85E5-00C04FC295EE}\\", 1, 4000, true},
    {"System32\\DriverStore\\FileRepository\\pkg%d.inf_x86_neutral_5e2a\\", 500, 20, true},
    {"System32\\spool\\drivers\\w32x86\\3\\", 1, 1200, true},
    {"SysWOW64\\", 1, 9000, true},
    {"SysWOW64\\en-US\\", 1, 1500, true},
    {"Fonts\\", 1, 600, true},
    {"inf\\", 1, 1600, true},
    {"Microsoft.NET\\Framework\\v%d.0.50727\\", 4, 1000, true},
    {"assembly\\GAC_MSIL\\Assembly%d\\6.1.0.0__31bf3856ad364e35\\", 3000, 2, true},
    {"assembly\\NativeImages_v2.0.50727_32\\Image%d\\a1b2#\\", 500, 2, true},
    {"servicing\\Packages\\", 1, 4000, true},
    {"Help\\Topic%d\\", 50, 20, true},
    {"PolicyDefinitions\\lang%d\\", 30, 100, true},
    {"IME\\ime%d\\", 40, 50, true},
    {"Installer\\{%d-4C1A-11D3-A3F6-00C04F79D8E6}\\", 1000, 5, true},
    {"WinSxS\\x86_component%d_31bf3856ad364e35_6.1.7601.17514_none_3a1b\\", 6000, 3, false},
    {"$hf_mig$\\KB%d\\", 100, 10, false},
    {"diagnostics\\system\\pack%d\\", 20, 20, false},
};

struct Kind {
  const char* ext;
  int weight;
};
// The weights add up to 100, so each weight is a percentage: about 45 % of files get .dll.
const Kind kKinds[] = {{".dll", 45}, {".exe", 10}, {".sys", 5},  {".drv", 1}, {".fon", 1},
                       {".mui", 18}, {".inf", 6},  {".xml", 6},  {".cat", 5}, {".nls", 3}};

// Draws 0..total-1 and subtracts weights in table order until the draw falls inside one. A draw of
// 57 passes .dll (45), leaving 12, passes .exe (10), leaving 2, and lands in .sys.
const char* PickExt(Random& r) {
  int total = 0;
  for (const Kind& k : kKinds) total += k.weight;
  int pick = static_cast<int>(r.Below(static_cast<uint32_t>(total)));
  for (const Kind& k : kKinds) {
    if (pick < k.weight) return k.ext;
    pick -= k.weight;
  }
  // Not reached with this table, since every draw below the total returns inside the loop.
  return ".dll";
}

// A pattern with no %d passes through unchanged, so "" gives an empty folder; output longer than
// 255 characters is cut off.
std::string Format(const char* pattern, int n) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, pattern, n);
  return buffer;
}

// ASCII-only, which is enough for the generated names.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Escapes what would end or break a double-quoted attribute value.
std::string XmlAttr(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '"')
      out += "&quot;";
    else if (c == '<')
      out += "&lt;";
    else
      out += c;
  }
  return out;
}

}  // namespace

std::vector<BenchEntry> MakeBenchEntries(const std::string& root, size_t count, int presentPerMille) {
  size_t nominal = 0;
  for (const FolderGroup& g : kGroups) nominal += static_cast<size_t>(g.folders) * g.filesPerFolder;
  const double scale = static_cast<double>(count) / static_cast<double>(nominal);

  static const char* const kStems[] = {"kernel", "shell", "win", "net", "crypt", "ms", "user", "gdi",
                                       "d3d", "audio", "print", "setup", "wmi", "rpc", "ole", "com"};
  Random r;
  std::vector<BenchEntry> entries;
  entries.reserve(count);
  for (const FolderGroup& g : kGroups) {
    // The rounding is per folder. With count 100000 and a table total of 93500, scale is about
    // 1.0695, so System32's 15000 becomes 16043 while 2-file folders stay at 2 (2.14 rounds down);
    // that is how the total falls short.
    int perFolder = static_cast<int>(g.filesPerFolder * scale + 0.5);
    if (perFolder < 1) perFolder = 1;
    // Both loops stop at count, so when scaling overshoots, the later groups in the table get
    // fewer entries or none.
    for (int f = 0; f < g.folders && entries.size() < count; ++f) {
      const std::string folder = (g.belowRoot ? root : std::string()) + Format(g.pattern, f);
      for (int i = 0; i < perFolder && entries.size() < count; ++i) {
        BenchEntry e;
        e.DiskName = std::string(kStems[r.Below(16)]) + std::to_string(i) + "_" +
                     std::to_string(r.Below(100000)) + PickExt(r);
        // About one entry in twenty spells its library name in upper case, unlike its disk name.
        e.FileName = r.Below(20) == 0 ? Upper(e.DiskName) : e.DiskName;
        e.FilePath = folder;
        // Only entries below the root can be present; with presentPerMille 700, about 70 % of
        // those are.
        e.Present = g.belowRoot && static_cast<int>(r.Below(1000)) < presentPerMille;
        entries.push_back(std::move(e));
      }
    }
  }
  // Rounding may leave a few short: fill the biggest folder.
  while (entries.size() < count) {
    BenchEntry e;
    e.DiskName = "extra" + std::to_string(entries.size()) + ".dll";
    e.FileName = e.DiskName;
    e.FilePath = root + "System32\\";
    e.Present = static_cast<int>(r.Below(1000)) < presentPerMille;
    entries.push_back(std::move(e));
  }
  return entries;
}

// The generator restarts here, so sizes and times depend only on the order of the entries.
std::string BenchLibraryXml(const std::vector<BenchEntry>& entries, const std::string& edition) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvane System=\"" + XmlAttr(edition) +
                    "\" Version=\"20240611\">\n<System>\n";
  Random r;
  for (const BenchEntry& e : entries) {
    // Sizes run from 1 KiB to just under 4 MiB plus 1 KiB.
    const uint32_t size = 1024 + r.Below(4u << 20);
    char time[32];
    // Day of month stays within 1..28, so every month gives a valid date.
    std::snprintf(time, sizeof time, "20%02u-%02u-%02uT%02u:%02u:%02u.000", 9 + r.Below(3), 1 + r.Below(12),
                  1 + r.Below(28), r.Below(24), r.Below(60), r.Below(60));
    xml += "<File FileName=\"" + XmlAttr(e.FileName) + "\" FilePath=\"" + XmlAttr(e.FilePath) +
           "\" FileSize=\"" + std::to_string(size) + "\" FileVer=\"6.1.7601." + std::to_string(17000 + r.Below(900)) +
           "\" CreationTime=\"" + time + "\"/>\n";
  }
  xml += "</System>\n</Korvane>\n";
  return xml;
}

/*
 * Builds the server's content root inside a temporary folder and starts a server over it.
 * TestContent's constructor writes everything once: the Windows 7 tree files, links out of that
 * tree, a separately configured XP tree, the site configuration, a zlib-compressed library XML for
 * each system, a game pack and a static web file. SharedServer then starts a server process on
 * that root with a report database beside it, adding --faults when asked. The content member is
 * built before the body of SharedServer's constructor runs, so every file exists before the
 * process starts.
 */
#include "TestContent.h"

#include <unistd.h>

#include <stdexcept>

#include "LibraryXmlFile.h"
#include "ZlibData.h"

namespace {

// Turns a failed write into an exception, so construction stops at the first missing file instead
// of leaving a half-built tree for later tests to trip over.
void Put(const std::string& path, const std::string& bytes) {
  if (!WriteFile(path, bytes)) throw std::runtime_error("cannot write " + path);
}

// The library is serialised to XML, compressed with zlib and written as one file; entries are
// taken by value and moved into the library.
void PutLibrary(const std::string& path, const std::string& system, int64_t version,
                std::vector<korvane::LibraryEntry> entries) {
  korvane::Library lib;
  lib.system = system;
  lib.version = version;
  lib.entries = std::move(entries);
  Put(path, korvane::CompressZlib(korvane::WriteLibraryXml(lib)));
}

}  // namespace

// root_ is initialised from folder_, which relies on folder_ being declared before root_ in the
// class. The two pattern blobs get different sizes and different second arguments, so their
// contents can be told apart.
TestContent::TestContent() : root_(folder_ / "root") {
  kernel32_ = PatternBytes(100 * 1024, 1);
  gamePack_ = PatternBytes(30000, 2);
  const std::string win7 = root_ + "/files/" + kWin7;
  Put(win7 + "/system32/kernel32.dll", kernel32_);
  Put(win7 + "/fonts/a b+c.fon", "font bytes");
  Put(win7 + "/\xC3\x9C" "ber.dll", "umlaut");  // Über.dll
  Put(win7 + "/empty.dat", "");
  Put(folder_ / "secret.txt", "secret");
  // Both links lead to secret.txt outside the root: one by absolute path, one relatively. Traced
  // from system32, each "../" climbs one level: the Windows 7 folder, files, root, then the
  // temporary folder that holds secret.txt.
  if (symlink((folder_ / "secret.txt").c_str(), (win7 + "/system32/absolute.txt").c_str()) != 0 ||
      symlink("../../../../secret.txt", (win7 + "/system32/relative.txt").c_str()) != 0)
    throw std::runtime_error("symlink failed");
  Put(folder_ / "xp-tree/system32/xp.dll", "xp file");
  // The [trees] entry maps the XP system name to xp-tree, which lies beside the root rather than
  // under files/.
  Put(root_ + "/korvane-server.conf",
      "# test content\n[site]\nProgramVersion = 6.0.0.12\nProductName = Korvane\n\n[trees]\n" + std::string(kXp) +
          " = " + (folder_ / "xp-tree") + "\n");
  // The last Windows 7 entry has "&" in its name and "<" in its version, both special characters
  // in XML.
  PutLibrary(root_ + "/Xml/" + kWin7 + ".DAT", kWin7, 12,
             {{"kernel32.dll", "System32\\", 102400, "6.1.7601.17514", "2010-11-20T12:29:00.000", ""},
              {"kernel32.dll", "SysWOW64\\", 1114112, "6.1.7601.17514", "2010-11-20T12:29:00.000", ""},
              {"win.ini", "", 16, "", "2009-07-14T04:00:00.000", ""},
              {"a&b.dll", "System32\\", 5, "1<2", "", ""}});
  PutLibrary(root_ + "/Xml/" + kXp + ".DAT", kXp, 3, {{"xp.dll", "System32\\", 7, "5.1.2600.5512", "", ""}});
  Put(root_ + "/pc-game-database/DirectX/d3dx9_43.dll", gamePack_);
  Put(root_ + "/www/extra/note.txt", "extra file\n");
}

// Without faults the server gets only the database argument.
SharedServer::SharedServer(bool faults) {
  std::vector<std::string> args = {"--db", content.Database()};
  if (faults) args.push_back("--faults");
  server = std::make_unique<ServerProcess>(content.Root(), args);
}

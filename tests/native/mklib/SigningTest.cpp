// The maker's trust in a library: every file's SHA-256 in the library, and
// the detached signature that only the matching key pair verifies.
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include "LibrarySigning.h"
#include "LibraryXmlFile.h"
#include "TempFolder.h"
#include "ZlibData.h"

namespace {

// Path of the tool under test, joined from the build's binary folder; every test runs it as a
// separate process through RunProgram.
const std::string kTool = std::string(KORVANE_NATIVE_BIN_DIR) + "/bin/korvane-mklib";
// Edition passed with --system when building; the tests here check only the file entries and the
// signature, never this text.
const char kEdition[] = "Windows 7 Ultimate Edition Service Pack 1 64-bit";

// Holds the paths, not the contents, of the two PEM files that MakeKeyPair writes.
struct KeyPair {
  std::string privatePem;
  std::string publicPem;
};

// A fresh key pair written as PEM files into the folder; `curve` other than
// P-256 makes a key the tool must refuse.
KeyPair MakeKeyPair(const TempFolder& dir, const std::string& name, const char* curve = "P-256") {
  // Named-curve EC key generation; a P-384 key is still a valid EC key, so it is the tool, not
  // OpenSSL, that has to turn it down.
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", curve);
  EXPECT_TRUE(key);
  KeyPair pair{dir / (name + "-private.pem"), dir / (name + "-public.pem")};
  // One pass per file, private key first and then the public half of the same key, so both PEM
  // files describe one key pair.
  for (bool isPrivate : {true, false}) {
    std::FILE* f = std::fopen((isPrivate ? pair.privatePem : pair.publicPem).c_str(), "wb");
    EXPECT_TRUE(f);
    // Both PEM writers return 1 on success; the private key is written with no cipher and no
    // passphrase, so reading it back needs nothing more.
    EXPECT_EQ(isPrivate ? PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) : PEM_write_PUBKEY(f, key), 1);
    std::fclose(f);
  }
  // From here on the PEM files hold the key, so the in-memory key is freed before returning.
  EVP_PKEY_free(key);
  return pair;
}

// Builds a library from a small windows tree with a 300003-byte file in system32 and an empty
// file, so the hash check covers both a large file and an empty one.
std::string BuildLibrary(const TempFolder& dir) {
  const std::string windows = dir / "windows";
  EXPECT_TRUE(WriteFile(windows + "/system32/a.dll", std::string(300000, 'a') + "end"));
  EXPECT_TRUE(WriteFile(windows + "/empty.txt", ""));
  const std::string library = dir / "lib.DAT";
  // A nonzero exit is reported with the tool's stderr attached, but the library path is returned
  // either way.
  const ProcessResult run = RunProgram(kTool, {"build", "--system", kEdition, windows, library});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return library;
}

}  // namespace

TEST(MklibSigning, EveryFileCarriesTheHashOfItsBytes) {
  TempFolder dir;
  const std::string library = BuildLibrary(dir);
  // The library file is zlib-compressed XML, so it is inflated before ReadLibraryXml parses it.
  const auto xml = korvane::InflateZlib(ReadFile(library), 1 << 20);
  ASSERT_TRUE(xml.data);
  const auto read = korvane::ReadLibraryXml(*xml.data);
  ASSERT_TRUE(read.library);
  // Exactly the two files BuildLibrary wrote; if the empty file were dropped from the library,
  // this count would catch it.
  ASSERT_EQ(read.library->entries.size(), 2u);
  for (const auto& e : read.library->entries) {
    // Entries are matched by name, so the loop does not depend on the order the tool lists them
    // in; any name other than a.dll is taken as the empty file.
    const std::string bytes = e.fileName == "a.dll" ? std::string(300000, 'a') + "end" : "";
    EXPECT_EQ(e.sha256, korvane::Sha256Hex({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}))
        << e.fileName;
  }
  // The well-known digest of nothing: lower-case hex, as the program compares it.
  EXPECT_EQ(korvane::Sha256Hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(MklibSigning, TheSignatureVerifiesOnlyWithItsKeyAndItsLibrary) {
  TempFolder dir;
  const std::string library = BuildLibrary(dir);
  const KeyPair maker = MakeKeyPair(dir, "maker");
  const KeyPair other = MakeKeyPair(dir, "other");

  // sign writes the detached signature to the library path with .sig appended.
  const ProcessResult run = RunProgram(kTool, {"sign", "--key", maker.privatePem, library});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string signature = ReadFile(library + ".sig");
  // A raw r||s pair for P-256 is two 32-byte integers; a DER-encoded signature varies in length
  // and would fail this size check.
  ASSERT_EQ(signature.size(), korvane::kSignatureSize) << "raw r || s, no DER";
  // The bytes are read after signing, so verification covers the file exactly as it stands on
  // disk.
  const std::string bytes = ReadFile(library);

  EXPECT_TRUE(korvane::VerifyLibraryBytes(bytes, signature, maker.publicPem));
  // Each negative case changes exactly one thing: the key, one bit of the library, one bit of the
  // signature, or the signature's length.
  EXPECT_FALSE(korvane::VerifyLibraryBytes(bytes, signature, other.publicPem));
  std::string changed = bytes;
  // Flips the lowest bit of the middle byte of the library.
  changed[changed.size() / 2] ^= 1;
  EXPECT_FALSE(korvane::VerifyLibraryBytes(changed, signature, maker.publicPem));
  std::string flipped = signature;
  // Byte 40 lies in the s half of r||s, which covers bytes 32 to 63.
  flipped[40] ^= 1;
  EXPECT_FALSE(korvane::VerifyLibraryBytes(bytes, flipped, maker.publicPem));
  // One byte short of the full signature; a short signature must be refused, not padded.
  EXPECT_FALSE(korvane::VerifyLibraryBytes(bytes, signature.substr(0, 63), maker.publicPem));
}

TEST(MklibSigning, RefusesWhatCannotBeSignedSoundly) {
  TempFolder dir;
  const std::string library = BuildLibrary(dir);
  const KeyPair maker = MakeKeyPair(dir, "maker");
  const KeyPair p384 = MakeKeyPair(dir, "p384", "P-384");
  // Not zlib data at all.
  ASSERT_TRUE(WriteFile(dir / "noise.DAT", "not a library"));
  // Valid zlib XML whose root holds no file list, so it inflates and parses but still leaves
  // nothing to sign.
  ASSERT_TRUE(WriteFile(dir / "games.DAT", korvane::CompressZlib("<GameDll><Game name=\"x\"/></GameDll>")));
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // The file whose .sig must not appear: for key failures that is the library, and for data
    // failures it is the data file itself.
    std::string unsignedFile;
  } cases[] = {
      {"no key", {"sign", library}, library},
      {"public key given", {"sign", "--key", maker.publicPem, library}, library},
      {"key of another curve", {"sign", "--key", p384.privatePem, library}, library},
      {"missing key file", {"sign", "--key", dir / "nowhere.pem", library}, library},
      {"not a data file", {"sign", "--key", maker.privatePem, dir / "noise.DAT"}, dir / "noise.DAT"},
      {"data file without a file list", {"sign", "--key", maker.privatePem, dir / "games.DAT"}, dir / "games.DAT"},
  };
  for (const Case& c : cases) {
    const ProcessResult run = RunProgram(kTool, c.args);
    // Every refusal must both exit nonzero and say why on stderr.
    EXPECT_NE(run.exitCode, 0) << c.name;
    EXPECT_FALSE(run.err.empty()) << c.name;
    // An empty read stands for no signature, so a refused sign must not leave even a partial .sig
    // behind.
    EXPECT_TRUE(ReadFile(c.unsignedFile + ".sig").empty()) << c.name;
  }
}

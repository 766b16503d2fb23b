// korvane-mklib: builds reference libraries and the program's other data files.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "MklibCommands.h"
#include "NumberText.h"

namespace {

// Printed in full to standard error after every usage error, and to standard output for the help
// commands.
const char kUsage[] =
    "Usage:\n"
    "  korvane-mklib build --system NAME [--version N] WINDOWS_FOLDER OUTPUT\n"
    "      Describes every file below WINDOWS_FOLDER (a Wine prefix's drive_c/windows\n"
    "      or a mounted Windows partition's Windows folder) in a reference library\n"
    "      for the edition NAME, version N (default 1), each file with its SHA-256.\n"
    "  korvane-mklib sign --key PRIVATE_KEY.pem LIBRARY\n"
    "      Writes LIBRARY.sig, the detached signature the program checks against\n"
    "      its built-in public key (ECDSA P-256 over SHA-256, raw r || s).\n"
    "  korvane-mklib compress INPUT.xml OUTPUT\n"
    "      Stores an XML file, such as the game list, in the program's data format.\n"
    "  korvane-mklib print DATA_FILE [OUTPUT.xml]\n"
    "      Writes the XML held in a data file (standard output by default).\n"
    "  korvane-mklib fileversion FILE...\n"
    "      Prints the FileVersion text of each file's version resource.\n";

// Exit status 2 marks a mistake in the arguments, so callers can tell it apart from status 1,
// which main returns when a command throws.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "korvane-mklib: %s\n\n%s", message.c_str(), kUsage);
  return 2;
}

int RunBuild(const std::vector<std::string>& args) {
  korvane::BuildOptions options;
  std::vector<std::string> positional;
  // A flag given as the last argument, with no value after it, skips its own branch and is
  // reported as an unknown option: "build --system" fails with "unknown option --system".
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--system" && i + 1 < args.size()) {
      options.system = args[++i];
    } else if (args[i] == "--version" && i + 1 < args.size()) {
      const std::string& text = args[++i];
      // Rejects text that does not parse as a number, and any negative value. For example,
      // "--version -3" fails here; the "-3" was already taken as the value by ++i, so it never
      // reaches the option checks.
      const auto v = korvane::ParseNumber<int32_t>(text);
      if (!v || *v < 0) return UsageError("bad --version: " + text);
      options.version = *v;
    } else if (args[i].rfind("--", 0) == 0) {
      return UsageError("unknown option " + args[i]);
    } else {
      positional.push_back(args[i]);
    }
  }
  if (options.system.empty()) return UsageError("build needs --system NAME");
  // Exactly two positionals are needed: the first is the folder to scan and the second is the
  // output file.
  if (positional.size() != 2) return UsageError("build needs WINDOWS_FOLDER and OUTPUT");
  options.folder = positional[0];
  options.output = positional[1];
  // Progress and diagnostics go to standard error, leaving standard output unused by this command.
  const size_t count = korvane::BuildLibrary(options, stderr);
  // The version is cast to long long so that it always matches %lld, whatever the field's declared
  // type.
  std::fprintf(stderr, "%s: %zu files of \"%s\", version %lld\n", options.output.c_str(), count,
               options.system.c_str(), static_cast<long long>(options.version));
  return 0;
}

int RunSign(const std::vector<std::string>& args) {
  std::string key;
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--key" && i + 1 < args.size()) {
      key = args[++i];
    } else if (args[i].rfind("--", 0) == 0) {
      return UsageError("unknown option " + args[i]);
    } else {
      positional.push_back(args[i]);
    }
  }
  if (key.empty()) return UsageError("sign needs --key PRIVATE_KEY.pem");
  if (positional.size() != 1) return UsageError("sign needs one LIBRARY");
  // The message names the path that SignLibrary returns as the file it wrote.
  std::fprintf(stderr, "%s written\n", korvane::SignLibrary(positional[0], key).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return UsageError("no command given");
  const std::string command = argv[1];
  // Holds everything after the command name and is passed unchanged to the command's handler.
  const std::vector<std::string> args(argv + 2, argv + argc);
  try {
    if (command == "build") return RunBuild(args);
    if (command == "sign") return RunSign(args);
    if (command == "compress") {
      if (args.size() != 2) return UsageError("compress needs INPUT.xml and OUTPUT");
      korvane::CompressXmlFile(args[0], args[1]);
      return 0;
    }
    if (command == "print") {
      if (args.empty() || args.size() > 2) return UsageError("print needs DATA_FILE [OUTPUT.xml]");
      // "-" is passed as the output name when none is given; the usage text says this means
      // standard output.
      korvane::PrintDataFile(args[0], args.size() == 2 ? args[1] : "-");
      return 0;
    }
    if (command == "fileversion") {
      if (args.empty()) return UsageError("fileversion needs at least one FILE");
      for (const std::string& file : args)
        std::printf("%s\t%s\n", file.c_str(), korvane::FileVersionOfFile(file).c_str());
      return 0;
    }
    if (command == "--help" || command == "-h" || command == "help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    return UsageError("unknown command " + command);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvane-mklib: %s\n", e.what());
    return 1;
  }
}

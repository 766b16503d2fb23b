/*
 * Parses the server's arguments into ServerOptions and holds the usage text. One pass over the
 * arguments lets each option that takes a value consume the next one. The first bad or unknown
 * option stops parsing with an error, and --help returns with neither options nor error. After the
 * loop, the required options and the certificate/key pairing are checked, trailing slashes are
 * trimmed from the root, and the default database path is derived from it.
 */
#include "CommandLine.h"

#include "NumberText.h"

namespace korvane {

const char kServerUsage[] =
    "Usage: korvane-server --root DIR --listen HOST:PORT [options]\n"
    "  --root DIR          content root (libraries in Xml/, file trees in files/,\n"
    "                      game packs in pc-game-database/, extra files in www/,\n"
    "                      settings in korvane-server.conf)\n"
    "  --listen HOST:PORT  address to listen on; port 0 takes a free one\n"
    "  --db FILE           SQLite database of the reports (default DIR/korvane-server.db)\n"
    "  --faults            enable the fault-injection layer for tests\n"
    "  --threads N         worker threads (default 64)\n"
    "  --address-file FILE write the listening address to FILE once ready\n"
    "  --log               one line per request on standard error\n"
    "  --cert FILE         certificate chain (PEM): serve HTTPS; needs --key\n"
    "  --key FILE          private key (PEM) of the certificate\n"
    "The address is printed on standard output once the server accepts connections.\n";

namespace {

// The split is at the last colon, so "[::1]:8080" gives host "::1" and port 8080; ":80" (empty
// host) is refused, while port 0 is accepted.
bool SplitListen(const std::string& text, ServerOptions& options) {
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string host = text.substr(0, colon);
  // host is not empty here because the colon is past index 0.
  if (host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const auto port = ParseNumber<int>(text.substr(colon + 1));
  if (!port || *port < 0 || *port > 65535 || host.empty()) return false;
  options.host = host;
  options.port = *port;
  return true;
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult result;
  ServerOptions options;
  bool listen = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option that needs a value but comes last falls through to the "unknown or incomplete"
    // error.
    const bool hasValue = i + 1 < args.size();
    // Help wins even after other options, and nothing parsed so far is returned.
    if (a == "--help" || a == "-h") return result;
    if (a == "--faults") {
      options.faults = true;
    } else if (a == "--log") {
      options.log = true;
    } else if (a == "--root" && hasValue) {
      options.root = args[++i];
    } else if (a == "--listen" && hasValue) {
      if (!SplitListen(args[++i], options)) {
        result.error = "bad --listen address " + args[i] + " (expected HOST:PORT)";
        return result;
      }
      listen = true;
    } else if (a == "--db" && hasValue) {
      options.database = args[++i];
    } else if (a == "--cert" && hasValue) {
      options.certificate = args[++i];
    } else if (a == "--key" && hasValue) {
      options.key = args[++i];
    } else if (a == "--address-file" && hasValue) {
      options.addressFile = args[++i];
    } else if (a == "--threads" && hasValue) {
      const auto n = ParseNumber<size_t>(args[++i]);
      // Fewer than 2 or more than 1024 threads, or a value that does not parse, is an error.
      if (!n || *n < 2 || *n > 1024) {
        result.error = "bad --threads " + args[i] + " (2 to 1024)";
        return result;
      }
      options.threads = *n;
    } else {
      result.error = "unknown or incomplete option " + a;
      return result;
    }
  }
  // Both checks run only after all arguments are seen, so the options may come in any order.
  if (options.root.empty() || !listen) {
    result.error = "--root and --listen are required";
    return result;
  }
  // A certificate needs a key and a key needs a certificate; neither means plain HTTP.
  if (options.certificate.empty() != options.key.empty()) {
    result.error = "--cert and --key go together";
    return result;
  }
  while (options.root.size() > 1 && options.root.back() == '/') options.root.pop_back();
  // The default follows the trimmed root, so "/srv/" gives "/srv/korvane-server.db"; a root of "/"
  // is kept and gives "//korvane-server.db".
  if (options.database.empty()) options.database = options.root + "/korvane-server.db";
  result.options = options;
  return result;
}

}  // namespace korvane

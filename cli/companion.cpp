/*
 * Turns the command-line arguments into one search and an exit status. Arguments are first sorted
 * into options and patterns; the single pattern is then checked, converted to UTF-32 and searched,
 * and the resulting text is written unchanged. The status is derived from that text alone, so it
 * depends on the search's fixed messages.
 */
#include "companion.h"

#include "search.h"
#include "utf8.h"

namespace veltrane {

namespace {

constexpr const char* kVersion = "veltrane-search " VELTRANE_VERSION "\n";

constexpr const char* kUsage =
    "Usage: veltrane-search [--] PATTERN\n"
    "Lists the idioms of the built-in table that agree with PATTERN.\n"
    "\n"
    "PATTERN is four characters; x or X leaves a position open, e.g. xx不x.\n"
    "The result text goes to standard output as UTF-8, exactly as the window shows it.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "  --             end of options; use it before a pattern that begins with -\n"
    "\n"
    "Exit status: 0 if idioms were listed, 1 if none was found,\n"
    "2 if the pattern was rejected or the command line was wrong.\n";

int usageError(std::ostream& err, const std::string& problem) {
  err << "veltrane-search: " << problem << "\nTry 'veltrane-search --help'.\n";
  return 2;
}

// Whole texts are compared: a further message without a case here would pass for listed idioms and
// give 0.
int exitStatusFor(std::string_view result) {
  if (result == kNotFoundMessage) return 1;
  if (result == kEmptyInputMessage || result == kLengthMessage || result == kAllWildcardMessage)
    return 2;
  return 0;
}

}  // namespace

int runCompanion(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> patterns;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    // After --, even -h is a pattern. An empty argument is one too, so it reaches the search
    // instead of counting as missing.
    if (optionsEnded || arg.empty() || arg[0] != '-') {
      patterns.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      out << kUsage;
      return 0;
    } else if (arg == "--version") {
      out << kVersion;
      return 0;
    } else if (!utf8::is_valid(arg.begin(), arg.end())) {
      // The argument is not quoted here, since its bytes would make the message invalid UTF-8 as
      // well.
      return usageError(err, "an argument is not valid UTF-8");
    } else {
      return usageError(
          err, "unknown option '" + arg + "' (write -- before a pattern that begins with -)");
    }
  }
  if (patterns.size() != 1)
    return usageError(err, patterns.empty() ? "a pattern is needed" : "give one pattern only");
  const std::string& pattern = patterns.front();
  if (!utf8::is_valid(pattern.begin(), pattern.end()))
    return usageError(err, "the pattern is not valid UTF-8");

  const std::string result = search(utf8::utf8to32(pattern));
  // The flush pushes buffered text out now, so that a failed write shows in the stream's state
  // before the status is chosen.
  out << result << std::flush;
  if (!out) {
    err << "veltrane-search: cannot write the result\n";
    return 2;
  }
  return exitStatusFor(result);
}

}  // namespace veltrane

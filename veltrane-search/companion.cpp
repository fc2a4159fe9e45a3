#include "companion.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "idiom_table.h"
#include "pinyin_search.h"
#include "search.h"
#include "utf8.h"

namespace veltrane {

namespace {

constexpr const char* kVersion = "veltrane-search " VELTRANE_VERSION "\n";

// Each option is described once, under "Options:", whence the manual page takes them too
// (packaging/man/page.cmake): a line of its names, two spaces and more before the description,
// and lines that go on with it, indented further.
constexpr const char* kUsage =
    "Usage: veltrane-search [-pr] [--window-text] [--] PATTERN\n"
    "Lists the idioms of the built-in table that agree with PATTERN.\n"
    "\n"
    "PATTERN is four characters; x or X leaves a position open, every other character\n"
    "must stand at its position of the idiom.\n"
    "\n"
    "With -p, PATTERN is four positions separated by spaces, each x (open), a Chinese\n"
    "character, or a pinyin syllable that the idiom must read there: with tone marks,\n"
    "a tone number (dao1; 5 or 0 for the neutral tone) or no tone (dao, any tone), in\n"
    "any case, the u with a diaeresis written v or u: (lv4, lu:4). The characters one\n"
    "(yi1) and not (bu4) also match the tones they take before another syllable (yi2,\n"
    "yi4; bu2). For example:\n"
    "  veltrane-search -p 'yi dao x x'     idioms read yi dao at first, in any tones\n"
    "  veltrane-search -p 'x x bu4 x'      the third character read bu4\n"
    "  veltrane-search -p '一 dao x x'     first 一 itself, then a character read dao\n"
    "  veltrane-search -p 'chang an x x'   chang, long, as in chang an dao shang\n"
    "  veltrane-search -p 'zhang x x x'    zhang, elder, as in zhang you zun bei\n"
    "\n"
    "Standard output carries only the idioms found, one per line. When none is found\n"
    "or PATTERN is rejected, the window's message goes to standard error instead.\n"
    "Control characters of an argument are shown escaped in messages.\n"
    "\n"
    "PATTERN is read, and everything written, in the character set of the locale\n"
    "(LC_ALL, LC_CTYPE, LANG); in the C and POSIX locales that is UTF-8. A PATTERN\n"
    "not valid in it, or an answer it cannot represent, is an error.\n"
    "\n"
    "Options:\n"
    "  -p, --pinyin    read PATTERN as pinyin, as above\n"
    "  -r, --readings  write after each idiom a tab and its reading: for each\n"
    "                  character its syllable with its tone mark, for punctuation\n"
    "                  the mark itself\n"
    "  --window-text   write exactly what the window shows: the header line and the\n"
    "                  idioms, or the message alone with no line feed after it, with\n"
    "                  the exit status as without it; not with -p or -r\n"
    "  -h, --help      show the help and exit\n"
    "  -V, --version   show the version and exit\n"
    "  --              end of options; use it before a pattern that begins with -\n"
    "\n"
    "Exit status: 0 if idioms were listed, 1 if none was found, 2 if the pattern was\n"
    "rejected, the command line was wrong or the output could not be written.\n";

constexpr std::string_view kProgram = "veltrane-search: ";

// The help in a character set that cannot carry all of it: without the lines that hold
// characters beyond ASCII, which are examples alone.
std::string asciiLines(std::string_view text) {
  std::string kept;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start) + 1;
    const std::string_view line = text.substr(start, end - start);
    if (std::all_of(line.begin(), line.end(), [](char c) { return (c & 0x80) == 0; })) kept += line;
    start = end;
  }
  return kept;
}

constexpr std::string_view kTryHelp = "\nTry 'veltrane-search --help'.";

// As grep's: 0 when entries are listed, 1 when none agrees, 2 when the pattern is rejected.
int exitStatus(Outcome outcome) {
  switch (outcome) {
    case Outcome::kFound:
      return 0;
    case Outcome::kNoneFound:
      return 1;
    case Outcome::kEmpty:
    case Outcome::kWrongLength:
    case Outcome::kAllOpen:
      break;
  }
  return 2;
}

void appendOctalEscape(std::string& text, char byte) {
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned char>(byte));
  text += escape;
}

// An argument as a shell would read it back, quoted the way coreutils shows names: C0 and C1
// control characters and DEL become $'\ooo' escapes, so no terminal control sequence from the
// command line reaches the terminal raw.
std::string quote(std::string_view utf8) {
  std::string quoted = "'";
  bool escaping = false;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const bool c1 =
        byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0;
    if (byte < 0x20 || byte == 0x7F || c1) {
      if (!escaping) quoted += "'$'";
      escaping = true;
      appendOctalEscape(quoted, utf8[i]);
      if (c1) appendOctalEscape(quoted, utf8[++i]);
      continue;
    }
    if (escaping) quoted += "''";
    escaping = false;
    quoted += byte == '\'' ? std::string("'\\''") : std::string(1, utf8[i]);
  }
  return quoted + "'";
}

// The two streams and the character set between them and the companion's UTF-8.
class Terminal {
 public:
  Terminal(const Charset& charset, std::ostream& out, std::ostream& err)
      : charset_(charset), out_(out), err_(err) {}

  // Writes `utf8` to standard output and returns `status`, or 2 when it could not be written.
  int output(std::string_view utf8, int status) {
    const std::optional<std::string> bytes = charset_.encode(utf8);
    if (!bytes) return unrepresentable();
    out_ << *bytes << std::flush;
    if (!out_) return error("cannot write to standard output", 2);
    return status;
  }

  // Writes "veltrane-search: MESSAGE" and a line feed to standard error and returns `status`, or
  // 2 when it could not be written.
  int error(std::string_view message, int status) {
    const std::optional<std::string> bytes =
        charset_.encode(std::string(kProgram) + std::string(message) + "\n");
    if (!bytes) return unrepresentable();
    err_ << *bytes << std::flush;
    return err_ ? status : 2;
  }

  int usageError(const std::string& problem) { return error(problem + std::string(kTryHelp), 2); }

 private:
  // Every character set the companion can meet carries ASCII, so this message always can.
  int unrepresentable() {
    err_ << kProgram << "the answer holds a character that the locale's character set ("
         << charset_.name() << ") cannot represent\n"
         << std::flush;
    return 2;
  }

  const Charset& charset_;
  std::ostream& out_;
  std::ostream& err_;
};

// The idioms at `indices`, each on a line of its own, with a tab and its reading after it when
// `withReadings` is set.
std::string listing(const Indices& indices, bool withReadings) {
  std::string lines;
  for (const std::uint16_t index : indices) {
    lines += buffer[index].text();
    if (withReadings) lines.append("\t").append(readings[index].reading());
    lines += '\n';
  }
  return lines;
}

// What was found, as the window shows it with --window-text, else as the listing or the message.
int answer(Terminal& terminal, const Found& found, bool windowText, bool withReadings) {
  const int status = exitStatus(found.outcome);
  if (windowText) return terminal.output(resultText(found, buffer), status);
  if (found.outcome != Outcome::kFound) return terminal.error(message(found.outcome), status);
  return terminal.output(listing(found.indices, withReadings), status);
}

int answerPinyin(Terminal& terminal, std::u32string_view text, const std::string& shown,
                 bool withReadings) {
  const PinyinParse parse = parsePinyinPattern(text);
  switch (parse.outcome) {
    case PinyinParse::Outcome::kEmpty:
      return answer(terminal, {Outcome::kEmpty, {}}, false, withReadings);
    case PinyinParse::Outcome::kBadToken:
      return terminal.error(quote(utf8::utf32to8(parse.token)) +
                                " is neither a pinyin syllable, a character nor x (write one "
                                "of them for each of the four positions, separated by spaces)",
                            2);
    case PinyinParse::Outcome::kWrongCount:
      return terminal.error("the pinyin pattern " + quote(shown) + " has " +
                                std::to_string(parse.positions) +
                                " positions, not 4 (separate them by spaces)",
                            2);
    case PinyinParse::Outcome::kAllOpen:  // which findByReading answers as such
    case PinyinParse::Outcome::kPattern:
      break;
  }
  return answer(terminal, findByReading(parse.pattern), false, withReadings);
}

}  // namespace

int runCompanion(const std::vector<std::string>& args, const Charset& charset, std::ostream& out,
                 std::ostream& err) {
  Terminal terminal(charset, out, err);
  std::vector<std::string> patterns;
  bool optionsEnded = false;
  bool windowText = false;
  bool pinyin = false;
  bool withReadings = false;
  for (const std::string& arg : args) {
    // A lone "-" is no option but a pattern, as getopt takes it.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      patterns.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--window-text") {
      windowText = true;
    } else if (arg == "--pinyin") {
      pinyin = true;
    } else if (arg == "--readings") {
      withReadings = true;
    } else if (arg == "-h" || arg == "--help") {
      return terminal.output(charset.encode(kUsage) ? std::string(kUsage) : asciiLines(kUsage), 0);
    } else if (arg == "-V" || arg == "--version") {
      return terminal.output(kVersion, 0);
    } else if (arg.find_first_not_of("pr", 1) == std::string::npos) {
      // Short options together, as getopt takes them: -pr.
      pinyin = pinyin || arg.find('p') != std::string::npos;
      withReadings = withReadings || arg.find('r') != std::string::npos;
    } else {
      const std::optional<std::string> option = charset.decode(arg);
      if (!option) return terminal.usageError("an argument is not valid " + charset.name());
      return terminal.usageError("unknown option " + quote(*option) +
                                 " (write -- before a pattern that begins with -)");
    }
  }
  if (patterns.size() != 1)
    return terminal.usageError(patterns.empty() ? "a pattern is needed" : "give one pattern only");
  if (windowText && (pinyin || withReadings))
    return terminal.usageError(
        "--window-text cannot go with -p or -r: the window shows neither pinyin nor readings");
  const std::optional<std::string> pattern = charset.decode(patterns.front());
  if (!pattern) return terminal.usageError("the pattern is not valid " + charset.name());

  const std::u32string x = utf8::utf8to32(*pattern);
  if (pinyin) return answerPinyin(terminal, x, *pattern, withReadings);
  return answer(terminal, find(x), windowText, withReadings);
}

}  // namespace veltrane

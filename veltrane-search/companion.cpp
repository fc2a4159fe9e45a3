#include "companion.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

#include "idiom_table.h"
#include "query.h"
#include "search.h"
#include "shown.h"
#include "utf8.h"

namespace veltrane {

namespace {

constexpr const char* kVersion = "veltrane-search " VELTRANE_VERSION "\n";

// Each option is described once, under "Options:", whence the manual page takes them too
// (packaging/man/page.cmake): a line of its names and the name of its value, if any, two spaces
// and more before the description, and lines that go on with it, indented further.
constexpr const char* kUsage =
    "Usage: veltrane-search [-pr] [-s SHAPE] [-c CHARS] [-i INITIALS] [--] [PATTERN]\n"
    "       veltrane-search --window-text [--] PATTERN\n"
    "Lists the idioms of the built-in table that agree with PATTERN and with every\n"
    "condition given; PATTERN may be left out when -s, -c or -i is given.\n"
    "\n"
    "PATTERN is four characters; x or X leaves a position open, every other character\n"
    "must stand at its position of the idiom.\n"
    "\n"
    "With -p, PATTERN is four positions separated by spaces, each x (open), a Chinese\n"
    "character, or a pinyin syllable that the idiom must read there: with tone marks,\n"
    "a tone number (dao1; 5 or 0 for the neutral tone) or no tone (dao, any tone), in\n"
    "any case, the u with a diaeresis written v or u: (lv4, lu:4); or the beginning\n"
    "of a syllable and * (zh* for zhang, zhi, zhong ...). The characters one (yi1)\n"
    "and not (bu4) also match the tones they take before another syllable (yi2, yi4;\n"
    "bu2). For example:\n"
    "  veltrane-search -p 'yi dao x x'     idioms read yi dao at first, in any tones\n"
    "  veltrane-search -p 'x x bu4 x'      the third character read bu4\n"
    "  veltrane-search -p '一 dao x x'     first 一 itself, then a character read dao\n"
    "  veltrane-search -p 'chang an x x'   chang, long, as in chang an dao shang\n"
    "  veltrane-search -p 'zhang x x x'    zhang, elder, as in zhang you zun bei\n"
    "  veltrane-search -p 'zh* x x x'      first a syllable that begins with zh\n"
    "\n"
    "The conditions -s, -c and -i stand beside PATTERN or instead of it; all that\n"
    "are given must hold. For example:\n"
    "  veltrane-search -s AABB             the shape of ming ming bai bai\n"
    "  veltrane-search -s ABAC x心x意      shape ABAC with 心 second and 意 fourth\n"
    "  veltrane-search -c 龙虎             both 龙 and 虎, anywhere in the idiom\n"
    "  veltrane-search -i yffs             initials y f f s, as in yi fan feng shun\n"
    "  veltrane-search -i y.sf -s ABCD     the second left open, four characters apart\n"
    "Initials have an option of their own, one letter for each position with nothing\n"
    "between them, as input methods take them, rather than a form of -p, where x is\n"
    "an open position and a lone letter may be a syllable (a, e, o): among initials\n"
    "x is the initial of xi, xiao ..., and . leaves a position open.\n"
    "\n"
    "Standard output carries only the idioms found, one per line. When none is found\n"
    "or PATTERN is rejected, the window's message goes to standard error instead.\n"
    "Characters of an argument that a terminal would act on or not show are escaped\n"
    "in messages, and a long argument is cut.\n"
    "\n"
    "PATTERN is read, and everything written, in the character set of the locale\n"
    "(LC_ALL, LC_CTYPE, LANG); in the C and POSIX locales that is UTF-8. A PATTERN\n"
    "not valid in it, or an answer it cannot represent, is an error.\n"
    "\n"
    "Options:\n"
    "  -p, --pinyin             read PATTERN as pinyin, as above\n"
    "  -s, --shape SHAPE        the shape of the idiom's first four characters: four\n"
    "                           letters A to D (or a to d), equal letters for the\n"
    "                           same character, different letters for different\n"
    "                           ones, as AABB, ABAB, ABAC, ABCC, AABC, ABCA, ABBC or\n"
    "                           ABCD; an idiom of three characters, or with\n"
    "                           punctuation among its first four, has none\n"
    "  -c, --contains CHARS     every character of CHARS stands in the idiom,\n"
    "                           anywhere, longer sayings included; one given twice\n"
    "                           must stand there twice; spaces are ignored\n"
    "  -i, --initials INITIALS  for each of the four positions, the first letter of\n"
    "                           the syllable read there (zh, ch and sh by z, c and\n"
    "                           s), in either case, or . to leave it open\n"
    "  -r, --readings           write after each idiom a tab and its reading: for\n"
    "                           each character its syllable with its tone mark, for\n"
    "                           punctuation the mark itself\n"
    "  --window-text            write exactly what the window shows: the header line\n"
    "                           and the idioms, or the message alone with no line\n"
    "                           feed after it, with the exit status as without it;\n"
    "                           only for a PATTERN of characters and no other option\n"
    "  -h, --help               show the help and exit\n"
    "  -V, --version            show the version and exit\n"
    "  --                       end of options; use it before a pattern that begins\n"
    "                           with -\n"
    "\n"
    "Exit status: 0 if idioms were listed, 1 if none was found, 2 if the pattern, the\n"
    "shape or the initials were rejected, the command line was wrong or the output\n"
    "could not be written.\n";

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

// An option of the command line: its letter (none for --window-text), its long name, and the
// name of its value, for the options that take one.
struct Option {
  char letter;
  std::string_view name;
  const char* value;
};

constexpr Option kOptions[] = {{'p', "pinyin", nullptr},      {'r', "readings", nullptr},
                               {'s', "shape", "SHAPE"},       {'c', "contains", "CHARS"},
                               {'i', "initials", "INITIALS"}, {0, "window-text", nullptr},
                               {'h', "help", nullptr},        {'V', "version", nullptr}};

// What the command line asks for, its values as given, in the locale's character set.
struct Request {
  std::vector<std::string> patterns;
  bool windowText = false;
  bool pinyin = false;
  bool withReadings = false;
  std::optional<std::string> shape;
  std::optional<std::string> contains;
  std::optional<std::string> initials;

  bool hasConditions() const { return shape || contains || initials; }
};

constexpr std::string_view kInitialsRule =
    " (write for each of the four positions the first letter of its syllable, or . to leave it "
    "open)";

// The command line read as getopt reads it: options first or among the patterns, short ones
// alone or together (-pr, -rs AABB, -sAABB), long ones with their value after = or as the next
// argument, and everything after -- a pattern. Gives the exit status when it has answered
// already: with the help, the version or a usage error.
class CommandLine {
 public:
  CommandLine(const std::vector<std::string>& args, const Charset& charset, Terminal& terminal)
      : args_(args), charset_(charset), terminal_(terminal) {}

  std::optional<int> read(Request& request) {
    bool optionsEnded = false;
    for (next_ = 0; next_ < args_.size();) {
      const std::string& arg = args_[next_++];
      // A lone "-" is no option but a pattern, as getopt takes it.
      if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
        request.patterns.push_back(arg);
      } else if (arg == "--") {
        optionsEnded = true;
      } else if (arg[1] == '-') {
        if (const std::optional<int> status = readLong(arg, request)) return status;
      } else if (const std::optional<int> status = readShort(arg, request)) {
        return status;
      }
    }
    return std::nullopt;
  }

 private:
  std::optional<int> readLong(const std::string& arg, Request& request) {
    const std::size_t equals = arg.find('=');
    const std::string_view name = std::string_view(arg).substr(2, equals - 2);
    const Option* option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                        [name](const Option& o) { return o.name == name; });
    if (option == std::end(kOptions)) {
      const std::optional<std::string> shown = charset_.decode(arg.substr(0, equals));
      if (!shown) return terminal_.usageError("an argument is not valid " + charset_.name());
      return unknown(*shown, "");
    }
    const std::string written = "--" + std::string(name);
    std::optional<std::string> value;
    if (equals != std::string::npos) {
      if (!option->value) return terminal_.usageError("option " + written + " takes no value");
      value = arg.substr(equals + 1);
    }
    return apply(*option, written, value, request);
  }

  std::optional<int> readShort(const std::string& arg, Request& request) {
    for (std::size_t at = 1; at < arg.size(); ++at) {
      const Option* option =
          std::find_if(std::begin(kOptions), std::end(kOptions),
                       [&](const Option& o) { return o.letter != 0 && o.letter == arg[at]; });
      if (option == std::end(kOptions)) {
        const std::optional<std::string> whole = charset_.decode(arg);
        if (!whole) return terminal_.usageError("an argument is not valid " + charset_.name());
        if (at == 1) return unknown(*whole, "");
        // After options, which are ASCII, the bad letter is the first character of the rest.
        auto letterEnd = whole->begin() + static_cast<std::ptrdiff_t>(at);
        utf8::next(letterEnd, whole->end());
        return unknown(
            "-" + std::string(whole->begin() + static_cast<std::ptrdiff_t>(at), letterEnd),
            " in " + quote(*whole));
      }
      std::optional<std::string> value;
      if (option->value && at + 1 < arg.size()) value = arg.substr(at + 1);
      if (const std::optional<int> status =
              apply(*option, std::string("-") + option->letter, value, request))
        return status;
      if (option->value) break;
    }
    return std::nullopt;
  }

  // Sets what `option`, written `written`, asks for, with its `value` if it came with the option;
  // an option that needs one and came without takes the next argument.
  std::optional<int> apply(const Option& option, const std::string& written,
                           std::optional<std::string> value, Request& request) {
    if (option.value && !value) {
      if (next_ == args_.size())
        return terminal_.usageError("option " + written + " needs a value (" + option.value + ")");
      value = args_[next_++];
    }
    switch (option.letter) {
      case 'p':
        request.pinyin = true;
        return std::nullopt;
      case 'r':
        request.withReadings = true;
        return std::nullopt;
      case 's':
        return setOnce(request.shape, written, *value);
      case 'c':
        return setOnce(request.contains, written, *value);
      case 'i':
        return setOnce(request.initials, written, *value);
      case 'h':
        return terminal_.output(charset_.encode(kUsage) ? std::string(kUsage) : asciiLines(kUsage),
                                0);
      case 'V':
        return terminal_.output(kVersion, 0);
      default:
        request.windowText = true;
        return std::nullopt;
    }
  }

  std::optional<int> setOnce(std::optional<std::string>& at, const std::string& written,
                             const std::string& value) {
    if (at) return terminal_.usageError("option " + written + " is given twice");
    at = value;
    return std::nullopt;
  }

  // `option`, as UTF-8, is no option; `where` says where it stood.
  int unknown(const std::string& option, const std::string& where) {
    return terminal_.usageError("unknown option " + quote(option) + where +
                                " (write -- before a pattern that begins with -)");
  }

  const std::vector<std::string>& args_;
  const Charset& charset_;
  Terminal& terminal_;
  std::size_t next_ = 0;
};

// What a condition's problem says, after "veltrane-search: ".
std::string problemText(const Problem& problem, const std::string& shown) {
  const std::string token = quote(utf8::utf32to8(problem.text));
  switch (problem.kind) {
    case Problem::Kind::kEmpty:
      return std::string(message(Outcome::kEmpty));
    case Problem::Kind::kWrongLength:
      return std::string(message(Outcome::kWrongLength));
    case Problem::Kind::kBadToken:
      return token +
             " is no pinyin syllable, beginning of one with *, Chinese character, punctuation "
             "mark or x (write one of them for each of the four positions, separated by spaces)";
    case Problem::Kind::kWrongPositionCount:
      return "the pinyin pattern " + quote(shown) + " has " + std::to_string(problem.count) +
             (problem.count == 1 ? " position" : " positions") +
             ", not 4 (separate them by spaces)";
    case Problem::Kind::kBadShape:
      return "the shape " + quote(shown) +
             " is not four of the letters A to D (such as AABB or ABAC)";
    case Problem::Kind::kNoCharacter:
      return "there is no character to look for in " + quote(shown);
    case Problem::Kind::kBadInitial:
      return "the initials " + quote(shown) + " hold " + token +
             ", which begins no pinyin syllable" + std::string(kInitialsRule);
    case Problem::Kind::kWrongInitialCount:
      return "the initials " + quote(shown) + " are " + std::to_string(problem.count) + ", not 4" +
             std::string(kInitialsRule);
  }
  return {};
}

// Reads the conditions of `request` into `query`; the exit status when one is rejected.
std::optional<int> readConditions(Terminal& terminal, const Charset& charset,
                                  const Request& request, Query& query) {
  const std::string invalid = "an argument is not valid " + charset.name();
  using Read = std::optional<Problem> (*)(Query&, std::u32string_view);
  const std::pair<const std::optional<std::string>*, Read> conditions[] = {
      {&request.shape, readShape},
      {&request.contains, readContains},
      {&request.initials, readInitials}};
  for (const auto& [value, read] : conditions) {
    if (!*value) continue;
    const std::optional<std::string> utf8 = charset.decode(**value);
    if (!utf8) return terminal.usageError(invalid);
    if (const std::optional<Problem> problem = read(query, utf8::utf8to32(*utf8)))
      return terminal.error(problemText(*problem, *utf8), 2);
  }
  return std::nullopt;
}

}  // namespace

int runCompanion(const std::vector<std::string>& args, const Charset& charset, std::ostream& out,
                 std::ostream& err) {
  Terminal terminal(charset, out, err);
  Request request;
  if (const std::optional<int> status = CommandLine(args, charset, terminal).read(request))
    return *status;
  if (request.patterns.size() > 1) return terminal.usageError("give one pattern only");
  if (request.patterns.empty() && !request.hasConditions())
    return terminal.usageError("a pattern is needed, or a condition: -s, -c or -i");
  if (request.windowText && (request.pinyin || request.withReadings || request.hasConditions()))
    return terminal.usageError(
        "--window-text cannot go with -p, -r, -s, -c or -i: the window has none of them");

  Query query;
  if (const std::optional<int> status = readConditions(terminal, charset, request, query))
    return *status;
  if (!request.patterns.empty()) {
    const std::optional<std::string> pattern = charset.decode(request.patterns.front());
    if (!pattern) return terminal.usageError("the pattern is not valid " + charset.name());
    const std::u32string x = utf8::utf8to32(*pattern);
    const std::optional<Problem> problem =
        request.pinyin ? readPinyin(query, x) : readCharacters(query, x);
    if (problem) {
      if (problem->kind == Problem::Kind::kEmpty || problem->kind == Problem::Kind::kWrongLength)
        return answer(terminal, {outcomeOf(*problem), {}}, request.windowText, false);
      return terminal.error(problemText(*problem, *pattern), 2);
    }
  }
  return answer(terminal, find(query), request.windowText, request.withReadings);
}

}  // namespace veltrane

#include "options.h"

#include <algorithm>
#include <iterator>

#include "search.h"
#include "shown.h"
#include "utf8.h"

namespace veltrane {

namespace {

enum class Action { kPinyin, kReadings, kCondition, kWindowText, kHelp, kVersion, kEndOfOptions };

struct Option {
  char letter;            // 0 for none
  std::string_view name;  // the long name; empty for --
  const char* value;      // the name of its value, or nullptr for none
  Action action;
  ReadField read;  // for a condition
  const char* help;
};

constexpr Option kOptions[] = {
    {'p', "pinyin", nullptr, Action::kPinyin, nullptr, "read PATTERN as pinyin, as above"},
    {'s', "shape", "SHAPE", Action::kCondition, readShape,
     "the shape of the idiom's first four characters: four letters A to D (or a to d), equal "
     "letters for the same character, different letters for different ones, as AABB, ABAB, ABAC, "
     "ABCC, AABC, ABCA, ABCB, ABBC, AABA or ABCD; an idiom of three characters, or with "
     "punctuation among its first four, has none"},
    {'c', "contains", "CHARS", Action::kCondition, readContains,
     "every character of CHARS stands in the idiom, anywhere, longer sayings included; one given "
     "twice must stand there twice; spaces are ignored"},
    {'i', "initials", "INITIALS", Action::kCondition, readInitials,
     "for each of the four positions, the first letter of the syllable read there (zh, ch and sh "
     "by z, c and s), in either case, or . to leave it open"},
    {'t', "tones", "TONES", Action::kCondition, readTones,
     "for each of the four positions, with nothing between them, the tone of the syllable read "
     "there: 1 to 4, 5 or 0 for the neutral tone, 平 for 1 or 2, 仄 for 3 or 4, or x to leave it "
     "open (平平仄仄, 4x1x)"},
    {'f', "finals", "FINALS", Action::kCondition, readFinals,
     "for each of the four positions, separated by spaces, the final of the syllable read there "
     "as pinyin writes it after the initial (ang, ing, ian, ui, un, ü or v ...), or x to leave it "
     "open; y and w count as initials (ya is y + a, wu is w + u), and the u written after j, q, "
     "x and y is ü (ju is j + ü, xuan is x + üan)"},
    {'w', "without", "CHARS", Action::kCondition, readWithout,
     "no character of CHARS stands anywhere in the idiom, longer sayings included; spaces are "
     "ignored"},
    {'n', "not", "EXCLUDED", Action::kCondition, readExclusions,
     "for each of the four positions, separated by spaces, x, or what does not stand there, one "
     "item or several joined by commas: a character, a syllable (shun, with its tone or without), "
     "an initial and a hyphen (sh-) or a hyphen and a final (-un), as in the game above"},
    {0, "after", "IDIOM", Action::kCondition, readAfter,
     "the idiom begins with the last Chinese character of IDIOM, which need not be in the table, "
     "as the next one in a chain of idioms"},
    {0, "after-sound", "IDIOM", Action::kCondition, readAfterSound,
     "as --after, or the idiom's first character reads the syllable of that character, in any "
     "tone: the one that IDIOM reads there if the table holds it, else the one that the table "
     "reads most often"},
    {'r', "readings", nullptr, Action::kReadings, nullptr,
     "write after each idiom a tab and its reading: for each character its syllable with its tone "
     "mark, for punctuation the mark itself"},
    {0, "window-text", nullptr, Action::kWindowText, nullptr,
     "write exactly what the window shows: the header line and the idioms, or the message alone "
     "with no line feed after it, with the exit status as without it; only for a PATTERN of "
     "characters and no other option"},
    {'h', "help", nullptr, Action::kHelp, nullptr, "show the help and exit"},
    {'V', "version", nullptr, Action::kVersion, nullptr, "show the version and exit"},
    {0, "", nullptr, Action::kEndOfOptions, nullptr,
     "end of options; use it before a pattern that begins with -"},
};

constexpr const char* kVersion = "veltrane-search " VELTRANE_VERSION "\n";

constexpr const char* kAbout =
    "Lists the idioms of the built-in table that agree with PATTERN and with every\n"
    "condition given; PATTERN may be left out when a condition is given.\n"
    "\n"
    "PATTERN is four characters; x or X leaves a position open, every other character\n"
    "must stand at its position of the idiom.\n"
    "\n"
    "With -p, PATTERN is four positions separated by spaces, each x (open), a Chinese\n"
    "character, or a pinyin syllable that the idiom must read there: with tone marks,\n"
    "a tone number (dao1; 5 or 0 for the neutral tone) or no tone (dao, any tone), in\n"
    "any case, the u with a diaeresis written v or u: (lv4, lu:4); or the beginning\n"
    "of a syllable and * (zh* for zhang, zhi, zhong ...; lv* or lu:* for lv, lve). The\n"
    "characters one (yi1) and not (bu4) also match the tones they take before another\n"
    "syllable (yi2, yi4; bu2). For example:\n"
    "  veltrane-search -p 'yi dao x x'     idioms read yi dao at first, in any tones\n"
    "  veltrane-search -p 'x x bu4 x'      the third character read bu4\n"
    "  veltrane-search -p '一 dao x x'     first 一 itself, then a character read dao\n"
    "  veltrane-search -p 'chang an x x'   chang, long, as in chang an dao shang\n"
    "  veltrane-search -p 'zhang x x x'    zhang, elder, as in zhang you zun bei\n"
    "  veltrane-search -p 'zh* x x x'      first a syllable that begins with zh\n"
    "\n"
    "The conditions, the options below that take a value but for the help, stand\n"
    "beside PATTERN or instead of it; all that are given must hold. For example:\n"
    "  veltrane-search -s AABB             the shape of ming ming bai bai\n"
    "  veltrane-search -s ABAC x心x意      shape ABAC with 心 second and 意 fourth\n"
    "  veltrane-search -c 龙虎             both 龙 and 虎, anywhere in the idiom\n"
    "  veltrane-search -i yffs             initials y f f s, as in yi fan feng shun\n"
    "  veltrane-search -i y.sf -s ABCD     the second left open, four characters apart\n"
    "  veltrane-search -t 平平仄仄         tones 1 or 2, 1 or 2, 3 or 4, 3 or 4\n"
    "  veltrane-search -f 'x x x ang' -t xxx4   ending in a fourth-tone -ang syllable\n"
    "  veltrane-search --after 一帆风顺    the idioms that begin with 顺\n"
    "  veltrane-search --after-sound 一帆风顺   also those that begin with 舜 or 瞬\n"
    "Initials have an option of their own, one letter for each position with nothing\n"
    "between them, as input methods take them, rather than a form of -p, where x is\n"
    "an open position and a lone letter may be a syllable (a, e, o): among initials\n"
    "x is the initial of xi, xiao ..., and . leaves a position open.\n"
    "\n"
    "A guess in Handle, the idiom Wordle (汉兜), becomes conditions: a character at\n"
    "its place goes into PATTERN, one that stands elsewhere into -c and into -n at\n"
    "its position, an absent one into -w; a final or a tone at its place into -f or\n"
    "-t, a final or an initial that stands elsewhere into -n at its position (-u,\n"
    "sh-). Three guesses, each command with what the guesses before it told:\n"
    "  veltrane-search -w 一帆风顺 -t xx1x -n 'x x x sh-'\n"
    "  veltrane-search -w 一帆风顺万事如意 -t 4x1x -n 'x x -u sh-'\n"
    "  veltrane-search -w 一帆风顺万事如意龙点睛 -t 421x -n 'x x -u sh-' \\\n"
    "      -f 'ua x ian x' 画xxx       lists 画蛇添足 alone\n"
    "\n"
    "Standard output carries only the idioms found, one per line. When none is found\n"
    "or PATTERN is rejected, the window's message goes to standard error instead.\n"
    "Characters of an argument that a terminal would act on or not show are escaped\n"
    "in messages, and a long argument is cut.\n"
    "\n"
    "PATTERN is read, and everything written, in the character set of the locale\n"
    "(LC_ALL, LC_CTYPE, LANG); in the C and POSIX locales that is UTF-8. A PATTERN\n"
    "not valid in it, or an answer it cannot represent, is an error.\n";

constexpr const char* kExitStatus =
    "Exit status: 0 if idioms were listed, 1 if none was found, 2 if the pattern or a\n"
    "condition was rejected, the command line was wrong or the output could not be\n"
    "written.\n";

constexpr std::size_t kWidth = 80;
constexpr std::size_t kDescriptionColumn = 27;

constexpr std::string_view kInitialsRule =
    " (write for each of the four positions the first letter of its syllable, or . to leave it "
    "open)";

// `text` after `first` on its first line, its words wrapped at kWidth with the lines that go on
// indented by `indent`.
std::string wrapped(std::string first, std::string_view text, std::size_t indent) {
  std::string lines;
  std::string line = std::move(first);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    start = end + 1;
    if (line.size() > indent && line.size() + word.size() + 1 > kWidth) {
      lines += line + "\n";
      line = std::string(indent, ' ');
    } else if (line.size() > indent) {
      line += ' ';
    }
    line += word;
  }
  return lines + line + "\n";
}

// The option's names as the help and the messages write them: "-s, --shape", "--window-text".
std::string namesOf(const Option& option) {
  std::string names;
  if (option.letter != 0) names = std::string("-") + option.letter;
  if (option.letter != 0 && !option.name.empty()) names += ", ";
  if (option.letter == 0 || !option.name.empty()) names += "--" + std::string(option.name);
  return names;
}

// The option's shortest name: "-s", "--after".
std::string nameOf(const Option& option) {
  return option.letter != 0 ? std::string("-") + option.letter : "--" + std::string(option.name);
}

std::string usageLine() {
  std::string flags;
  std::string values;
  for (const Option& o : kOptions) {
    if (o.action == Action::kPinyin || o.action == Action::kReadings) flags += o.letter;
    // A unit separator keeps an option and its value on one line; the wrapping breaks at spaces.
    if (o.action == Action::kCondition) values += " [" + nameOf(o) + "\x1F" + o.value + "]";
  }
  std::string usage =
      wrapped("Usage: veltrane-search ", "[-" + flags + "]" + values + " [--] [PATTERN]", 23);
  std::replace(usage.begin(), usage.end(), '\x1F', ' ');
  return usage + "       veltrane-search --window-text [--] PATTERN\n";
}

std::string helpText() {
  std::string help = usageLine() + kAbout + "\nOptions:\n";
  for (const Option& o : kOptions) {
    std::string names = "  " + namesOf(o);
    if (o.value) names += std::string(" ") + o.value;
    names.resize(std::max(names.size() + 2, kDescriptionColumn), ' ');
    help += wrapped(names, o.help, kDescriptionColumn);
  }
  return help + "\n" + kExitStatus;
}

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

// `names` as "-s, -c or -i".
std::string listOf(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
    list += names[i];
  }
  return list;
}

class CommandLine {
 public:
  CommandLine(const std::vector<std::string>& args, Terminal& terminal)
      : args_(args), charset_(terminal.charset()), terminal_(terminal) {}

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
    // The conditions in the order of the table, whatever their order on the command line.
    std::stable_sort(request.conditions.begin(), request.conditions.end(),
                     [](const Request::Condition& a, const Request::Condition& b) {
                       return rank(a.name) < rank(b.name);
                     });
    return std::nullopt;
  }

 private:
  static std::ptrdiff_t rank(std::string_view name) {
    return std::find_if(std::begin(kOptions), std::end(kOptions),
                        [name](const Option& o) { return o.name == name; }) -
           std::begin(kOptions);
  }

  std::optional<int> readLong(const std::string& arg, Request& request) {
    const std::size_t equals = arg.find('=');
    const std::string_view name = std::string_view(arg).substr(2, equals - 2);
    const Option* option =
        std::find_if(std::begin(kOptions), std::end(kOptions),
                     [name](const Option& o) { return !o.name.empty() && o.name == name; });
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
    switch (option.action) {
      case Action::kPinyin:
        request.pinyin = true;
        break;
      case Action::kReadings:
        request.withReadings = true;
        break;
      case Action::kWindowText:
        request.windowText = true;
        break;
      case Action::kCondition:
        if (std::any_of(request.conditions.begin(), request.conditions.end(),
                        [&](const Request::Condition& c) { return c.name == option.name; }))
          return terminal_.usageError("option " + written + " is given twice");
        request.conditions.push_back({option.name, option.read, *value});
        break;
      case Action::kHelp: {
        const std::string help = helpText();
        return terminal_.output(charset_.encode(help) ? help : asciiLines(help), 0);
      }
      case Action::kVersion:
        return terminal_.output(kVersion, 0);
      case Action::kEndOfOptions:
        break;
    }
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

}  // namespace

std::optional<int> readCommandLine(const std::vector<std::string>& args, Terminal& terminal,
                                   Request& request) {
  return CommandLine(args, terminal).read(request);
}

std::string conditionList() {
  std::vector<std::string> names;
  for (const Option& o : kOptions) {
    if (o.action == Action::kCondition) names.push_back(nameOf(o));
  }
  return listOf(names);
}

std::string notWithWindowText() {
  std::vector<std::string> names;
  for (const Option& o : kOptions) {
    if (o.action == Action::kPinyin || o.action == Action::kReadings)
      names.push_back(std::string("-") + o.letter);
  }
  for (const Option& o : kOptions) {
    if (o.action == Action::kCondition) names.push_back(nameOf(o));
  }
  return listOf(names);
}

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
    case Problem::Kind::kBadTone:
      return token + " is no tone (write for each of the four positions 1 to 5, 平, 仄 or x)";
    case Problem::Kind::kWrongToneCount:
      return "tones for four positions are needed, one letter each (1 to 5, 平, 仄 or x), not " +
             quote(shown);
    case Problem::Kind::kBadFinal:
      return token +
             " is no final (write for each of the four positions a final, such as ang, "
             "ing, ü or ian, or x, separated by spaces)";
    case Problem::Kind::kWrongFinalCount:
      return "finals for four positions are needed, separated by spaces, not " + quote(shown);
    case Problem::Kind::kBadExclusion:
      return token +
             " is no character, syllable, initial with a hyphen after it (sh-) or final "
             "with a hyphen before it (-un), which is what -n shuts out of a position";
    case Problem::Kind::kWrongExclusionCount:
      return "what -n shuts out is needed for four positions, separated by spaces (x for "
             "nothing), not " +
             quote(shown);
    case Problem::Kind::kNoIdeograph:
      return "there is no Chinese character to follow in " + quote(shown);
  }
  return {};
}

}  // namespace veltrane

/*
 * Turns the command line into a request and words the help and the error messages that concern it.
 * One table, kOptions, drives the parsing, the usage line, the help and the lists of options in
 * messages, so that they agree. CommandLine walks the arguments, finds each option in the table
 * and applies it; its methods hand back an exit status when the run is to end there, or nothing to
 * go on. Values are stored undecoded together with the function that reads them, and problemText
 * later words what such a function rejects.
 */
#include "options.h"

#include <algorithm>
#include <iterator>

#include "i18n.h"
#include "search.h"
#include "shown.h"
#include "utf8.h"
#include "wrap.h"

namespace veltrane {

namespace {

// What an option does once it is recognised. All options that constrain the idiom share kCondition
// and differ in their read function alone, so a new condition needs a table entry and no new case
// in apply.
enum class Action { kPinyin, kReadings, kCondition, kWindowText, kHelp, kVersion, kEndOfOptions };

// One row of the table. The long name also identifies a condition in a request, for sorting and
// for finding one given twice, so each condition needs a name of its own, with or without a
// letter.
struct Option {
  char letter;            // 0 for none
  std::string_view name;  // the long name; empty for --
  const char* value;      // the name of its value, or nullptr for none
  Action action;
  ReadField read;  // for a condition
  const char* help;
};

// The order of the rows is the order of the help, of the usage line and in which conditions are
// read and listed. The last row serves the help alone: the parser handles -- before it looks
// anything up here. Rows for conditions must name a value, and those for -p and -r must have a
// letter, since the code below uses them without a check.
constexpr Option kOptions[] = {
    {'p', "pinyin", nullptr, Action::kPinyin, nullptr, N_("read PATTERN as pinyin, as above")},
    {'s', "shape", N_("SHAPE"), Action::kCondition, readShape,
     N_("the shape of the idiom's first four characters: four letters A to D (or a to d), equal "
        "letters for the same character, different letters for different ones, as AABB, ABAB, "
        "ABAC, "
        "ABCC, AABC, ABCA, ABCB, ABBC, AABA or ABCD; an idiom of three characters, or with "
        "punctuation among its first four, has none")},
    {'c', "contains", N_("CHARS"), Action::kCondition, readContains,
     N_("every character of CHARS stands in the idiom, anywhere, longer sayings included; one "
        "given "
        "twice must stand there twice; spaces are ignored")},
    {'i', "initials", N_("INITIALS"), Action::kCondition, readInitials,
     N_("for each of the four positions, the first letter of the syllable read there (zh, ch and "
        "sh "
        "by z, c and s), in either case, or . to leave it open")},
    {'t', "tones", N_("TONES"), Action::kCondition, readTones,
     N_("for each of the four positions, with nothing between them, the tone of the syllable "
        "read there: 1 to 4, 5 or 0 for the neutral tone, 平 for 1 or 2, 仄 for 3 or 4, or x to "
        "leave it open (平平仄仄, 4x1x)")},
    {'f', "finals", N_("FINALS"), Action::kCondition, readFinals,
     N_("for each of the four positions, separated by spaces, the final of the syllable read "
        "there as pinyin writes it after the initial (ang, ing, ian, ui, un, ü or v ...), or x to "
        "leave it open; y and w count as initials (ya is y + a, wu is w + u), and the u written "
        "after j, q, x and y is ü (ju is j + ü, xuan is x + üan)")},
    {'w', "without", N_("CHARS"), Action::kCondition, readWithout,
     N_("no character of CHARS stands anywhere in the idiom, longer sayings included; spaces are "
        "ignored")},
    {'n', "not", N_("EXCLUDED"), Action::kCondition, readExclusions,
     N_("for each of the four positions, separated by spaces, x, or what does not stand there, "
        "one item or several joined by commas: a character, a syllable (shun, with its tone or "
        "without), an initial and a hyphen (sh-) or a hyphen and a final (-un), as in the game "
        "above")},
    {0, "after", N_("IDIOM"), Action::kCondition, readAfter,
     N_("the idiom begins with the last Chinese character of IDIOM, which need not be in the "
        "table, as the next one in a chain of idioms")},
    {0, "after-sound", N_("IDIOM"), Action::kCondition, readAfterSound,
     N_("as --after, or the idiom's first character reads the syllable of that character, in "
        "any tone: the one that IDIOM reads there if the table holds it, else the one that the "
        "table reads most often")},
    {'r', "readings", nullptr, Action::kReadings, nullptr,
     N_("write after each idiom a tab and its reading: for each character its syllable with its "
        "tone "
        "mark, for punctuation the mark itself")},
    {0, "window-text", nullptr, Action::kWindowText, nullptr,
     N_("write exactly what the window shows: the header line and the idioms, or the message alone "
        "with no line feed after it, with the exit status as without it; only for a PATTERN of "
        "characters and no other option")},
    {'h', "help", nullptr, Action::kHelp, nullptr, N_("show the help and exit")},
    {'V', "version", nullptr, Action::kVersion, nullptr, N_("show the version and exit")},
    {0, "", nullptr, Action::kEndOfOptions, nullptr,
     N_("end of options; use it before a pattern that begins with -")},
};

constexpr const char* kVersion = "veltrane-search " VELTRANE_VERSION "\n";

// The help's paragraphs between the usage and the options, laid out as they are shown (the
// translation as the translator lays it out), and the last one. Only the examples hold Chinese,
// so that the rest is left whole in a character set without it (asciiLines).
constexpr const char* kAbout =
    N_("Lists the idioms of the built-in table that agree with PATTERN and with every\n"
       "condition given; PATTERN may be left out when a condition is given.\n"
       "\n"
       "PATTERN is four characters; x or X leaves a position open, every other character\n"
       "must stand at its position of the idiom.\n"
       "\n"
       "With -p, PATTERN is four positions separated by spaces, each x (open), a Chinese\n"
       "character, punctuation mark or symbol (any of ASCII, Latin-1, the general, CJK\n"
       "and full-width punctuation, and the currency signs), which must stand there\n"
       "itself, or a pinyin syllable that the idiom must read there: with tone marks, a\n"
       "tone number (dao1; 5 or 0 for the neutral tone) or no tone (dao, any tone), in\n"
       "any case, the u with a diaeresis written v or u: (lv4, lu:4); or the beginning\n"
       "of a syllable and * (zh* for zhang, zhi, zhong ...; lv* or lu:* for lv, lve).\n"
       "The characters one (yi1) and not (bu4) also match the tones they take before\n"
       "another syllable (yi2, yi4; bu2). Quote the pattern: it is one argument. For\n"
       "example:\n"
       "  veltrane-search -p 'yi dao x x'     idioms read yi dao at first, in any tones\n"
       "  veltrane-search -p 'x x bu4 x'      the third character read bu4\n"
       "  veltrane-search -p '一 dao x x'     first 一 itself, then a character read dao\n"
       "  veltrane-search -p 'chang an x x'   长 read cháng, as in 长安道上\n"
       "  veltrane-search -p 'zhang x x x'    长 read zhǎng, as in 长幼尊卑\n"
       "  veltrane-search -p 'zh* x x x'      first a syllable that begins with zh\n"
       "\n"
       "The conditions, the options below that take a value, stand beside PATTERN or\n"
       "instead of it; all that are given must hold. For example:\n"
       "  veltrane-search -s AABB             the shape of 明明白白\n"
       "  veltrane-search -s ABAC x心x意      shape ABAC with 心 second and 意 fourth\n"
       "  veltrane-search -c 龙虎             both 龙 and 虎, anywhere in the idiom\n"
       "  veltrane-search -i yffs             initials of 一帆风顺 (yī fān fēng shùn)\n"
       "  veltrane-search -i y.sf -s ABCD     the second open, four characters apart\n"
       "  veltrane-search -t 平平仄仄         tones 1 or 2, 1 or 2, 3 or 4, 3 or 4\n"
       "  veltrane-search -f 'x x x ang' -t xxx4   the fourth a fourth-tone -ang syllable\n"
       "  veltrane-search --after 一帆风顺    the idioms that begin with 顺\n"
       "  veltrane-search --after-sound 一帆风顺   also those that begin with 舜 or 瞬\n"
       "Initials have an option of their own, one letter for each position with nothing\n"
       "between them, as input methods take them, rather than a form of -p, where x is\n"
       "an open position and a lone letter may be a syllable (a, e, o): among initials\n"
       "x is the initial of xi, xiao ..., and . leaves a position open.\n"
       "\n"
       "A guess in Handle, the idiom Wordle, becomes conditions: a character at its\n"
       "place goes into PATTERN, one that stands elsewhere into -c and into -n at its\n"
       "position, an absent one into -w; a final or a tone at its place into -f or -t,\n"
       "a final or an initial that stands elsewhere into -n at its position (-u, sh-).\n"
       "Three guesses at 画蛇添足, each command with what the guesses before it told:\n"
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
       "not valid in it, or an answer it cannot represent, is an error. The messages are\n"
       "in the language of LANGUAGE, LC_ALL, LC_MESSAGES or LANG; LANGUAGE=en makes them\n"
       "English.\n");

constexpr const char* kExitStatus =
    N_("Exit status: 0 if idioms were listed, 1 if none was found, 2 if the pattern or a\n"
       "condition was rejected, the command line was wrong or the output could not be\n"
       "written.\n");

constexpr std::size_t kWidth = 80;
// The longest English names with their value, "  -i, --initials INITIALS", take 25 columns, which
// leaves the two spaces that helpText wants before a description.
constexpr std::size_t kDescriptionColumn = 27;

// The option's names as the help and the messages write them: "-s, --shape", "--window-text".
std::string namesOf(const Option& option) {
  std::string names;
  if (option.letter != 0) names = std::string("-") + option.letter;
  if (option.letter != 0 && !option.name.empty()) names += ", ";
  // This also holds for the row of --, whose letter and name are both missing: it adds the two
  // hyphens and an empty name, giving "--". A row with a letter but no long name would show its
  // letter alone.
  if (option.letter == 0 || !option.name.empty()) names += "--" + std::string(option.name);
  return names;
}

// The option's shortest name: "-s", "--after".
std::string nameOf(const Option& option) {
  return option.letter != 0 ? std::string("-") + option.letter : "--" + std::string(option.name);
}

// Builds two lines: one for the ordinary use, with the flags joined as [-pr] and each condition in
// brackets of its own, and one for --window-text, which takes a pattern and nothing else. --help
// and --version appear in the list of options only.
std::string usageLine() {
  std::string flags;
  std::string values;
  for (const Option& o : kOptions) {
    if (o.action == Action::kPinyin || o.action == Action::kReadings) flags += o.letter;
    // A unit separator keeps an option and its value on one line; the wrapping breaks at spaces.
    if (o.action == Action::kCondition) values += " [" + nameOf(o) + "\x1F" + _(o.value) + "]";
  }
  const std::string pattern = _("PATTERN");
  // The second line's command under the first's, however wide the translation of "Usage:" is.
  // TRANSLATORS: the command follows at once; end with a space if your language writes one.
  const std::string usage = _("Usage: ");
  const std::string first = usage + "veltrane-search ";
  std::string lines = wrapped(first, "[-" + flags + "]" + values + " [--] [" + pattern + "]",
                              columns(first), kWidth);
  // Must follow the wrapping: put back earlier, these spaces would be places to break a line
  // again.
  std::replace(lines.begin(), lines.end(), '\x1F', ' ');
  return lines + std::string(columns(usage), ' ') + "veltrane-search --window-text [--] " +
         pattern + "\n";
}

// Gives the whole help in UTF-8, whether or not the user's character set can carry it; apply
// checks that and falls back on asciiLines.
std::string helpText() {
  std::string help = usageLine() + _(kAbout) + "\n" + _("Options:") + "\n";
  for (const Option& o : kOptions) {
    std::string names = "  " + namesOf(o);
    if (o.value) names += std::string(" ") + _(o.value);
    // Pads the names to the description's column, with at least two spaces between. "  -s, --shape
    // SHAPE" is 19 columns wide and gets 8 spaces. Names wider than the column, as a translated
    // value name can make them, are counted as 27, since the unsigned difference would otherwise
    // wrap round to a huge number; they get 2.
    names += std::string(
        std::max<std::size_t>(2, kDescriptionColumn - std::min(columns(names), kDescriptionColumn)),
        ' ');
    help += wrapped(names, _(o.help), kDescriptionColumn, kWidth);
  }
  return help + "\n" + _(kExitStatus);
}

// The help in a character set that cannot carry all of it: without the lines that hold
// characters beyond ASCII, which are examples alone.
std::string asciiLines(std::string_view text) {
  std::string kept;
  for (std::size_t start = 0; start < text.size();) {
    // One past the line feed, so that each line keeps its own and the next starts right after it.
    // The text must therefore end in a line feed, as the help does by closing with kExitStatus.
    const std::size_t end = text.find('\n', start) + 1;
    const std::string_view line = text.substr(start, end - start);
    // In UTF-8 every byte of a character beyond ASCII has its high bit set, so looking at single
    // bytes finds all such characters without decoding.
    if (std::all_of(line.begin(), line.end(), [](char c) { return (c & 0x80) == 0; })) kept += line;
    start = end;
  }
  return kept;
}

// `names` as "-s, -c or -i".
std::string listOf(const std::vector<std::string>& names) {
  // One name stands alone and two are joined by the last separator only, as in "-p or -r"; no
  // names give an empty text.
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // TRANSLATORS: between the options of a list, "-s, -c or -i": ", " before each but the last,
    // " or " before the last.
    if (i > 0) list += i + 1 == names.size() ? _(" or ") : _(", ");
    list += names[i];
  }
  return list;
}

// One pass over the arguments. next_ is shared by read, which takes an argument to look at, and
// apply, which may take the following one as a value; what apply has taken, read never sees, so a
// value is not mistaken for a pattern. The arguments and the terminal are held by reference and
// must outlive the object.
class CommandLine {
 public:
  CommandLine(const std::vector<std::string>& args, Terminal& terminal)
      : args_(args), charset_(terminal.charset()), terminal_(terminal) {}

  // Options and patterns may come in any order up to --. The first error, --help or --version ends
  // the reading at once, with the request only partly filled, so a caller that gets a status must
  // not use the request.
  std::optional<int> read(Request& request) {
    bool optionsEnded = false;
    for (next_ = 0; next_ < args_.size();) {
      // next_ moves on before the argument is handled, so that apply finds it at the argument
      // after the option.
      const std::string& arg = args_[next_++];
      // A lone "-" is no option but a pattern, as getopt takes it.
      if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
        // Every pattern is kept, even a second one: the caller counts them, and can word its
        // complaint by whether -p was given, which may come later on the line.
        request.patterns.push_back(arg);
      } else if (arg == "--") {
        // Only the first -- has this meaning; a second one is a pattern like any other argument
        // after it.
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
                       // No two conditions have the same name, since apply refuses a repeated one,
                       // so the order is fully settled by the table: -w before -s on the command
                       // line still puts the shape first.
                       return rank(a.name) < rank(b.name);
                     });
    return std::nullopt;
  }

 private:
  // The row's index in the table. The names compared come from the table itself, so the search
  // finds them.
  static std::ptrdiff_t rank(std::string_view name) {
    return std::find_if(std::begin(kOptions), std::end(kOptions),
                        [name](const Option& o) { return o.name == name; }) -
           std::begin(kOptions);
  }

  std::optional<int> readLong(const std::string& arg, Request& request) {
    const std::size_t equals = arg.find('=');
    // Without an equals sign, npos - 2 is still far more than any length, and substr stops at the
    // end: "--shape" gives "shape". With one, equals is at least 2, after the hyphens, so the
    // difference cannot wrap round.
    const std::string_view name = std::string_view(arg).substr(2, equals - 2);
    // The name must match in full: a shortened form such as --sha is unknown. Empty names are
    // passed over, or "--=x" would match the row of --.
    const Option* option =
        std::find_if(std::begin(kOptions), std::end(kOptions),
                     [name](const Option& o) { return !o.name.empty() && o.name == name; });
    if (option == std::end(kOptions)) {
      // The message shows the option without its value: for "--shap=AABB" it names "--shap".
      const std::optional<std::string> shown = charset_.decode(arg.substr(0, equals));
      if (!shown) return undecodable(arg.substr(0, equals));
      return unknown(*shown);
    }
    // The form that the user typed, which later messages about this option repeat, rather than its
    // short name.
    const std::string written = "--" + std::string(name);
    std::optional<std::string> value;
    if (equals != std::string::npos) {
      if (!option->value)
        return terminal_.usageError(fill(_("option %s takes no value"), {written}));
      // "--shape=" gives a value that is empty but present, so apply does not take the next
      // argument in its place; the condition's read function judges the empty text.
      value = arg.substr(equals + 1);
    }
    return apply(*option, written, value, request);
  }

  // Reads the letters one by one, so flags can be joined: "-pr" sets both. A letter that takes a
  // value ends the group: "-psAABB" and "-ps AABB" both mean -p and the shape AABB.
  std::optional<int> readShort(const std::string& arg, Request& request) {
    for (std::size_t at = 1; at < arg.size(); ++at) {
      const Option* option =
          std::find_if(std::begin(kOptions), std::end(kOptions),
                       [&](const Option& o) { return o.letter != 0 && o.letter == arg[at]; });
      if (option == std::end(kOptions)) {
        // The whole argument is decoded, not the byte at hand, which may be just the start of a
        // longer character.
        const std::optional<std::string> whole = charset_.decode(arg);
        if (!whole) return undecodable(arg);
        // When the first letter is already wrong, the message names the whole argument, which may
        // well be a pattern that begins with a hyphen.
        if (at == 1) return unknown(*whole);
        // After options, which are ASCII, the bad letter is the first character of the rest.
        auto letterEnd = whole->begin() + static_cast<std::ptrdiff_t>(at);
        // Steps over one whole character, so that "-p平" is reported as "-平" in "-p平" and not as
        // the first of its three bytes.
        utf8::next(letterEnd, whole->end());
        const std::string letter =
            "-" + std::string(whole->begin() + static_cast<std::ptrdiff_t>(at), letterEnd);
        return terminal_.usageError(
            fill(_("unknown option %s in %s (write -- before a pattern that begins with -)"),
                 {quote(letter, charset_), quote(*whole, charset_)}));
      }
      std::optional<std::string> value;
      // All that follows the letter is the value, an equals sign included: "-s=AABB" gives
      // "=AABB". When the letter is the last one, value stays unset and apply turns to the next
      // argument.
      if (option->value && at + 1 < arg.size()) value = arg.substr(at + 1);
      if (const std::optional<int> status =
              apply(*option, std::string("-") + option->letter, value, request))
        return status;
      // The rest of the argument was the value, or there was none; going on would read the first A
      // of "-sAABB" as an option.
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
        return terminal_.usageError(
            fill(_("option %s needs a value (%s)"), {written, _(option.value)}));
      // The next argument is taken whatever it looks like, even with a hyphen in front, which -n
      // needs: in -n '-un x x x' the value begins with one. Likewise a -- here is a value and does
      // not end the options.
      value = args_[next_++];
    }
    switch (option.action) {
      case Action::kPinyin:
        // Repeating a flag changes nothing, so -p given twice is accepted, unlike a repeated
        // condition.
        request.pinyin = true;
        break;
      case Action::kReadings:
        request.withReadings = true;
        break;
      case Action::kWindowText:
        request.windowText = true;
        break;
      case Action::kCondition:
        // Compares the names from the table, not what was typed, so that -s AABB followed by
        // --shape ABAB is caught as well.
        if (std::any_of(request.conditions.begin(), request.conditions.end(),
                        [&](const Request::Condition& c) { return c.name == option.name; }))
          return terminal_.usageError(fill(_("option %s is given twice"), {written}));
        // The value is present here because each condition's row names one, and so the code above
        // has taken it or returned. It is kept in the locale's character set; runCompanion decodes
        // it before it calls the read function.
        request.conditions.push_back({option.name, written, option.read, *value});
        break;
      case Action::kHelp: {
        const std::string help = helpText();
        // output encodes a text whole or reports failure, so whether the full help fits is tried
        // first. The fallback is pure ASCII. The status is 0 unless the writing itself fails.
        return terminal_.output(charset_.encode(help) ? help : asciiLines(help), 0);
      }
      case Action::kVersion:
        return terminal_.output(kVersion, 0);
      // Not reached from the command line: read handles -- itself, and neither look-up matches a
      // row without letter and name. The case keeps the switch complete.
      case Action::kEndOfOptions:
        break;
    }
    return std::nullopt;
  }

  // `option`, as UTF-8, is no option.
  int unknown(const std::string& option) {
    return terminal_.usageError(
        fill(_("unknown option %s (write -- before a pattern that begins with -)"),
             {quote(option, charset_)}));
  }

  // `option`, in the locale's character set, is no option, nor valid in it.
  int undecodable(const std::string& option) {
    // Bytes that are not valid in the character set have no UTF-8 form, so they go to quoteBytes
    // as they came, where unknown can use quote.
    return terminal_.usageError(
        fill(_("unknown option %s, not valid %s (write -- before a pattern that begins with -)"),
             {quoteBytes(option), charset_.name()}));
  }

  const std::vector<std::string>& args_;
  const Charset& charset_;
  Terminal& terminal_;
  // The index of the first argument not yet taken, at most args_.size(), where the arguments are
  // used up.
  std::size_t next_ = 0;
};

}  // namespace

std::optional<int> readCommandLine(const std::vector<std::string>& args, Terminal& terminal,
                                   Request& request) {
  return CommandLine(args, terminal).read(request);
}

// Takes each condition's shortest name from the table, so a new row shows up by itself. At present
// it gives "-s, -c, -i, -t, -f, -w, -n, --after or --after-sound" in English.
std::string conditionList() {
  std::vector<std::string> names;
  for (const Option& o : kOptions) {
    if (o.action == Action::kCondition) names.push_back(nameOf(o));
  }
  return listOf(names);
}

// Lists what the request holds beside --window-text, flags first and then the conditions. The
// request keeps no more than a bool for a flag, so that is named by its letter even if --pinyin
// was typed; a condition appears as typed: "-p or --shape".
std::string notWithWindowText(const Request& request) {
  std::vector<std::string> names;
  for (const Option& o : kOptions) {
    if ((o.action == Action::kPinyin && request.pinyin) ||
        (o.action == Action::kReadings && request.withReadings))
      names.push_back(std::string("-") + o.letter);
  }
  for (const Request::Condition& condition : request.conditions) names.push_back(condition.written);
  return listOf(names);
}

// problem.text is the part at fault and shown the whole argument it came from, already in UTF-8.
// Both are quoted before they enter a message, since they are the user's own text.
std::string problemText(const Problem& problem, const std::string& shown, const Charset& charset) {
  const std::string token = quote(utf8::utf32to8(problem.text), charset);
  const std::string field = quote(shown, charset);
  const std::string count = std::to_string(problem.count);
  // Without a default case, a compiler that checks enumerations can point out a kind of problem
  // that has no message yet.
  switch (problem.kind) {
    case Problem::Kind::kEmpty:
      // For a pattern, runCompanion sends this kind and the next to answer instead, which chooses
      // the stream and adds a message in English for character sets without Chinese.
      return std::string(message(Outcome::kEmpty));
    case Problem::Kind::kWrongLength:
      return std::string(message(Outcome::kWrongLength));
    case Problem::Kind::kBadToken:
      return fill(_("%s is no pinyin syllable, beginning of one with *, Chinese character, "
                    "punctuation mark, symbol or x (write one of them for each of the four "
                    "positions, separated by spaces)"),
                  {token});
    case Problem::Kind::kWrongPositionCount:
      // ngettext chooses the form of the noun by the count, "1 position" or "3 positions", by the
      // rules of the user's language. The number itself goes in as text, since fill puts in
      // strings only.
      return fill(ngettext("the pinyin pattern %s has %s position, not 4 (separate them by spaces)",
                           "the pinyin pattern %s has %s positions, not 4 (separate them by "
                           "spaces)",
                           problem.count),
                  {field, count});
    case Problem::Kind::kBadShape:
      return fill(_("the shape %s is not four of the letters A to D (such as AABB or ABAC)"),
                  {field});
    case Problem::Kind::kNoCharacter:
      return fill(_("there is no character to look for in %s"), {field});
    case Problem::Kind::kBadInitial:
      // The whole argument comes first and the bad letter second; a translation that needs them
      // the other way round can write %2$s and %1$s.
      return fill(_("the initials %s hold %s, which begins no pinyin syllable (write for each of "
                    "the four positions the first letter of its syllable, or . to leave it open)"),
                  {field, token});
    case Problem::Kind::kWrongInitialCount:
      // The count is followed by no noun here, so one form serves every number and ngettext is not
      // needed; the same goes for the tones.
      return fill(_("the initials %s are %s, not 4 (write for each of the four positions the "
                    "first letter of its syllable, or . to leave it open)"),
                  {field, count});
    case Problem::Kind::kBadTone:
      return fill(_("%s is no tone (write for each of the four positions 1 to 5, 平, 仄 or x)"),
                  {token});
    case Problem::Kind::kWrongToneCount:
      return fill(_("the tones %s are %s, not 4 (write for each of the four positions 1 to 5, 平, "
                    "仄 or x, with nothing between them)"),
                  {field, count});
    case Problem::Kind::kBadFinal:
      return fill(_("%s is no final (write for each of the four positions a final, such as ang, "
                    "ing, ü or ian, or x, separated by spaces)"),
                  {token});
    case Problem::Kind::kWrongFinalCount:
      return fill(ngettext("the finals %s are %s position, not 4 (separate them by spaces)",
                           "the finals %s are %s positions, not 4 (separate them by spaces)",
                           problem.count),
                  {field, count});
    case Problem::Kind::kBadExclusion:
      return fill(_("%s is no character, syllable, initial with a hyphen after it (sh-) or final "
                    "with a hyphen before it (-un), which is what -n shuts out of a position"),
                  {token});
    case Problem::Kind::kWrongExclusionCount:
      return fill(ngettext("what -n shuts out, %s, is %s position, not 4 (separate them by "
                           "spaces, x for nothing)",
                           "what -n shuts out, %s, is %s positions, not 4 (separate them by "
                           "spaces, x for nothing)",
                           problem.count),
                  {field, count});
    case Problem::Kind::kNoIdeograph:
      return fill(_("there is no Chinese character to follow in %s"), {field});
  }
  // Reached only by a value that is none of the kinds named above; it gives an empty text.
  return {};
}

}  // namespace veltrane

#include "cases.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace veltrane {

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Lines each ended by a line feed alone, `count` of them, the first and the last as given.
MATCHER_P3(IsListOf, count, first, last,
           std::string(negation ? "is not" : "is") + " a list of " + std::to_string(count) +
               " lines from " + first + " to " + last) {
  // The emptiness test comes first because back() on an empty string is undefined. Requiring a
  // final feed makes the searches below sure to find one, and refusing any carriage return catches
  // output whose line ends were translated to CR LF.
  if (arg.empty() || arg.back() != '\n' || arg.find('\r') != std::string::npos) return false;
  // Since the last byte is a feed, the number of feeds is the number of lines. std::count returns
  // a signed type, hence the cast before the comparison of sizes.
  const std::size_t lines = static_cast<std::size_t>(std::count(arg.begin(), arg.end(), '\n'));
  const std::size_t firstEnd = arg.find('\n');
  // Searching from size() - 2 skips the final feed and finds the one before the last line. In
  // "ab\ncd\n" (6 bytes) the search starts at 4 and finds 2, so the last line starts at 3 and is 6
  // - 1 - 3 = 2 bytes long. With a single line nothing is found, and npos + 1 wraps to 0, the
  // start of the text.
  const std::size_t lastStart = arg.rfind('\n', arg.size() - 2) + 1;
  // The lines between the first and the last are not compared, so a long list is pinned by its
  // length and its two ends. A case that cares about a line in the middle adds HasLine to it
  // through AllOf.
  return lines == static_cast<std::size_t>(count) && arg.substr(0, firstEnd) == first &&
         arg.substr(lastStart, arg.size() - 1 - lastStart) == last;
}

// The shapes that entries of the table have, as the core lists them (kShapes, query.h), in order.
const std::vector<std::string> kShapesOfTheTable = {"AABA", "AABB", "AABC", "ABAB", "ABAC",
                                                    "ABBC", "ABCA", "ABCB", "ABCC", "ABCD"};

// The shapes that the help of -s names, those of four letters A to D, are every shape of the
// table, each once.
MATCHER(NamesEveryShape, std::string(negation ? "does not name" : "names") + " every shape") {
  const std::size_t start = arg.find("\n  -s, --shape");
  if (start == std::string::npos) return false;
  std::size_t end = arg.find('\n', start + 1);
  while (arg.compare(end + 1, 27, std::string(27, ' ')) == 0) end = arg.find('\n', end + 1);
  std::vector<std::string> named;
  std::string word;
  for (const char c : arg.substr(start, end - start) + " ") {
    if (c >= 'A' && c <= 'Z') {
      word += c;
      continue;
    }
    if (word.size() == 4 && word.find_first_not_of("ABCD") == std::string::npos)
      named.push_back(word);
    word.clear();
  }
  std::sort(named.begin(), named.end());
  return named == kShapesOfTheTable;
}

// Matches a whole line, not a part of one. That is why a case with readings can demand 自言自语
// followed by a tab and its pinyin, and at the same time deny a line that holds 自言自语 alone.
MATCHER_P(HasLine, line, std::string(negation ? "lacks" : "has") + " the line " + line) {
  // The feed put before the text lets its first line match like the others, since the line is
  // sought with a feed on both sides. A last line without a feed at its end is not found.
  return ("\n" + arg).find("\n" + std::string(line) + "\n") != std::string::npos;
}

const std::string kTryHelp = "\nTry 'veltrane-search --help'.\n";
const std::string kZhTryHelp = "\n请用“veltrane-search --help”查看帮助。\n";
const std::string kListed = "安乐窝\n调三窝四\n条三窝四\n";
const std::string kNotFound = "veltrane-search: 对不起，没有找到任何相关内容!\n";
const std::string kEmpty = "veltrane-search: 输入不能为空!\n";
const std::string kLength = "veltrane-search: 非法输入!输入长度必须为4!\n";
const std::string kAllOpen = "veltrane-search: 非法输入!\n";
// A closed standard output gives EBADF, a full disk ENOSPC.
const std::string kCannotWriteClosed =
    "veltrane-search: cannot write to standard output: Bad file descriptor\n";
const std::string kCannotWriteFull =
    "veltrane-search: cannot write to standard output: No space left on device\n";
const std::string kAsksNothing =
    "veltrane-search: nothing to look for: the conditions given leave every position open\n";
// The idioms that begin yī dāo, both in the first tone. Without tones the pattern also admits
// 揖盗开门, whose second syllable is dào; it sorts after these, so those cases append it to this text.
const std::string kYiDao = "一刀两断\n一刀切\n一刀两段\n";
// 绿 and 虑 read lǜ, 驴 lǘ; 绿林, the greenwood outlaws, reads lù.
const std::string kLv4 =
    "虑周藻密\n绿暗红稀\n绿鬓红颜\n绿鬓朱颜\n绿惨红愁\n绿惨红销\n绿草如茵\n绿肥红瘦\n绿酒红灯\n"
    "绿女红男\n绿水青山\n绿蓑青笠\n绿叶成阴\n绿叶成荫\n绿衣黄里\n绿衣使者\n";

// The idioms that begin with a syllable read lü or lüe: 驴, 虑, 绿, 略 ...
const auto kLvPrefix = IsListOf(70, "驴唇不对马嘴", "略知一二");

std::string invalidPattern(const std::string& shown) {
  return "veltrane-search: the pattern " + shown + " is not valid UTF-8" + kTryHelp;
}

// The caller passes the option with its quotes, because a control byte breaks the quoting in the
// middle: ESC after the dash is shown as '-'$'\033' and what follows opens a new quoted piece. A
// cut option likewise has its dots outside the quotes. The error for a bad letter in a cluster
// names two arguments and is written out in its case instead.
std::string unknownOption(const std::string& shown) {
  return "veltrane-search: unknown option " + shown +
         " (write -- before a pattern that begins with -)" + kTryHelp;
}

const std::string kNoPosition =
    " is no pinyin syllable, beginning of one with *, Chinese character, punctuation mark, symbol "
    "or x (write one of them for each of the four positions, separated by spaces)\n";

// Only the outermost quotes are added here. A token with escaped bytes must bring the inner ones
// itself: yi'$'\033''[2J becomes 'yi'$'\033''[2J', in which each quote that is opened is also
// closed.
std::string badToken(const std::string& token) {
  return "veltrane-search: '" + token + "'" + kNoPosition;
}

// The count is passed in, not worked out from the pattern, so that the expectation does not repeat
// the splitting it is meant to check.
std::string positions(const std::string& pattern, int count) {
  // One position takes the singular, as for the pattern yi. A count of 0 does not occur in the
  // table, since a pattern of spaces alone is expected to give kEmpty.
  return "veltrane-search: the pinyin pattern '" + pattern + "' has " + std::to_string(count) +
         (count == 1 ? " position" : " positions") + ", not 4 (separate them by spaces)\n";
}

// Ends both complaints about initials, the letter that begins no syllable and the wrong number of
// letters. It carries its own feed and is not followed by kTryHelp.
const std::string kInitialsRule =
    " (write for each of the four positions the first letter of its syllable, or . to leave it "
    "open)\n";

// Covers a wrong letter and a wrong length alike. Lower case and other letters of the range are no
// error: aabb and CCDD are expected to give the same list as AABB. As in badToken, escaped bytes
// must come with their inner quotes.
std::string badShape(const std::string& shape) {
  return "veltrane-search: the shape '" + shape +
         "' is not four of the letters A to D (such as AABB or ABAC)\n";
}

// Every idiom whose first four characters are AABB; the shape of a character pattern does not
// hang on the readings.
const auto kAabb = IsListOf(206, "安安稳稳", "总总林林");
const auto kDragonAndTiger = IsListOf(72, "藏龙卧虎", "云龙风虎");
const std::string kAbacHeartMind =
    "诚心诚意\n好心好意\n全心全意\n实心实意\n像心像意\n一心一意\n用心用意\n有心有意\n真心真意\n";
const std::string kOneMiB(1 << 20, 'a');

std::string repeated(const std::string& text, int times) {
  std::string repeats;
  for (int i = 0; i < times; ++i) repeats += text;
  return repeats;
}
const std::string kLongOption = "-" + std::string(20000, 'q');

// Expected with status 2 and an empty standard output. It applies to messages as well as to lists:
// in ISO-8859-1 a pattern that finds nothing ends this way too, because the Chinese sentence that
// would say so cannot be encoded.
std::string cannotRepresent(const std::string& charset) {
  return "veltrane-search: the answer holds a character that the locale's character set (" +
         charset + ") cannot represent\n";
}

// GB18030 bytes of the texts below: 伟 ceb0, 哀 b0a7, 窝 ced1, 不 b2bb, 一 d2bb, U+20000 95328236.
const std::string kGbNotFound =
    "\xb6\xd4\xb2\xbb\xc6\xf0\xa3\xac\xc3\xbb\xd3\xd0\xd5\xd2\xb5\xbd\xc8\xce\xba\xce\xcf\xe0\xb9"
    "\xd8\xc4\xda\xc8\xdd!";

// 结果中有区域设置的字符集（GB2312）无法表示的字符, in GB2312 (as in GB18030).
const std::string kGbCannotRepresent =
    "\xbd\xe1\xb9\xfb\xd6\xd0\xd3\xd0\xc7\xf8\xd3\xf2\xc9\xe8\xd6\xc3\xb5\xc4\xd7\xd6\xb7\xfb\xbc"
    "\xaf\xa3\xa8GB2312\xa3\xa9\xce\xde\xb7\xa8\xb1\xed\xca\xbe\xb5\xc4\xd7\xd6\xb7\xfb";

const std::string kLocaleWarning =
    "veltrane-search: warning: the locale 'zh_CN.GB18030' (LC_ALL) cannot be set; UTF-8 is "
    "assumed\n";

const std::vector<Case> kCases = {
    // Patterns of characters, the window's messages and --window-text.
    {"Listed", {"xx窝x"}, 0, kListed, ""},
    {"ListedInAUtf8Locale", {"xx窝x"}, 0, kListed, "", kEverywhere, kCUtf8},
    {"Largest", {"xx不x"}, 0, IsListOf(1252, "哀而不伤", "坐卧不宁"), ""},
    {"NotFound", {"哀 xx"}, 1, "", kNotFound},
    {"NotFoundTrailingSpace", {"哀xx "}, 1, "", kNotFound},
    {"OutsideBasicPlane", {"\xF0\xA0\x80\x80xxx"}, 1, "", kNotFound},
    {"EmptyPattern", {""}, 2, "", kEmpty},
    {"WrongLength", {"安乐窝"}, 2, "", kLength},
    {"AllWildcards", {"xXXx"}, 2, "", kAllOpen},
    {"PatternAfterDoubleDash", {"--", "-xxx"}, 1, "", kNotFound},
    {"LoneDashIsAPattern", {"-"}, 2, "", kLength},
    {"WindowTextListed", {"--window-text", "xx窝x"}, 0, "为您找到以下成语:\n" + kListed, ""},
    {"WindowTextNotFound", {"哀 xx", "--window-text"}, 1, "对不起，没有找到任何相关内容!", ""},
    {"WindowTextEmpty", {"--window-text", ""}, 2, "输入不能为空!", ""},
    {"WindowTextWrongLength", {"--window-text", "安乐窝"}, 2, "非法输入!输入长度必须为4!", ""},
    {"WindowTextAllWildcards", {"--window-text", "XXXX"}, 2, "非法输入!", ""},
    {"WindowTextAfterDoubleDashIsThePattern", {"--", "--window-text"}, 2, "", kLength},
    {"CharactersWithReadings",
     {"-r", "xx窝x"},
     0,
     "安乐窝\tān lè wō\n调三窝四\ttiáo sān wō sì\n条三窝四\ttiáo sān wō sì\n",
     ""},
    {"LargestWithReadings",
     {"-r", "xx不x"},
     0,
     IsListOf(1252, "哀而不伤\tāi ér bù shāng", "坐卧不宁\tzuò wò bù níng"),
     ""},

    // The command line.
    {"Help", {"--help"}, 0, AllOf(StartsWith("Usage: veltrane-search"), NamesEveryShape()), ""},
    {"ShortHelp", {"-h"}, 0, StartsWith("Usage: veltrane-search"), ""},
    {"Version", {"--version"}, 0, "veltrane-search " VELTRANE_VERSION "\n", ""},
    {"ShortVersion", {"-V"}, 0, "veltrane-search " VELTRANE_VERSION "\n", ""},
    {"NoPattern",
     {},
     2,
     "",
     "veltrane-search: a pattern is needed, or a condition: -s, -c, -i, -t, -f, -w, -n, --after "
     "or --after-sound" +
         kTryHelp},
    {"TwoPatterns", {"哀xxx", "xx不x"}, 2, "", "veltrane-search: give one pattern only" + kTryHelp},
    {"UnknownOption", {"-q"}, 2, "", unknownOption("'-q'")},
    {"UnknownOptionWithEscapeSequences",
     {"-\x1b]0;owned\x07'\x7f"},
     2,
     "",
     unknownOption("'-'$'\\033'']0;owned'$'\\007'''\\'''$'\\177'")},
    {"UnknownOptionWithC1Control",
     {"-\xC2\x9B"
      "31m安"},
     2,
     "",
     unknownOption("'-'$'\\302\\233''31m安'")},
    {"InvalidUtf8",
     {"\xE5\x93xxx"},
     2,
     "",
     invalidPattern("''$'\\345\\223''xxx'"),
     kNotThroughWine},
    {"LoneSurrogateEncoded",
     {"\xED\xA0\x80xxx"},
     2,
     "",
     invalidPattern("''$'\\355\\240\\200''xxx'"),
     kNotThroughWine},
    {"OverlongEncoding",
     {"\xC0\xB8xxx"},
     2,
     "",
     invalidPattern("''$'\\300\\270''xxx'"),
     kNotThroughWine},
    {"InvalidUtf8Option",
     {"-\xFF"},
     2,
     "",
     "veltrane-search: unknown option '-'$'\\377', not valid UTF-8 (write -- before a pattern that "
     "begins with -)" +
         kTryHelp,
     kNotThroughWine},
    {"WindowTextWithPinyin",
     {"--window-text", "-p", "yi dao x x"},
     2,
     "",
     "veltrane-search: --window-text cannot go with -p, which the window does not have" + kTryHelp},
    {"WindowTextWithShape",
     {"--window-text", "-s", "AABB", "xxxx"},
     2,
     "",
     "veltrane-search: --window-text cannot go with -s, which the window does not have" + kTryHelp},
    // Options and their values as getopt reads them; the bad letter of a cluster named.
    {"ShortOptionsWithValueTogether",
     {"-rsABAC", "x言x语"},
     0,
     AllOf(HasLine("自言自语\tzì yán zì yǔ"), Not(HasLine("自言自语"))),
     ""},
    {"LongOptionValueAfterEquals", {"--shape=ABAC", "x心x意"}, 0, kAbacHeartMind, ""},
    {"LongOptionValueNext", {"--shape", "ABAC", "x心x意"}, 0, kAbacHeartMind, ""},
    {"OptionsAfterThePattern", {"x心x意", "-s", "ABAC"}, 0, kAbacHeartMind, ""},
    {"ClusterNamesItsBadLetter",
     {"-pq", "yi dao x x"},
     2,
     "",
     "veltrane-search: unknown option '-q' in '-pq' (write -- before a pattern that begins with "
     "-)" +
         kTryHelp},
    {"ClusterWithHelp", {"-ph"}, 0, StartsWith("Usage: veltrane-search"), ""},
    {"NoValueForAnOptionWithout",
     {"--pinyin=yi dao x x"},
     2,
     "",
     "veltrane-search: option --pinyin takes no value" + kTryHelp},
    {"ValueMissing",
     {"x心x意", "-s"},
     2,
     "",
     "veltrane-search: option -s needs a value (SHAPE)" + kTryHelp},
    {"ValueGivenTwice",
     {"--initials", "yffs", "-i", "y.sf"},
     2,
     "",
     "veltrane-search: option -i is given twice" + kTryHelp},
    {"LongUnknownOptionCut",
     {kLongOption},
     2,
     "",
     unknownOption("'-" + std::string(39, 'q') + "'...")},

    // Pinyin patterns.
    {"Pinyin", {"-p", "yī dāo x x"}, 0, kYiDao, ""},
    {"PinyinToneless", {"-p", "yi dao x x"}, 0, kYiDao + "揖盗开门\n", ""},
    {"PinyinToneNumbersAnyCase", {"--pinyin", "YI1 Dao1 X x"}, 0, kYiDao, ""},
    {"PinyinCombiningMarks", {"-p", "yi\u0304 da\u0304o x x"}, 0, kYiDao, ""},
    {"PinyinIdeographicSpaces", {"-p", "\u3000yī\u3000\u3000dāo x\tx "}, 0, kYiDao, ""},
    {"PinyinCharacterAndSyllable", {"-p", "一 dao x x"}, 0, kYiDao, ""},
    {"PinyinNotFound", {"-p", "yi3 dao x x"}, 1, "", kNotFound},
    {"PinyinNeutralToneFive", {"-p", "hu li5 hu tu"}, 0, "胡里胡涂\n糊里糊涂\n", ""},
    {"PinyinNeutralToneZero", {"-p", "hu li0 hu tu"}, 0, "胡里胡涂\n糊里糊涂\n", ""},
    {"PinyinNeutralToneOnly", {"-p", "hu li3 hu tu"}, 1, "", kNotFound},
    {"PinyinQuestionMark", {"-p", "chu sheng du ?"}, 0, "初生犊?\n", ""},
    {"PinyinThreeElementsOpenFourth", {"-p", "an le wo x"}, 0, "安乐窝\n", ""},
    {"PinyinThreeElementsKnownFourth", {"-p", "x x wo1 si"}, 0, "调三窝四\n条三窝四\n", ""},
    {"PinyinWithReadings",
     {"--pinyin", "--readings", "x x wo1 si"},
     0,
     "调三窝四\ttiáo sān wō sì\n条三窝四\ttiáo sān wō sì\n",
     ""},
    {"ShortOptionsTogether", {"-rp", "yi dao qie x"}, 0, "一刀切\tyī dāo qiē\n", ""},
    {"ShortOptionsTogetherPr", {"-pr", "yi dao qie x"}, 0, "一刀切\tyī dāo qiē\n", ""},
    {"PinyinReadingsPunctuation",
     {"--readings", "-p", "ci yi shi ，"},
     0,
     "此一时，彼一时\tcǐ yī shí ， bǐ yī shí\n",
     ""},
    // A character is read as it is in its idiom.
    {"PinyinZhang",
     {"-p", "zhang x x x"},
     0,
     AllOf(HasLine("长幼尊卑"), Not(HasLine("长安道上"))),
     ""},
    {"PinyinChang",
     {"-p", "chang x x x"},
     0,
     AllOf(HasLine("长安道上"), Not(HasLine("长幼尊卑"))),
     ""},
    {"PinyinZhong",
     {"-p", "zhong nan x x"},
     0,
     AllOf(HasLine("重男轻女"), Not(HasLine("重蹈覆辙"))),
     ""},
    {"PinyinChong",
     {"-p", "chong dao x x"},
     0,
     AllOf(HasLine("重蹈覆辙"), Not(HasLine("重男轻女"))),
     ""},
    // 一 and 不 with their own tones and those they take in speech.
    {"PinyinYiSpokenFourth",
     {"-p", "yi4 x x x"},
     0,
     AllOf(HasLine("一帆风顺"), Not(HasLine("衣冠楚楚"))),
     ""},
    {"PinyinYiOwnTone",
     {"-p", "yi1 fan1 x x"},
     0,
     AllOf(HasLine("一帆风顺"), Not(HasLine("一反常态"))),
     ""},
    {"PinyinYiSpokenSecond",
     {"-p", "yi2 x x x"},
     0,
     AllOf(HasLine("一刀两断"), Not(HasLine("以德报怨"))),
     ""},
    {"PinyinBuSpokenSecond",
     {"-p", "bu2 qu bu nao"},
     0,
     AllOf(HasLine("不屈不挠"), Not(HasLine("布衣之交"))),
     ""},
    {"PinyinBuNotThird",
     {"-p", "bu3 x x x"},
     0,
     AllOf(HasLine("补过饰非"), Not(HasLine("不屈不挠"))),
     ""},
    // ü written every way.
    {"PinyinUDiaeresis", {"-p", "lü4 x x x"}, 0, kLv4, ""},
    {"PinyinVForU", {"-p", "lv4 x x x"}, 0, kLv4, ""},
    {"PinyinUDiaeresisMarked", {"-p", "lǜ x x x"}, 0, kLv4, ""},
    {"PinyinUpperCase", {"-p", "LV4 X X X"}, 0, kLv4, ""},
    {"PinyinUpperUDiaeresisMarked", {"-p", "LǛ x x x"}, 0, kLv4, ""},
    {"PinyinCedictColon", {"-p", "lu:4 x x x"}, 0, kLv4, ""},
    // Pinyin patterns that are not four positions.
    {"PinyinBadToken", {"-p", "yi dao xx"}, 2, "", badToken("xx")},
    {"PinyinNotASyllable", {"-p", "qzx x x x"}, 2, "", badToken("qzx")},
    {"PinyinTwoTones", {"-p", "yi dāo1 x x"}, 2, "", badToken("dāo1")},
    {"PinyinJoinedSyllables", {"-p", "yidao x x"}, 2, "", badToken("yidao")},
    {"PinyinBadTokenEscaped", {"-p", "yi\x1b[2J x x x"}, 2, "", badToken("yi'$'\\033''[2J")},
    {"PinyinThreePositions", {"-p", "yi dao x"}, 2, "", positions("yi dao x", 3)},
    {"PinyinFivePositions", {"-p", "yi dao x x x"}, 2, "", positions("yi dao x x x", 5)},
    {"PinyinEmpty", {"-p", ""}, 2, "", kEmpty},
    {"PinyinSpacesOnly", {"-p", "  "}, 2, "", kEmpty},
    {"PinyinAllOpen", {"-p", "x X x x"}, 2, "", kAllOpen},
    {"PinyinOnePosition", {"-p", "yi"}, 2, "", positions("yi", 1)},
    {"PinyinPrefix",
     {"-p", "zh* you x x"},
     0,
     AllOf(HasLine("长幼有序"), HasLine("周游列国"), HasLine("卓有成效"), Not(HasLine("长安道上"))),
     ""},
    {"PinyinPrefixOfNoSyllable", {"-p", "zv* x x x"}, 2, "", badToken("zv*")},
    // The prefix lv* written every way that a syllable's ü can be written.
    {"PinyinPrefixCedictColon", {"-p", "lu:* x x x"}, 0, kLvPrefix, ""},
    {"PinyinPrefixV", {"-p", "lv* x x x"}, 0, kLvPrefix, ""},
    {"PinyinPrefixUDiaeresis", {"-p", "LÜ* x x x"}, 0, kLvPrefix, ""},
    // Spaces and letters that a message would not show, or show as something else.
    {"PinyinNoBreakSpace", {"-p", "yi\u00A0dao\u2003x x"}, 0, kYiDao + "揖盗开门\n", ""},
    {"PinyinZeroWidthSpaceShown",
     {"-p", "yi\u200Bdao x x"},
     2,
     "",
     badToken("yi'$'\\342\\200\\213''dao")},
    {"PinyinLoneUDiaeresis", {"-p", "ü x x x"}, 2, "", badToken("ü")},
    {"PinyinLoneECircumflex", {"-p", "x ê x x"}, 2, "", badToken("ê")},
    {"PinyinFullWidthLetter", {"-p", "ｙ x x x"}, 2, "", badToken("ｙ")},
    {"PinyinLoneCombiningMark", {"-p", "\u0304 x x x"}, 2, "", badToken("'$'\\314\\204")},
    {"PinyinWordCut",
     {"-p", kOneMiB},
     2,
     "",
     "veltrane-search: '" + std::string(40, 'a') + "'..." + kNoPosition,
     kInProcessOnly},

    // Shapes, contained characters and initials, alone, together and with patterns.
    {"ShapeAabb", {"-s", "AABB"}, 0, AllOf(kAabb, HasLine("明明白白")), ""},
    {"ShapeAabbLowerCase", {"-s", "aabb"}, 0, kAabb, ""},
    {"ShapeOtherLetters", {"-s", "CCDD"}, 0, kAabb, ""},
    {"ShapeAbac",
     {"-s", "ABAC"},
     0,
     AllOf(HasLine("自言自语"), HasLine("一心一意"), Not(HasLine("明明白白"))),
     ""},
    {"ShapeAbca", {"-s", "ABCA"}, 0, AllOf(HasLine("痛定思痛"), Not(HasLine("自言自语"))), ""},
    // 一不做，二不休 would be ABCD but for the comma; 安乐窝 has no fourth.
    {"ShapeAbcd",
     {"-s", "ABCD"},
     0,
     AllOf(HasLine("一帆风顺"), Not(HasLine("一不做，二不休")), Not(HasLine("明明白白"))),
     ""},
    {"ShapeWithPunctuation", {"-s", "ABCD", "xxx，"}, 1, "", kNotFound},
    {"ShapeOfThreeCharacters", {"-s", "ABCD", "xx窝x"}, 0, "调三窝四\n条三窝四\n", ""},
    {"ShapeNone", {"-s", "AAAA"}, 1, "", kNotFound},
    {"ShapeWithPattern", {"-s", "ABAC", "x心x意"}, 0, kAbacHeartMind, ""},
    {"ShapeWithAllOpenPattern", {"-s", "AABB", "xxxx"}, 0, kAabb, ""},
    {"ShapeWithEmptyPattern", {"-s", "AABB", ""}, 2, "", kEmpty},
    {"ShapeWithShortPattern", {"-s", "AABB", "明明x"}, 2, "", kLength},
    {"ShapeWithReadings",
     {"-r", "-s", "ABAC"},
     0,
     AllOf(HasLine("自言自语\tzì yán zì yǔ"), HasLine("一心一意\tyī xīn yī yì")),
     ""},
    {"ShapeWithPinyin",
     {"-s", "ABAC", "-p", "yi x yi x"},
     0,
     AllOf(HasLine("一心一意"), HasLine("一模一样"), Not(HasLine("明明白白"))),
     ""},
    {"ShapeMalformed", {"-s", "AxAx"}, 2, "", badShape("AxAx")},
    {"ShapeTooShort", {"-s", "ABC"}, 2, "", badShape("ABC")},
    {"ShapeEscaped", {"-s", "AB\x1b[2J"}, 2, "", badShape("AB'$'\\033''[2J")},
    {"Contains",
     {"-c", "龙虎"},
     0,
     AllOf(kDragonAndTiger, HasLine("龙争虎斗"), HasLine("藏龙卧虎"), HasLine("风从虎，云从龙")),
     ""},
    {"ContainsSpacesIgnored", {"-c", " 龙\u3000虎 "}, 0, kDragonAndTiger, ""},
    {"ContainsTwice",
     {"-c", "心心"},
     0,
     AllOf(HasLine("将心比心"), HasLine("人同此心，心同此理"), Not(HasLine("一心一意"))),
     ""},
    {"ContainsWithShapeAndReadings",
     {"-rc", "虎", "-s", "ABAC", "x头xx"},
     0,
     "虎头虎脑\thǔ tóu hǔ nǎo\n",
     ""},
    {"ContainsNothing",
     {"-c", " "},
     2,
     "",
     "veltrane-search: there is no character to look for in ' '\n"},
    {"Initials", {"-i", "yffs"}, 0, AllOf(HasLine("一帆风顺"), Not(HasLine("一帆顺风"))), ""},
    // 一帆风顺 reads yī fān fēng shùn: y f f s. Its variant 一帆顺风 has the initials y f s f.
    {"InitialsOfTheVariant",
     {"-i", "yfsf"},
     0,
     AllOf(HasLine("一帆顺风"), Not(HasLine("一帆风顺"))),
     ""},
    {"InitialsUpperCaseAndOpen", {"--initials=Y.FS", "x帆xx"}, 0, "一帆风顺\n", ""},
    {"InitialsWithReadings", {"-ri", "yffs"}, 0, HasLine("一帆风顺\tyī fān fēng shùn"), ""},
    {"InitialsXIsAnInitial",
     {"-i", "x.x.", "-s", "ABAC"},
     0,
     AllOf(HasLine("先知先觉"), HasLine("闲言闲语")),
     ""},
    {"InitialsWithPinyinPrefix",
     {"-i", "z..g", "-p", "zh* you x x", "-s", "ABCD"},
     0,
     AllOf(HasLine("周游列国"), Not(HasLine("卓有成效")), Not(HasLine("长幼有序"))),
     ""},
    {"InitialsBadLetter",
     {"-i", "yfsi"},
     2,
     "",
     "veltrane-search: the initials 'yfsi' hold 'i', which begins no pinyin syllable" +
         kInitialsRule},
    {"InitialsTooFew",
     {"-i", "yfs"},
     2,
     "",
     "veltrane-search: the initials 'yfs' are 3, not 4" + kInitialsRule},
    {"InitialsNotFound", {"-i", "zzzz", "-c", "龙"}, 1, "", kNotFound},
    // Conditions that ask nothing, without a pattern: the window's message would speak of a
    // pattern that was never typed.
    {"InitialsAllOpen", {"-i", "...."}, 2, "", kAsksNothing},
    {"InitialsAllOpenWithShape", {"-i", "....", "-s", "AABB"}, 0, kAabb, ""},
    {"InitialsAllOpenWithAllOpenPattern", {"-i", "....", "-p", "x x x x"}, 2, "", kAllOpen},

    // Tones, finals, characters left out, what does not stand at a position, and 成语接龙.
    {"TonesPingZe", {"-t", "平平仄仄"}, 0, IsListOf(5476, "哀哀父母", "樽前月下"), ""},
    {"TonesDigitsAndOpen", {"-t", "4x1x", "x帆xx"}, 0, "一帆风顺\n", ""},
    {"TonesOfYiAsSpoken", {"--tones=2xxx", "一刀xx"}, 0, kYiDao, ""},
    {"TonesOfYiNotThird", {"-t", "3xxx", "一刀xx"}, 1, "", kNotFound},
    {"TonesNeutral", {"-t", "x5xx", "-p", "hu x hu tu"}, 0, "胡里胡涂\n糊里糊涂\n", ""},
    {"TonesNeutralZero", {"-t", "x0xx", "-p", "hu x hu tu"}, 0, "胡里胡涂\n糊里糊涂\n", ""},
    {"TonesWithReadings",
     {"-rt", "x1x4", "一刀xx"},
     0,
     "一刀两断\tyī dāo liǎng duàn\n一刀两段\tyī dāo liǎng duàn\n",
     ""},
    {"TonesBadLetter",
     {"-t", "平平仄a"},
     2,
     "",
     "veltrane-search: 'a' is no tone (write for each of the four positions 1 to 5, 平, 仄 or "
     "x)\n"},
    {"TonesTooFew",
     {"-t", "平平仄"},
     2,
     "",
     "veltrane-search: the tones '平平仄' are 3, not 4 (write for each of the four positions 1 to "
     "5, 平, 仄 or x, with nothing between them)\n"},
    // The last syllable read in the fourth tone with the final ang: 上, 恙, 放 ...
    {"FinalsAndTones",
     {"-f", "x x x ang", "-t", "xxx4"},
     0,
     AllOf(IsListOf(302, "安然无恙", "尊无二上"), HasLine("百花齐放"), Not(HasLine("自言自语"))),
     ""},
    // ju is j + ü: the final u is not there.
    {"FinalsUDiaeresisAfterJ",
     {"--finals", "ü x x x", "居安xx"},
     0,
     "居安虑危\n居安思危\n居安资深\n",
     ""},
    {"FinalsUAfterJIsNoU", {"-f", "u x x x", "居xxx"}, 1, "", kNotFound},
    {"FinalsV", {"-f", "v x x x", "-s", "AABB"}, 0, IsListOf(10, "踽踽凉凉", "郁郁芊芊"), ""},
    {"FinalsCedictColon",
     {"-f", "u: x x x", "-s", "AABB"},
     0,
     IsListOf(10, "踽踽凉凉", "郁郁芊芊"),
     ""},
    {"FinalsYIsAnInitial",
     {"-f", "a x x x", "-i", "y..."},
     0,
     AllOf(HasLine("压倒元白"), Not(HasLine("言而有信"))),
     ""},
    {"FinalsBad",
     {"-f", "x x x iang9"},
     2,
     "",
     "veltrane-search: 'iang9' is no final (write for each of the four positions a final, such "
     "as ang, ing, ü or ian, or x, separated by spaces)\n"},
    {"FinalsTooFew",
     {"-f", "x x x"},
     2,
     "",
     "veltrane-search: the finals 'x x x' are 3 positions, not 4 (separate them by spaces)\n"},
    {"Without",
     {"-w", "一", "-s", "ABAC", "x心x意"},
     0,
     "诚心诚意\n好心好意\n全心全意\n实心实意\n像心像意\n用心用意\n有心有意\n真心真意\n",
     ""},
    // 人同此心，心同此理 holds 理 after its fourth character.
    {"WithoutInALongerSaying",
     {"--without", "理", "-c", "心心"},
     0,
     AllOf(HasLine("将心比心"), Not(HasLine("人同此心，心同此理"))),
     ""},
    {"WithoutNothing",
     {"-w", "\u3000"},
     2,
     "",
     "veltrane-search: there is no character to look for in ''$'\\343\\200\\200'\n"},
    // 汉兜's "elsewhere": 虎 stands in the idiom, not second.
    {"NotWithContains",
     {"-c", "虎", "-n", "x 虎 x x", "-s", "ABCD", "-t", "3xxx"},
     0,
     AllOf(IsListOf(46, "打马虎眼", "引狼拒虎"), HasLine("打马虎眼"), Not(HasLine("打虎牢龙"))),
     ""},
    // 一 answers to yi2 as spoken, so shutting out yi2 shuts it out.
    {"NotSpokenTone", {"-n", "yi2 x x x", "一刀xx"}, 1, "", kNotFound},
    {"NotOtherTone", {"--not", "yi3 x x x", "一刀xx"}, 0, kYiDao, ""},
    {"NotInitial", {"-n", "x x l- x", "一刀xx"}, 0, "一刀切\n", ""},
    {"NotFinal", {"-n", "x x x -uan", "一刀xx"}, 0, "一刀切\n", ""},
    {"NotInitialOrFinal", {"-n", "x x l-,-ie x", "一刀xx"}, 1, "", kNotFound},
    {"NotCharacters", {"-n", "x x 两,切 x", "一刀xx"}, 1, "", kNotFound},
    {"NotBadItem",
     {"-n", "x x,蛇 x x"},
     2,
     "",
     "veltrane-search: 'x' is no character, syllable, initial with a hyphen after it (sh-) or "
     "final with a hyphen before it (-un), which is what -n shuts out of a position\n"},
    {"NotTooFew",
     {"-n", "x 蛇 x"},
     2,
     "",
     "veltrane-search: what -n shuts out, 'x 蛇 x', is 3 positions, not 4 (separate them by "
     "spaces, x for nothing)\n"},
    // In Chinese, with the values named.
    {"ZhTonesBadLetter",
     {"-t", "平平仄a"},
     2,
     "",
     "veltrane-search: 'a' 不是声调（四个位置各写 1 到 5、平、仄或 x）\n",
     kEverywhere,
     kZhCnUtf8},
    {"ZhNotTooFew",
     {"-n", "x 蛇 x"},
     2,
     "",
     "veltrane-search: -n 的排除项 'x 蛇 x' 有 3 个位置，不是 4 个（位置之间用空格隔开，不排除的"
     "位置写 x）\n",
     kEverywhere,
     kZhCnUtf8},
    {"ZhAfterNoIdeograph",
     {"--after", "abc"},
     2,
     "",
     "veltrane-search: 'abc' 中没有可以接的汉字\n",
     kEverywhere,
     kZhCnUtf8},
    // A round of 汉兜 that 画蛇添足 answers, in three guesses: 一帆风顺, 万事如意, 画龙点睛.
    {"HandleFirstGuess",
     {"-w", "一帆风顺", "-t", "xx1x", "-n", "x x x sh-"},
     0,
     AllOf(IsListOf(6338, "哀感天地", "做贼心虚"), HasLine("画蛇添足")),
     ""},
    {"HandleSecondGuess",
     {"-w", "一帆风顺万事如意", "-t", "4x1x", "-n", "x x -u sh-"},
     0,
     AllOf(IsListOf(1904, "傲世轻物", "做贼心虚"), HasLine("画蛇添足")),
     ""},
    {"HandleThirdGuess",
     {"-w", "一帆风顺万事如意龙点睛", "-t", "421x", "-n", "x x -u sh-", "-f", "ua x ian x",
      "画xxx"},
     0,
     "画蛇添足\n",
     ""},
    {"After",
     {"--after", "一帆风顺"},
     0,
     AllOf(IsListOf(38, "顺道者昌，逆德者亡", "顺之者兴，逆之者亡"), HasLine("顺手牵羊"),
           Not(HasLine("瞬息万变"))),
     ""},
    {"AfterSound",
     {"--after-sound", "一帆风顺"},
     0,
     AllOf(IsListOf(44, "吮疽舐痔", "瞬息之间"), HasLine("顺手牵羊"), HasLine("舜日尧天"),
           HasLine("瞬息万变")),
     ""},
    {"AfterNotInTheTableSkipsPunctuation",
     {"--after=xyz画蛇！"},
     0,
     IsListOf(9, "蛇化为龙，不变其文", "蛇欲吞象"),
     ""},
    {"AfterWithEverything",
     {"-r", "--after", "一帆风顺", "-t", "xxx4", "-s", "ABCD", "-f", "x x x uo", "-w", "转", "-n",
      "x x zh- x", "-i", "s...", "-c", "风", "xxxx"},
     0,
     "顺风使舵\tshùn fēng shǐ duò\n",
     ""},
    {"AfterNoIdeograph",
     {"--after", "abc，"},
     2,
     "",
     "veltrane-search: there is no Chinese character to follow in 'abc，'\n"},
    {"AfterTwoTexts", {"--after", "一帆风顺", "--after-sound", "顺手牵羊"}, 1, "", kNotFound},

    // A stream that cannot be written: status 2, and a message when standard error can take it.
    {"HelpOutClosed", {"--help"}, 2, "", kCannotWriteClosed, kNotThroughWine, kC, Stream::kClosed},
    {"HelpOutFull", {"--help"}, 2, "", kCannotWriteFull, kNotThroughWine, kC, Stream::kFull},
    {"VersionOutClosed", {"-V"}, 2, "", kCannotWriteClosed, kNotThroughWine, kC, Stream::kClosed},
    {"VersionOutFull", {"--version"}, 2, "", kCannotWriteFull, kNotThroughWine, kC, Stream::kFull},
    {"LargestOutClosed",
     {"xx不x"},
     2,
     "",
     kCannotWriteClosed,
     kNotThroughWine,
     kC,
     Stream::kClosed},
    {"LargestOutFull", {"xx不x"}, 2, "", kCannotWriteFull, kNotThroughWine, kC, Stream::kFull},
    {"WindowTextOutClosed",
     {"--window-text", "哀xx "},
     2,
     "",
     kCannotWriteClosed,
     kNotThroughWine,
     kC,
     Stream::kClosed},
    {"WindowTextOutFull",
     {"--window-text", "哀xx "},
     2,
     "",
     kCannotWriteFull,
     kNotThroughWine,
     kC,
     Stream::kFull},
    // A message that cannot be written changes no status: nothing is left to tell it by.
    {"NotFoundErrClosed",
     {"哀xx "},
     1,
     "",
     "",
     kNotThroughWine,
     kC,
     Stream::kOpen,
     Stream::kClosed},
    {"NotFoundErrFull", {"哀xx "}, 1, "", "", kNotThroughWine, kC, Stream::kOpen, Stream::kFull},
    {"PinyinRejectedErrClosed",
     {"-p", "yidao x x x"},
     2,
     "",
     "",
     kNotThroughWine,
     kC,
     Stream::kOpen,
     Stream::kClosed},
    {"UsageErrClosed", {"-q"}, 2, "", "", kNotThroughWine, kC, Stream::kOpen, Stream::kClosed},
    {"UsageErrFull", {"-q"}, 2, "", "", kNotThroughWine, kC, Stream::kOpen, Stream::kFull},
    {"ListedNeitherStream",
     {"xx窝x"},
     2,
     "",
     "",
     kNotThroughWine,
     kC,
     Stream::kClosed,
     Stream::kClosed},

    // Locales whose character set is not UTF-8: arguments decoded from it, every output encoded
    // to it, and a refusal rather than a wrong or partial answer.
    {"Gb18030Listed",
     {"xx\xce\xd1x"},
     0,
     "\xb0\xb2\xc0\xd6\xce\xd1\n\xb5\xf7\xc8\xfd\xce\xd1\xcb\xc4\n\xcc\xf5\xc8\xfd\xce\xd1\xcb\xc4"
     "\n",
     "",
     kPosix,
     kGb18030},
    {"Gb18030Largest",
     {"xx\xb2\xbbx"},
     0,
     IsListOf(1252, "\xb0\xa7\xb6\xf8\xb2\xbb\xc9\xcb", "\xd7\xf8\xce\xd4\xb2\xbb\xc4\xfe"),
     "",
     kPosix,
     kGb18030},
    // ceb0 is also valid UTF-8, for U+03B0: read as UTF-8 this pattern would find nothing.
    {"Gb18030BytesThatAreValidUtf8",
     {"\xce\xb0xxx"},
     0,
     "\xce\xb0\xbc\xa8\xb7\xe1\xb9\xa6\n",
     "",
     kPosix,
     kGb18030},
    {"Gb18030FourByteCharacter",
     {"\x95\x32\x82\x36xxx"},
     1,
     "",
     "veltrane-search: " + kGbNotFound + "\n",
     kPosix,
     kGb18030},
    {"Gb18030WindowText", {"--window-text", "\xb0\xa7 xx"}, 1, kGbNotFound, "", kPosix, kGb18030},
    {"Gb18030WindowTextAllWildcards",
     {"--window-text", "XXXX"},
     2,
     "\xb7\xc7\xb7\xa8\xca\xe4\xc8\xeb!",
     "",
     kPosix,
     kGb18030},
    {"Gb18030InvalidPattern",
     {"\xffxxx"},
     2,
     "",
     // 模式 ''$'\377''xxx' 不是有效的 GB18030, and how to get the help, in GB18030.
     "veltrane-search: \304\243\312\275 ''$'\134377''xxx' \262\273\312\307\323\320\320\247\265\304 "
     "GB18030\012\307\353\323\303\241\260veltrane-search "
     "--help\241\261\262\351\277\264\260\357\326\372\241\243\012",
     kPosix,
     kGb18030},
    {"Gb18030TruncatedPattern",
     {"xxx\x81"},
     2,
     "",
     "veltrane-search: \304\243\312\275 'xxx'$'\134201' \262\273\312\307\323\320\320\247\265\304 "
     "GB18030\012\307\353\323\303\241\260veltrane-search "
     "--help\241\261\262\351\277\264\260\357\326\372\241\243\012",
     kPosix,
     kGb18030},
    {"Gb18030UnknownOption",
     {"-\x1b\xb0\xa7"},
     2,
     "",
     // 未知选项 '-'$'\033''哀'（以 - 开头的模式前面要写 --） and the help, in GB18030.
     "veltrane-search: \316\264\326\252\321\241\317\356 '-'$'\134033''\260\247'\243\250\322\324 - "
     "\277\252\315\267\265\304\304\243\312\275\307\260\303\346\322\252\320\264 "
     "--\243\251\012\307\353\323\303\241\260veltrane-search "
     "--help\241\261\262\351\277\264\260\357\326\372\241\243\012",
     kPosix,
     kGb18030},
    {"Latin1Idioms", {"xxx?"}, 2, "", cannotRepresent("ISO-8859-1"), kPosix, kLatin1},
    // The window's messages, which a locale that cannot show Chinese gets in English.
    {"Latin1NotFound", {"\xe9xxx"}, 1, "", "veltrane-search: no idiom found\n", kPosix, kLatin1},
    {"Latin1Empty", {""}, 2, "", "veltrane-search: the pattern is empty\n", kPosix, kLatin1},
    {"Latin1WrongLength",
     {"\xe9x"},
     2,
     "",
     "veltrane-search: the pattern is not 4 characters long\n",
     kPosix,
     kLatin1},
    {"Latin1AllOpen",
     {"xxxx"},
     2,
     "",
     "veltrane-search: the pattern leaves all 4 positions open\n",
     kPosix,
     kLatin1},
    {"Latin1PinyinNotFound",
     {"-p", "yi3 dao x x"},
     1,
     "",
     "veltrane-search: no idiom found\n",
     kPosix,
     kLatin1},
    {"Latin1WindowTextNotFound",
     {"--window-text", "\xe9xxx"},
     2,
     "",
     cannotRepresent("ISO-8859-1"),
     kPosix,
     kLatin1},
    // The help holds Chinese examples; a locale that cannot show them still gets the rest.
    {"Latin1Help",
     {"--help"},
     0,
     AllOf(StartsWith("Usage: veltrane-search"), HasSubstr("-p, --pinyin"),
           HasSubstr("'x x bu4 x'"), Not(HasSubstr("dao x x'     first"))),
     "",
     kPosix,
     kLatin1},
    // 启宠纳侮 is in GB2312, 启瞶振聋 is not: nothing of the list may be written.
    {"Gb2312NothingPartial",
     {"\xc6\xf4xxx"},
     2,
     "",
     "veltrane-search: " + kGbCannotRepresent + "\n",
     kPosix,
     kGb2312},
    // A locale that is not installed leaves the program in the C locale: it says so on every run,
    // then answers in UTF-8 with the usual status. The GB18030 bytes of 一xxx are UTF-8 for
    // another character, so they find nothing.
    {"NotInstalledLocale", {"xx窝x"}, 0, kListed, kLocaleWarning, kProgram, kNotInstalled},
    {"NotInstalledLocaleC1Escaped",
     {"xx窝x"},
     0,
     kListed,
     "veltrane-search: warning: the locale 'xx'$'\\302\\233''2J' (LC_ALL) cannot be set; UTF-8 "
     "is assumed\n",
     kProgram,
     kC1Locale},
    {"NotInstalledLocaleGb18030Bytes",
     {"\xd2\xbbxxx"},
     1,
     "",
     kLocaleWarning + kNotFound,
     kProgram,
     kNotInstalled},
    // Escapes give the bytes that the user typed, in the locale's character set: U+0085 (NEL) is
    // 205 in ISO-8859-1 and 201 060 201 065 in GB18030, 302 205 only in UTF-8.
    {"EscapeInLatin1Bytes", {"-s", "AB\x85"}, 2, "", badShape("AB'$'\\205"), kPosix, kLatin1},
    {"EscapeInGb18030Bytes",
     {"-s", "AB\x81\x30\x81\x35"},
     2,
     "",
     // 结构 'AB'$'\201\060\201\065' 不是 A 到 D 中的四个字母（如 AABB 或 ABAC）, in GB18030.
     "veltrane-search: \275\341\271\271 'AB'$'\134201\134060\134201\134065' \262\273\312\307 A "
     "\265\275 D \326\320\265\304\313\304\270\366\327\326\304\270\243\250\310\347 AABB \273\362 "
     "ABAC\243\251\012",
     kPosix,
     kGb18030},
    {"EscapeInUtf8Bytes", {"-s", "AB\u0085"}, 2, "", badShape("AB'$'\\302\\205")},
    // Every combining mark with nothing of the text to rest on is escaped, not only the first;
    // marks on a letter of the text are shown as they are.
    {"StackedCombiningMarksEscaped",
     {"-p", "\u0304\u0301\u0300 x x x"},
     2,
     "",
     badToken("'$'\\314\\204\\314\\201\\314\\200")},
    {"FortyCombiningMarksEscaped",
     {"-s", repeated("\u0301", 40)},
     2,
     "",
     badShape("'$'" + repeated("\\314\\201", 40))},
    {"CombiningMarkAfterAnEscapeEscaped",
     {"-s", "AB\x1b\u0304"},
     2,
     "",
     badShape("AB'$'\\033\\314\\204")},
    {"CombiningMarkAfterAQuoteEscaped", {"-s", "A'\u0304"}, 2, "", badShape("A'\\'''$'\\314\\204")},
    {"CombiningMarksOnALetterShown", {"-s", "AB\u0308\u0301C"}, 2, "", badShape("AB\u0308\u0301C")},
    // The locale warning quotes the locale's name as every message quotes an argument.
    {"NotInstalledLocaleQuoted",
     {"xx窝x"},
     0,
     kListed,
     "veltrane-search: warning: the locale 'x'\\''x' (LC_ALL) cannot be set; UTF-8 is assumed\n",
     kProgram,
     kApostropheLocale},

    // The language of the messages is the locale's, in its character set; the reason that the C
    // library gives is its own.
    {"ZhCnUtf8CannotWrite",
     {"--help"},
     2,
     "",
     StartsWith("veltrane-search: 无法写入标准输出："),
     kNotThroughWine,
     kZhCnUtf8,
     Stream::kFull},
    // 无法写入标准输出： in GB18030.
    {"Gb18030CannotWrite",
     {"--help"},
     2,
     "",
     StartsWith("veltrane-search: "
                "\xce\xde\xb7\xa8\xd0\xb4\xc8\xeb\xb1\xea\xd7\xbc\xca\xe4\xb3\xf6\xa3\xba"),
     kPosix,
     kGb18030,
     Stream::kFull},
    // A locale of the messages that can be set while another cannot: the warning speaks it.
    {"LocaleWarningInChinese",
     {"xx窝x"},
     0,
     kListed,
     "veltrane-search: 警告：无法设置区域设置 'xx_YY.UTF-8'（LC_CTYPE），按 UTF-8 处理\n",
     kProgram,
     kZhCnMissingCtype},

    // Each rejected argument is named with its option.
    {"ShapeNotValidUtf8Named",
     {"-s", "\xff"},
     2,
     "",
     "veltrane-search: the value ''$'\\377' of -s is not valid UTF-8" + kTryHelp,
     kNotThroughWine},
    {"ContainsNotValidUtf8Named",
     {"--contains=\xff"},
     2,
     "",
     "veltrane-search: the value ''$'\\377' of --contains is not valid UTF-8" + kTryHelp,
     kNotThroughWine},
    {"InitialsNotValidUtf8Named",
     {"x帆xx", "-iy\xff"},
     2,
     "",
     "veltrane-search: the value 'y'$'\\377' of -i is not valid UTF-8" + kTryHelp,
     kNotThroughWine},
    // --window-text says what is wrong with it, naming the options given that it refuses.
    {"WindowTextAlone",
     {"--window-text"},
     2,
     "",
     "veltrane-search: --window-text needs a pattern of characters, as the window does" + kTryHelp},
    {"WindowTextWithReadingsAlone",
     {"-r", "--window-text"},
     2,
     "",
     "veltrane-search: --window-text cannot go with -r, which the window does not have" + kTryHelp},
    {"WindowTextWithConditionsAsWritten",
     {"--window-text", "-p", "-s", "AABB", "--initials=yffs", "x x x x"},
     2,
     "",
     "veltrane-search: --window-text cannot go with -p, -s or --initials, which the window does "
     "not have" +
         kTryHelp},
    // A pinyin pattern left unquoted is several arguments: the message says to quote it.
    {"PinyinUnquoted",
     {"-p", "yi", "dao", "x", "x"},
     2,
     "",
     "veltrane-search: give one pattern only (a pinyin pattern is one argument: quote it, as in -p "
     "'yi dao x x')" +
         kTryHelp},
    // One rule for the punctuation and symbols of -p: those of ASCII, Latin-1, the general, CJK and
    // full-width punctuation and the currency signs stand for themselves; a letter does not.
    {"PinyinFullWidthDollar", {"-p", "x x x ＄"}, 1, "", kNotFound},
    {"PinyinPlus", {"-p", "x x x +"}, 1, "", kNotFound},
    {"PinyinFullWidthYuan", {"-p", "x x x ￥"}, 1, "", kNotFound},
    {"PinyinYen", {"-p", "x x x ¥"}, 1, "", kNotFound},
    {"PinyinCopyright", {"-p", "x x x ©"}, 1, "", kNotFound},
    {"PinyinTimes", {"-p", "x x x ×"}, 1, "", kNotFound},
    {"PinyinEuro", {"-p", "x x x €"}, 1, "", kNotFound},
    {"PinyinOrdinalIsALetter", {"-p", "x x x ª"}, 2, "", badToken("ª")},

    // The same in Chinese, in a Chinese locale: the help, the usage errors and the messages; the
    // window's four messages as they are.
    {"ZhHelp",
     {"--help"},
     0,
     AllOf(StartsWith("用法：veltrane-search [-pr] [-s 结构] [-c 汉字] [-i 首字母] [-t 声调] "
                      "[-f 韵母]\n"
                      "                      [-w 汉字] [-n 排除] [--after 成语] [--after-sound "
                      "成语]\n"
                      "                      [--] [模式]\n"
                      "      veltrane-search --window-text [--] 模式\n"),
           HasSubstr("\n选项：\n  -p, --pinyin             把模式当作拼音读，见上文\n"),
           HasSubstr("\n  -s, --shape 结构         成语前四个字的结构："),
           HasSubstr("\n退出状态：")),
     "",
     kEverywhere,
     kZhCnUtf8},
    {"ZhVersion", {"-V"}, 0, "veltrane-search " VELTRANE_VERSION "\n", "", kEverywhere, kZhCnUtf8},
    {"ZhNoPattern",
     {},
     2,
     "",
     "veltrane-search: 需要一个模式，或者一个条件：-s、-c、-i、-t、-f、-w、-n、--after 或 "
     "--after-sound" +
         kZhTryHelp,
     kEverywhere,
     kZhCnUtf8},
    {"ZhUnknownOption",
     {"-q"},
     2,
     "",
     "veltrane-search: 未知选项 '-q'（以 - 开头的模式前面要写 --）" + kZhTryHelp,
     kEverywhere,
     kZhCnUtf8},
    {"ZhClusterNamesItsBadLetter",
     {"-pq", "yi dao x x"},
     2,
     "",
     "veltrane-search: 未知选项 '-q'，在 '-pq' 中（以 - 开头的模式前面要写 --）" + kZhTryHelp,
     kEverywhere,
     kZhCnUtf8},
    {"ZhValueMissing",
     {"x心x意", "-s"},
     2,
     "",
     "veltrane-search: 选项 -s 需要一个值（结构）" + kZhTryHelp,
     kEverywhere,
     kZhCnUtf8},
    {"ZhNoValueForAnOptionWithout",
     {"--pinyin=yi dao x x"},
     2,
     "",
     "veltrane-search: 选项 --pinyin 不带值" + kZhTryHelp,
     kEverywhere,
     kZhCnUtf8},
    {"ZhValueGivenTwice",
     {"--initials", "yffs", "-i", "y.sf"},
     2,
     "",
     "veltrane-search: 选项 -i 给了两次" + kZhTryHelp,
     kEverywhere,
     kZhCnUtf8},
    {"ZhPinyinUnquoted",
     {"-p", "yi", "dao", "x", "x"},
     2,
     "",
     "veltrane-search: 只能给一个模式（拼音模式是一个参数，要用引号括起来，如 -p 'yi dao x x'）" +
         kZhTryHelp,
     kEverywhere,
     kZhCnUtf8},
    {"ZhTwoPatterns",
     {"哀xxx", "xx不x"},
     2,
     "",
     "veltrane-search: 只能给一个模式" + kZhTryHelp,
     kEverywhere,
     kZhCnUtf8},
    {"ZhWindowTextAlone",
     {"--window-text"},
     2,
     "",
     "veltrane-search: --window-text 和窗口程序一样，需要一个汉字模式" + kZhTryHelp,
     kEverywhere,
     kZhCnUtf8},
    {"ZhWindowTextWithReadings",
     {"-r", "--window-text", "xx窝x"},
     2,
     "",
     "veltrane-search: --window-text 不能和 -r 一起用，窗口程序没有相应的功能" + kZhTryHelp,
     kEverywhere,
     kZhCnUtf8},
    {"ZhShapeNotValidUtf8Named",
     {"-s", "\xff"},
     2,
     "",
     "veltrane-search: -s 的值 ''$'\\377' 不是有效的 UTF-8" + kZhTryHelp,
     kNotThroughWine,
     kZhCnUtf8},
    {"ZhPinyinBadToken",
     {"-p", "yi dao xx"},
     2,
     "",
     "veltrane-search: 'xx' 不是拼音音节、带 * 的音节开头、汉字、标点符号、符号或 x（四个位置各写"
     "其中一种，用空格隔开）\n",
     kEverywhere,
     kZhCnUtf8},
    {"ZhPinyinThreePositions",
     {"-p", "yi dao x"},
     2,
     "",
     "veltrane-search: 拼音模式 'yi dao x' 有 3 个位置，不是 4 个（位置之间用空格隔开）\n",
     kEverywhere,
     kZhCnUtf8},
    {"ZhPinyinOnePosition",
     {"-p", "yi"},
     2,
     "",
     "veltrane-search: 拼音模式 'yi' 有 1 个位置，不是 4 个（位置之间用空格隔开）\n",
     kEverywhere,
     kZhCnUtf8},
    {"ZhShapeMalformed",
     {"-s", "AxAx"},
     2,
     "",
     "veltrane-search: 结构 'AxAx' 不是 A 到 D 中的四个字母（如 AABB 或 ABAC）\n",
     kEverywhere,
     kZhCnUtf8},
    {"ZhContainsNothing",
     {"-c", " "},
     2,
     "",
     "veltrane-search: ' ' 中没有要找的字\n",
     kEverywhere,
     kZhCnUtf8},
    {"ZhInitialsBadLetter",
     {"-i", "yfsi"},
     2,
     "",
     "veltrane-search: 首字母 'yfsi' 中的 'i' 不是任何拼音音节的开头（四个位置各写该位置音节的首"
     "字母，不限的位置写 .）\n",
     kEverywhere,
     kZhCnUtf8},
    {"ZhInitialsTooFew",
     {"-i", "yfs"},
     2,
     "",
     "veltrane-search: 首字母 'yfs' 有 3 个，不是 4 个（四个位置各写该位置音节的首字母，不限的位置"
     "写 .）\n",
     kEverywhere,
     kZhCnUtf8},
    {"ZhInitialsAllOpen",
     {"-i", "...."},
     2,
     "",
     "veltrane-search: 没有什么可查的：所给的条件让每个位置都不限\n",
     kEverywhere,
     kZhCnUtf8},
    {"ZhListed", {"xx窝x"}, 0, kListed, "", kEverywhere, kZhCnUtf8},
    {"ZhNotFoundAsTheWindowSays", {"哀 xx"}, 1, "", kNotFound, kEverywhere, kZhCnUtf8},
    {"ZhWindowTextAsTheWindowShows",
     {"--window-text", "安乐窝"},
     2,
     "非法输入!输入长度必须为4!",
     "",
     kEverywhere,
     kZhCnUtf8},
    {"ZhWindowMessagesAsTheWindowSays", {"xXXx"}, 2, "", kAllOpen, kEverywhere, kZhCnUtf8},
    // The same Chinese in GB18030.
    {"Gb18030Help",
     {"--help"},
     0,
     StartsWith("\323\303\267\250\243\272veltrane-search [-pr] [-s \275\341\271\271] [-c "
                "\272\272\327\326] [-i \312\327\327\326\304\270] [-t \311\371\265\367]"),
     "",
     kPosix,
     kGb18030},
    {"Gb18030NoPattern",
     {},
     2,
     "",
     // 需要一个模式，或者一个条件：-s、-c、-i、-t、-f、-w、-n、--after 或 --after-sound and the
     // help, in GB18030.
     "veltrane-search: "
     "\320\350\322\252\322\273\270\366\304\243\312\275\243\254\273\362\325\337\322\273\270\366\314"
     "\365\274\376\243\272-s\241\242-c\241\242-i\241\242-t\241\242-f\241\242-w\241\242-n\241\242--"
     "after "
     "\273\362 --after-sound\012\307\353\323\303\241\260veltrane-search "
     "--help\241\261\262\351\277\264\260\357\326\372\241\243\012",
     kPosix,
     kGb18030},
};

}  // namespace

// GoogleTest finds this through the namespace of Case, so it must stay in veltrane. Without it a
// failing parameter would be printed as the raw bytes of the object.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Reads kCases, which is filled during static initialisation; a call from the initialiser of a
// variable in another source file could come before that, as the order between files is not fixed.
std::vector<Case> casesAt(Where place) {
  std::vector<Case> at;
  // The places are bits, so one common bit is enough. kNotThroughWine is 1 + 2 + 4 = 7: it shares
  // bit 4 with kProgram and is kept there, but 7 & 8 is 0, so kWindowsProgram does not get the
  // case. A `place` of several bits yields the cases of any of them, each once.
  std::copy_if(kCases.begin(), kCases.end(), std::back_inserter(at),
               [place](const Case& c) { return (c.where & place) != 0; });
  // The caller gets copies of its own. Their `name` pointers still refer to string literals, which
  // last as long as the program.
  return at;
}

// Ignores the index in `info`, so that adding a case to the table does not rename the tests after
// it and a test filter keeps its meaning.
std::string caseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

void expectAnswer(const Case& c, int status, const std::string& out, const std::string& err) {
  EXPECT_EQ(status, c.status);
  if (c.outStream == Stream::kOpen) {
    EXPECT_THAT(out, c.out);
  }
  if (c.errStream == Stream::kOpen) {
    EXPECT_THAT(err, c.err);
  }
}

}  // namespace veltrane

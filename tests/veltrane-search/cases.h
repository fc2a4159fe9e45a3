// The cases of veltrane-search: for each, the arguments, the locale and the streams it runs with,
// and the exit status and the bytes of standard output and standard error it must give. One table
// (cases.cpp) serves every place where the companion runs: in-process through runCompanion
// (in_process.cpp), and the built program, the POSIX one or the Windows one under Wine
// (program.cpp).
#pragma once

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

namespace veltrane {

// The places where a case runs.
enum Where : unsigned {
  kInProcess = 1,         // runCompanion, in the test program of a POSIX build
  kInProcessWindows = 2,  // runCompanion, in the test program of the Windows build
  kProgram = 4,           // the POSIX program
  kWindowsProgram = 8,    // the Windows program under Wine, through the cross build's emulator
  kEverywhere = 15,
  // Wine hands bytes of an argument that are not UTF-8 on as U+FFFD, and the emulator
  // (tests/wine_runner.sh) holds the program's streams, so none of them fails there.
  kNotThroughWine = kInProcess | kInProcessWindows | kProgram,
  // The character sets of iconv and the locales of the C library, which only POSIX has.
  kPosix = kInProcess | kProgram,
  // An argument longer than a command line takes: 128 KiB on Linux, 32,767 characters on Windows.
  kInProcessOnly = kInProcess | kInProcessWindows,
};

// The locale of a run. The program gets `name` in LC_ALL (under Wine, see program.cpp);
// runCompanion gets `charset` through iconv, or UTF-8 unchanged when there is none, and the
// language of `name` (in_process.cpp). The program runs a locale with a charset from the locales
// that the tests make (locales.cmake).
struct Locale {
  const char* name;
  const char* charset;
  bool installed = true;  // false: the C library finds no such locale
  // For the program alone: a locale for LC_CTYPE that is not installed, with `name` in LANG
  // rather than LC_ALL, so that only the messages take `name`.
  const char* missingCtype = nullptr;
};

inline const Locale kC{"C", nullptr};
inline const Locale kCUtf8{"C.UTF-8", nullptr};
inline const Locale kZhCnUtf8{"zh_CN.UTF-8", "UTF-8"};
inline const Locale kGb18030{"zh_CN.GB18030", "GB18030"};
inline const Locale kGb2312{"zh_CN.GB2312", "GB2312"};
inline const Locale kLatin1{"en_US.ISO-8859-1", "ISO-8859-1"};
inline const Locale kNotInstalled{"zh_CN.GB18030", nullptr, false};
// Chinese messages, but a character set that cannot be set.
inline const Locale kZhCnMissingCtype{"zh_CN.UTF-8", "UTF-8", true, "xx_YY.UTF-8"};
// A quote in a locale's name.
inline const Locale kApostropheLocale{"x'x", nullptr, false};
// A C1 control (CSI) in a locale's name, which a terminal would act on.
inline const Locale kC1Locale{
    "xx\xC2\x9B"
    "2J",
    nullptr, false};

// A standard stream as the companion finds it.
enum class Stream {
  kOpen,
  kClosed,
  kFull,  // every write fails, as on a full disk (/dev/full)
};

struct Case {
  const char* name;
  std::vector<std::string> args;
  int status;
  ::testing::Matcher<const std::string&> out;  // standard output, when it is open
  ::testing::Matcher<const std::string&> err;  // standard error, when it is open
  Where where = kEverywhere;
  Locale locale = kC;
  Stream outStream = Stream::kOpen;
  Stream errStream = Stream::kOpen;
};

void PrintTo(const Case& c, std::ostream* os);

// The cases that run at `place`, in the order of the table.
std::vector<Case> casesAt(Where place);

// The name of a case, for the test's name.
std::string caseName(const ::testing::TestParamInfo<Case>& info);

// Checks the exit status of a run of `c` and the streams that it had open.
void expectAnswer(const Case& c, int status, const std::string& out, const std::string& err);

}  // namespace veltrane

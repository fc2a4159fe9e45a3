// The cases run in-process: runCompanion with the locale's character set, the messages of the
// locale's language from the catalogues of the build tree, and streams that hold what it writes,
// or fail every write.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <streambuf>

#include "cases.h"
#include "charset.h"
#include "companion.h"
#include "i18n.h"
#ifndef _WIN32
#include "iconv_charset.h"
#endif

namespace veltrane {
namespace {

// A stream buffer whose every write fails as a write to `stream` does: on a full disk with
// ENOSPC, on a closed descriptor with EBADF.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(Stream stream) : error_(stream == Stream::kFull ? ENOSPC : EBADF) {}

 protected:
  int_type overflow(int_type) override {
    errno = error_;
    return traits_type::eof();
  }

 private:
  int error_;
};

#ifdef _WIN32
constexpr Where kHere = kInProcessWindows;
#else
constexpr Where kHere = kInProcess;
#endif

std::unique_ptr<Charset> charsetOf(const Locale& locale) {
#ifndef _WIN32
  if (locale.charset) return IconvCharset::open(locale.charset);
#endif
  return std::make_unique<Utf8Charset>();
}

// Makes the messages those of the language that the program takes from the locale's name, the
// part before the dot (none for C): LANGUAGE names it, over a locale of messages that is not C,
// in which gettext would leave every message English.
void useLanguageOf(const Locale& locale) {
  const std::string name = locale.name;
  const std::string language = name.substr(0, name.find('.'));
#ifdef _WIN32
  _putenv_s("LANGUAGE", language.c_str());
  _putenv_s("LC_ALL", "C.UTF-8");
#else
  setenv("LANGUAGE", language.c_str(), 1);
  std::setlocale(LC_MESSAGES, "C.UTF-8");
#endif
  setUpMessages(VELTRANE_CATALOGUES);
}

class InProcess : public ::testing::TestWithParam<Case> {};

TEST_P(InProcess, Answers) {
  const Case& c = GetParam();
  const std::unique_ptr<Charset> charset = charsetOf(c.locale);
  ASSERT_TRUE(charset) << "iconv cannot convert " << c.locale.charset;
  useLanguageOf(c.locale);
  FailingBuffer failingOutBuffer(c.outStream);
  FailingBuffer failingErrBuffer(c.errStream);
  std::ostringstream out;
  std::ostringstream err;
  std::ostream failingOut(&failingOutBuffer);
  std::ostream failingErr(&failingErrBuffer);
  std::ostream& usedOut =
      c.outStream == Stream::kOpen ? static_cast<std::ostream&>(out) : failingOut;
  std::ostream& usedErr =
      c.errStream == Stream::kOpen ? static_cast<std::ostream&>(err) : failingErr;
  const int status = runCompanion(c.args, *charset, usedOut, usedErr);
  expectAnswer(c, status, out.str(), err.str());
}

INSTANTIATE_TEST_SUITE_P(Companion, InProcess, ::testing::ValuesIn(casesAt(kHere)), caseName);

}  // namespace
}  // namespace veltrane

// The cases run in-process: runCompanion with the locale's character set and streams that hold
// what it writes, or fail every write.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <streambuf>

#include "cases.h"
#include "charset.h"
#include "companion.h"
#ifndef _WIN32
#include "iconv_charset.h"
#endif

namespace veltrane {
namespace {

// A stream buffer whose every write fails, as on a full disk or a closed descriptor.
class FailingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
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

class InProcess : public ::testing::TestWithParam<Case> {};

TEST_P(InProcess, Answers) {
  const Case& c = GetParam();
  const std::unique_ptr<Charset> charset = charsetOf(c.locale);
  ASSERT_TRUE(charset) << "iconv cannot convert " << c.locale.charset;
  FailingBuffer failing;
  std::ostringstream out;
  std::ostringstream err;
  std::ostream failingOut(&failing);
  std::ostream failingErr(&failing);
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

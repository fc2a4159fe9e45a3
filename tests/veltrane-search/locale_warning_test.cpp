// localeWarning: which variable names the locale that the C library cannot set.
#include "locale_warning.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Checks localeWarning against a prepared process environment, comparing the optional text it
// returns with the one each case expects. Before a case runs, the fixture saves and removes the
// LC_ variables and LANG, then sets the case's own. Afterwards it removes those and puts the saved
// ones back. The environment belongs to the whole process, so the cases depend on this pairing and
// must not overlap in threads of one process.
extern char** environ;

namespace veltrane {
namespace {

// The warning when the environment names a locale that is not installed, which leaves the
// companion in the C locale, reading and writing UTF-8.
struct LocaleWarningCase {
  const char* name;
  // An empty value is not the same as a missing pair: {"LC_ALL", ""} sets the variable to nothing.
  // Other variables do not belong here, since TearDown would unset them without restoring them.
  std::vector<std::pair<std::string, std::string>> environment;  // of the LC_ variables and LANG
  // std::nullopt expects no warning at all, which differs from an empty text.
  std::optional<std::string> warning;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// type.
void PrintTo(const LocaleWarningCase& c, std::ostream* os) { *os << c.name; }

class LocaleWarningTest : public ::testing::TestWithParam<LocaleWarningCase> {
 protected:
  // Only the case's own LC_ variables and LANG are set while it runs.
  void SetUp() override {
    for (char** entry = environ; *entry; ++entry) {
      // The position of '=' serves as the length of the name: "LC_ALL=C" gives 6, hence "LC_ALL".
      const std::string variable(*entry, std::string(*entry).find('='));
      if (variable.rfind("LC_", 0) == 0 || variable == "LANG")
        saved_.emplace_back(variable, std::getenv(variable.c_str()));
    }
    // Removal waits until the walk is over, because unsetenv changes the array that environ points
    // to and entries could be skipped.
    for (const auto& [variable, value] : saved_) unsetenv(variable.c_str());
    for (const auto& [variable, value] : GetParam().environment)
      setenv(variable.c_str(), value.c_str(), 1);
  }
  void TearDown() override {
    // The case's variables go first, so that one which was not set before the test does not leak
    // into the next.
    for (const auto& [variable, value] : GetParam().environment) unsetenv(variable.c_str());
    for (const auto& [variable, value] : saved_) setenv(variable.c_str(), value.c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_P(LocaleWarningTest, NamesTheLocaleThatCannotBeSet) {
  EXPECT_EQ(localeWarning(), GetParam().warning);
}

// The locale comes already quoted, because an escaped name is made of several quoted pieces and a
// cut one has its dots after the closing quote.
std::string cannotBeSet(const std::string& locale, const std::string& variable) {
  return "the locale " + locale + " (" + variable + ") cannot be set; UTF-8 is assumed";
}

// No system has the locale xx_YY; C.UTF-8 is built into the C library.
INSTANTIATE_TEST_SUITE_P(
    Companion, LocaleWarningTest,
    ::testing::Values(
        LocaleWarningCase{"NoneSet", {}, std::nullopt},
        LocaleWarningCase{"Installed", {{"LC_ALL", "C.UTF-8"}}, std::nullopt},
        LocaleWarningCase{"LcAllMissing",
                          {{"LC_ALL", "xx_YY.GB18030"}, {"LANG", "xx_ZZ"}},
                          cannotBeSet("'xx_YY.GB18030'", "LC_ALL")},
        LocaleWarningCase{"LcCtypeMissing",
                          {{"LANG", "C.UTF-8"}, {"LC_CTYPE", "xx_YY.UTF-8"}},
                          cannotBeSet("'xx_YY.UTF-8'", "LC_CTYPE")},
        LocaleWarningCase{"LangMissing", {{"LANG", "xx_YY"}}, cannotBeSet("'xx_YY'", "LANG")},
        LocaleWarningCase{"EmptyLcAllLeavesItToLang",
                          {{"LC_ALL", ""}, {"LANG", "xx_YY"}},
                          cannotBeSet("'xx_YY'", "LANG")},
        LocaleWarningCase{"LcAllOverridesTheRest",
                          {{"LC_ALL", "C.UTF-8"}, {"LC_CTYPE", "xx_YY"}, {"LANG", "xx_YY"}},
                          std::nullopt},
        LocaleWarningCase{"LcCtypeOverridesLangForItsCategoryOnly",
                          {{"LC_CTYPE", "C.UTF-8"}, {"LANG", "xx_YY"}},
                          cannotBeSet("'xx_YY'", "LANG")},
        LocaleWarningCase{"AnotherCategoryMissing",
                          {{"LANG", "C.UTF-8"}, {"LC_TIME", "xx_YY"}},
                          cannotBeSet("'xx_YY'", "LC_TIME")},
        LocaleWarningCase{"ControlCharactersEscaped",
                          {{"LC_ALL", "\x1b]0;owned\x07\x7f"}},
                          cannotBeSet("''$'\\033'']0;owned'$'\\007\\177'", "LC_ALL")},
        LocaleWarningCase{"C1ControlEscaped",
                          {{"LC_ALL",
                            "xx\xC2\x9B"
                            "2J"}},
                          cannotBeSet("'xx'$'\\302\\233''2J'", "LC_ALL")},
        LocaleWarningCase{"BytesThatAreNoUtf8Escaped",
                          {{"LANG", "xx_YY.\xB0\xA7\xFF"}},
                          cannotBeSet("'xx_YY.'$'\\260\\247\\377'", "LANG")},
        LocaleWarningCase{"LongNameCut",
                          {{"LC_ALL", std::string(1000, 'x')}},
                          cannotBeSet("'" + std::string(40, 'x') + "'...", "LC_ALL")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltrane

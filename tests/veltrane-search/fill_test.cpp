// fill: the values of a message put in place of its conversions, as its translation orders them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "i18n.h"

namespace veltrane {
namespace {

struct FillCase {
  const char* name;
  const char* message;
  std::vector<std::string> values;
  std::string filled;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, PutsTheValuesInPlace) {
  const FillCase& c = GetParam();
  std::vector<std::string_view> views(c.values.begin(), c.values.end());
  // fill takes a list of up to three values here, as the messages do.
  views.resize(3);
  const std::string filled = c.values.size() == 1 ? fill(c.message, {views[0]})
                             : c.values.size() == 2
                                 ? fill(c.message, {views[0], views[1]})
                                 : fill(c.message, {views[0], views[1], views[2]});
  EXPECT_EQ(filled, c.filled);
}

INSTANTIATE_TEST_SUITE_P(
    Companion, FillTest,
    ::testing::Values(
        FillCase{"InOrder", "the locale %s (%s)", {"xx", "LANG"}, "the locale xx (LANG)"},
        FillCase{"Reordered", "（%2$s）%1$s", {"xx", "LANG"}, "（LANG）xx"},
        FillCase{"PositionThenNext", "%2$s %s", {"a", "b", "c"}, "b c"},
        FillCase{"Percent", "100%% of %s", {"it"}, "100% of it"},
        FillCase{"ValuesNotReadAgain", "%s", {"%s%%"}, "%s%%"},
        FillCase{"MoreConversionsThanValues", "%s %s", {"a"}, "a %s"},
        FillCase{"NoSuchPosition", "%4$s", {"a"}, "%4$s"},
        FillCase{"OtherConversionKept", "%d %s", {"a"}, "%d a"},
        FillCase{"PercentAtTheEnd", "%s %", {"a"}, "a %"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltrane

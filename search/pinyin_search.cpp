#include "pinyin_search.h"

#include <algorithm>
#include <vector>

namespace veltrane {

namespace {

bool isSeparator(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

bool isAsciiAlphanumeric(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}

}  // namespace

PinyinParse parsePinyinPattern(std::u32string_view text) {
  PinyinParse parse;
  std::vector<PinyinPosition> positions;
  for (std::size_t start = 0; start < text.size();) {
    if (isSeparator(text[start])) {
      ++start;
      continue;
    }
    std::size_t end = start;
    while (end < text.size() && !isSeparator(text[end])) ++end;
    const std::u32string_view token = text.substr(start, end - start);
    start = end;

    PinyinPosition position;
    const auto syllable = parseSyllable(token);
    if (token == U"x" || token == U"X") {
      position.kind = PinyinPosition::Kind::kOpen;
    } else if (syllable) {
      position.kind = PinyinPosition::Kind::kSyllable;
      position.syllable = packSyllable(*syllable);
    } else if (token.size() == 1 && !isAsciiAlphanumeric(token[0]) && token[0] <= 0x10FFFF) {
      position.kind = PinyinPosition::Kind::kCharacter;
      position.character = token[0];
    } else if (parse.token.empty()) {
      parse.token = token;
    }
    positions.push_back(position);
  }
  parse.positions = positions.size();
  if (positions.empty()) {
    parse.outcome = PinyinParse::Outcome::kEmpty;
  } else if (!parse.token.empty()) {
    parse.outcome = PinyinParse::Outcome::kBadToken;
  } else if (positions.size() != 4) {
    parse.outcome = PinyinParse::Outcome::kWrongCount;
  } else {
    std::copy(positions.begin(), positions.end(), parse.pattern.begin());
    const bool allOpen = std::all_of(positions.begin(), positions.end(), [](const auto& p) {
      return p.kind == PinyinPosition::Kind::kOpen;
    });
    parse.outcome = allOpen ? PinyinParse::Outcome::kAllOpen : PinyinParse::Outcome::kPattern;
  }
  return parse;
}

Found findByReading(const PinyinPattern& pattern) { return findByReading(pattern, readings); }

}  // namespace veltrane

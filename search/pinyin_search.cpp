#include "pinyin_search.h"

#include <algorithm>
#include <vector>

namespace veltrane {

namespace {

// Unicode's Ideographic characters: the CJK ideographs of every block and extension, the
// compatibility ideographs, and 〆, 〇 and the Suzhou numerals of the CJK symbols.
bool isIdeograph(char32_t c) {
  return c == 0x3006 || c == 0x3007 || (c >= 0x3021 && c <= 0x3029) ||
         (c >= 0x3038 && c <= 0x303A) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation and symbols that idioms and sayings are written with: ASCII's, the general and the
// CJK punctuation, and their vertical, small and full-width forms. Letters, digits and marks of
// any script are none of them.
bool isPunctuation(char32_t c) {
  return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
         (c >= 0x7B && c <= 0x7E) || c == 0xA1 || c == 0xA7 || c == 0xAB || c == 0xB6 ||
         c == 0xB7 || c == 0xBB || c == 0xBF || (c >= 0x2010 && c <= 0x2027) ||
         (c >= 0x2030 && c <= 0x205E) || (c >= 0x3001 && c <= 0x3003) ||
         (c >= 0x3008 && c <= 0x3020) || c == 0x3030 || c == 0x303D || c == 0x30FB ||
         (c >= 0xFE10 && c <= 0xFE19) || (c >= 0xFE30 && c <= 0xFE6B) ||
         (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) ||
         (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65);
}

}  // namespace

// The ASCII white space, the no-break spaces, the spaces of typesetting and the ideographic space.
bool isWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == U' ' || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

PinyinParse parsePinyinPattern(std::u32string_view text) {
  PinyinParse parse;
  std::vector<PinyinPosition> positions;
  std::vector<std::optional<SyllableRange>> ranges;
  for (std::size_t start = 0; start < text.size();) {
    if (isWhiteSpace(text[start])) {
      ++start;
      continue;
    }
    std::size_t end = start;
    while (end < text.size() && !isWhiteSpace(text[end])) ++end;
    const std::u32string_view token = text.substr(start, end - start);
    start = end;

    PinyinPosition position;
    std::optional<SyllableRange> range;
    const auto syllable = parseSyllable(token);
    if (token.size() > 1 && token.back() == U'*')
      range = syllablesBeginningWith(token.substr(0, token.size() - 1));
    if (token == U"x" || token == U"X" || range) {
      position.kind = PinyinPosition::Kind::kOpen;
    } else if (syllable) {
      position.kind = PinyinPosition::Kind::kSyllable;
      position.syllable = packSyllable(*syllable);
    } else if (token.size() == 1 && (isIdeograph(token[0]) || isPunctuation(token[0]))) {
      position.kind = PinyinPosition::Kind::kCharacter;
      position.character = token[0];
    } else if (parse.token.empty()) {
      parse.token = token;
    }
    positions.push_back(position);
    ranges.push_back(range);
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
    std::copy(ranges.begin(), ranges.end(), parse.ranges.begin());
    const bool allOpen =
        std::all_of(positions.begin(), positions.end(),
                    [](const auto& p) { return p.kind == PinyinPosition::Kind::kOpen; }) &&
        std::none_of(ranges.begin(), ranges.end(), [](const auto& r) { return r.has_value(); });
    parse.outcome = allOpen ? PinyinParse::Outcome::kAllOpen : PinyinParse::Outcome::kPattern;
  }
  return parse;
}

Found findByReading(const PinyinPattern& pattern) { return findByReading(pattern, readings); }

}  // namespace veltrane

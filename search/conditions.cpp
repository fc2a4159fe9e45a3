#include "conditions.h"

#include <algorithm>
#include <map>

#include "utf8.h"

namespace veltrane {

std::optional<Shape> parseShape(std::u32string_view text) {
  if (text.size() != 4) return std::nullopt;
  Shape shape{};
  for (std::size_t p = 0; p < 4; ++p) {
    const char32_t c = text[p];
    if (c >= U'A' && c <= U'D') {
      shape[p] = static_cast<std::uint8_t>(c - U'A');
    } else if (c >= U'a' && c <= U'd') {
      shape[p] = static_cast<std::uint8_t>(c - U'a');
    } else {
      return std::nullopt;
    }
  }
  return shape;
}

InitialsParse parseInitials(std::u32string_view text) {
  InitialsParse parse;
  for (const char32_t c : text) {
    if (c == U'.') continue;
    if (!syllablesBeginningWith(std::u32string_view(&c, 1))) {
      parse.outcome = InitialsParse::Outcome::kBadLetter;
      parse.letter = c;
      return parse;
    }
  }
  if (text.size() != 4) return parse;
  for (std::size_t p = 0; p < 4; ++p) {
    if (text[p] != U'.') parse.ranges[p] = syllablesBeginningWith(text.substr(p, 1));
  }
  parse.outcome = InitialsParse::Outcome::kInitials;
  return parse;
}

void narrow(std::optional<SyllableRange>& at, SyllableRange range) {
  if (!at) {
    at = range;
    return;
  }
  at->first = std::max(at->first, range.first);
  at->last = std::min(at->last, range.last);
}

Found findWhere(const Query& query) { return findWhere(query, readings); }

namespace detail {

std::optional<QueryTest> testOf(const Query& query) {
  QueryTest test;
  for (std::size_t p = 0; p < 4; ++p) {
    const PinyinPosition& at = query.positions[p];
    std::optional<SyllableRange> range = query.ranges[p];
    test.spans[p] = 0xFFFFFFFF;
    test.anyTone[p] = 1;
    if (at.kind == PinyinPosition::Kind::kCharacter) {
      // A value that is no character would otherwise equal kNoElement, the missing fourth one.
      if (at.character > 0x10FFFF) return std::nullopt;
      test.characters[p] = at.character;
      test.characterMasks[p] = 0xFFFFFFFF;
      test.parts |= kCharacterPart;
    } else if (at.kind == PinyinPosition::Kind::kSyllable) {
      const auto number = static_cast<std::uint16_t>(at.syllable >> 8);
      narrow(range, {number, number});
      const std::uint32_t tones = at.syllable & 0xFF;
      if (tones != kAnyTone) {
        test.tones[p] = tones;
        test.anyTone[p] = 0;
      }
    }
    if (range) {
      if (range->first > range->last) return std::nullopt;
      test.firsts[p] = range->first;
      test.spans[p] = std::uint32_t{range->last} - range->first;
      test.parts |= kSyllablePart;
    }
  }
  if (query.shape) {
    const Shape& shape = *query.shape;
    for (std::size_t pair = 0; pair < 6; ++pair) {
      const bool same = shape[kShapePairs[pair].first] == shape[kShapePairs[pair].second];
      test.same |= std::uint32_t{same} << pair;
    }
    test.parts |= kShapePart;
  }
  std::map<char32_t, unsigned> counts;
  for (const char32_t c : query.contains) {
    if (c > 0x10FFFF) return std::nullopt;
    ++counts[c];
  }
  for (const auto& [c, count] : counts) {
    const std::size_t k = test.contained.size();
    if (k < kContainedInHead) {
      test.containedCharacters[k] = c;
      test.containedCounts[k] = count;
    }
    test.contained.push_back({utf8::utf32to8(std::u32string(1, c)), count});
  }
  test.tooManyForHead = counts.size() > kContainedInHead;
  if (!counts.empty()) test.parts |= kContainsPart;
  return test;
}

}  // namespace detail

}  // namespace veltrane

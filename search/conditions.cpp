/*
 * Parses the companion's shapes and initials and turns a query into the test that the table scan
 * puts to entries. testOf merges a pattern's syllables with the query's ranges by narrow, and
 * gives nothing once it finds that no entry can agree. initialClassOf tells how far the initial
 * codes alone decide a range; where they do not, or a tone is asked, the entries that pass the
 * sieve have their syllables compared too.
 */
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
  // Letters are checked before the length, so a bad letter is reported even when the count is
  // wrong too.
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

// Ranges with nothing in common leave first above last: {5, 9} narrowed by {12, 20} becomes {12,
// 9}. The caller must check for that.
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

namespace {

std::uint8_t initialCodeOf(unsigned number) { return initialCode(kSyllables[number - 1]); }

// The initial code that the syllables of a range share, under the widest mask that they share it
// in (0xFF, the letter alone or nothing), and whether they are all the syllables of the
// inventory with that code.
struct InitialClass {
  std::uint8_t code;
  std::uint8_t mask;
  bool whole;
};

InitialClass initialClassOf(SyllableRange range) {
  const std::uint8_t code = initialCodeOf(range.first);
  unsigned differs = 0;
  for (unsigned n = range.first; n <= range.last; ++n) differs |= initialCodeOf(n) ^ code;
  // Codes that differ only in kTwoLetterInitial, as z (0x7A) and zh (0xFA) do, keep the letter
  // under mask 0x7F. The whole range shares the masked code, so an equal count over the inventory
  // means that no syllable outside the range has it.
  const std::uint8_t mask = differs == 0 ? 0xFF : (differs & ~kTwoLetterInitial) == 0 ? 0x7F : 0;
  unsigned sharing = 0;
  for (unsigned n = 1; n <= kSyllableCount; ++n)
    sharing += (initialCodeOf(n) & mask) == (code & mask);
  // With no initial shared, the mask lets through the entries with no syllable there too.
  return {static_cast<std::uint8_t>(code & mask), mask,
          mask != 0 && sharing == unsigned{range.last} - range.first + 1u};
}

}  // namespace

std::optional<QueryTest> testOf(const Query& query) {
  QueryTest test;
  for (std::size_t p = 0; p < 4; ++p) {
    const PinyinPosition& at = query.positions[p];
    std::optional<SyllableRange> range = query.ranges[p];
    // With firsts left at 0, this span accepts any stored number, 0 included.
    test.spans[p] = 0xFFFFFFFF;
    test.anyTone[p] = 1;
    if (at.kind == PinyinPosition::Kind::kCharacter) {
      // A value that is no character would otherwise equal kNoElement, the missing fourth one.
      if (at.character > 0x10FFFF) return std::nullopt;
      test.characters[p] = at.character;
      test.characterMasks[p] = 0xFFFFFFFF;
      if ((test.parts & kCharacterPart) == 0) test.sievedPosition = p;
      test.parts |= kCharacterPart;
    } else if (at.kind == PinyinPosition::Kind::kSyllable) {
      const auto number = static_cast<std::uint16_t>(at.syllable >> 8);
      narrow(range, {number, number});
      const std::uint32_t tones = at.syllable & 0xFF;
      if (tones != kAnyTone) {
        test.tones[p] = tones;
        test.anyTone[p] = 0;
        test.syllablesUndecided = true;
      }
    }
    if (range) {
      // Syllables are those of the inventory, numbered from 1.
      narrow(range, {1, static_cast<std::uint16_t>(kSyllableCount)});
      // An empty range must end here, before initialClassOf indexes the inventory by its bounds.
      if (range->first > range->last) return std::nullopt;
      test.firsts[p] = range->first;
      // Lets one unsigned compare check both ends: for 10 to 14 the span is 4, and a stored 9
      // wraps far above it.
      test.spans[p] = std::uint32_t{range->last} - range->first;
      const InitialClass initials = initialClassOf(*range);
      test.initials |= std::uint32_t{initials.code} << 8 * p;
      test.initialMask |= std::uint32_t{initials.mask} << 8 * p;
      if (!initials.whole) test.syllablesUndecided = true;
      test.parts |= kSyllablePart;
    }
  }
  if (query.shape) {
    // Only equality between letters counts: AABB and BBAA both set bits 0 and 5, code 33.
    test.shape = sameBits(*query.shape);
    test.parts |= kShapePart;
  }
  // Repeats merge into one entry with a count, so 心心 is searched for once, with count 2.
  std::map<char32_t, unsigned> counts;
  for (const char32_t c : query.contains) {
    if (c > 0x10FFFF) return std::nullopt;
    ++counts[c];
  }
  for (const auto& [c, count] : counts) {
    test.contained.push_back({c, utf8::utf32to8(std::u32string(1, c)), count});
  }
  test.signature = textSignature(query.contains);
  if (!counts.empty()) test.parts |= kContainsPart;
  return test;
}

}  // namespace detail

}  // namespace veltrane

// One look-up: what an idiom must be, gathered from any number of fields, and the one function
// that answers it.
//
// A `Query` holds, for each of positions 1 to 4, the character that must stand there, the
// syllables that must be read there and the tones among which its reading must have one; and, for
// the entry as a whole, a shape and characters that must stand anywhere in it. Every part that is
// set must hold at once; a part that is not set asks nothing.
//
// Each `read...` function reads one field's text as people type it and adds what it asks to the
// query, narrowing what is there already (two fields that ask different characters of one
// position make a query that nothing agrees with; a shape replaces the one there). A text that
// cannot be read leaves the query as it was and gives a `Problem`, which names what is wrong (the
// kind, and the token, letter or count at fault) so that each program can say it in its own words
// and language. All of them take code points as they are (no trimming, folding or normalisation)
// and keep no state, so that a window can read its fields into a fresh query on every keystroke,
// field by field, and show a problem beside its field.
//
// `find` answers a query in one pass over the table, from the first entry to the last, and gives
// the outcome and the indices of the entries that agree, in table order: Outcome::kAllOpen when
// the query asks nothing, kNoneFound or kFound. A table for the two-argument form is a type with a
// static constexpr `size()` (at most 65,535 entries) and an `operator[]` whose entries give
// `head()`, positions 1 to 4 as `char32_t[4]` with kNoElement where the entry is shorter,
// `syllables()`, positions 1 to 4 as `std::uint32_t[4]` packed syllables, `length()`, `text()`
// (UTF-8) and `shape()`, the shape code (entry_facts.h), and whose `longer()` lists the indices
// of the entries of more than four elements in table order; ReadingTable is one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pinyin_syllable.h"
#include "reading_table.h"
#include "scan.h"

namespace veltrane {

// What a look-up found: a text that cannot be read (kEmpty, kWrongLength: the window's own two
// answers to its pattern), a query that asks nothing, no entry that agrees, or some that do.
enum class Outcome { kEmpty, kWrongLength, kAllOpen, kNoneFound, kFound };

struct Found {
  Outcome outcome = Outcome::kEmpty;
  Indices indices;  // for kFound: the entries that agree, in table order
};

// For each of positions 1 to 4, its letter, 0 for A to 3 for D.
using Shape = std::array<std::uint8_t, 4>;

// A shape as readShape reads it, and an idiom of the built-in table that has it.
struct ShapeExample {
  std::string_view shape;
  std::string_view idiom;
};

// Every shape that an entry of the built-in table has, with an example of each.
inline constexpr ShapeExample kShapes[] = {
    {"AABB", "明明白白"},   {"ABAB", "彼此彼此"}, {"ABAC", "自言自语"}, {"ABCC", "傲骨嶙嶙"},
    {"AABC", "哀哀父母"},   {"ABCA", "痛定思痛"}, {"ABCB", "拔帜树帜"}, {"ABBC", "不了了之"},
    {"AABA", "惺惺惜惺惺"}, {"ABCD", "一帆风顺"}};

// What one position asks.
struct Position {
  std::optional<char32_t> character;       // the element that stands there
  std::optional<SyllableRange> syllables;  // the syllables of which one is read there
  std::uint8_t tones = kAnyTone;           // the tones of which the reading there has one
};

struct Query {
  std::array<Position, 4> positions{};
  std::optional<Shape> shape;
  std::u32string contains;  // characters that the text must hold, each as often as it stands here

  // Whether no part is set.
  bool asksNothing() const;
};

// What is wrong with a field's text. `text` is the token or letter at fault, where there is one,
// and `count` the number of characters, positions or letters that were given, where that is what
// is wrong.
struct Problem {
  enum class Kind {
    kEmpty,               // a pattern of nothing (the window's "输入不能为空!")
    kWrongLength,         // a pattern of characters that is not four long
    kBadToken,            // a token of a pinyin pattern that is no position
    kWrongPositionCount,  // a pinyin pattern that is not four positions
    kBadShape,            // a shape that is not four of the letters A to D
    kNoCharacter,         // characters to contain that are only white space
    kBadInitial,          // a letter of initials that begins no syllable
    kWrongInitialCount,   // initials that are not four
  };
  Kind kind;
  std::u32string text;
  std::size_t count = 0;
};

// A pattern of characters as the window takes it: four characters, where the ASCII letters x and X
// leave a position open and every other character must stand at its position.
std::optional<Problem> readCharacters(Query& query, std::u32string_view text);

// A pinyin pattern: four positions separated by white space (isWhiteSpace), each as
// `readPinyinAt` reads it.
std::optional<Problem> readPinyin(Query& query, std::u32string_view text);

// One position of a pinyin pattern, 0 for the first: the ASCII letter x or X (open), a syllable as
// `parseSyllable` reads it (dāo, dao1, dao), the beginning of a syllable and a * (zh*: any
// syllable that begins with zh), or one ideograph or punctuation mark, which must stand there
// itself. A lone letter such as ü or ｙ, or a combining mark, is none of them.
std::optional<Problem> readPinyinAt(Query& query, std::size_t position, std::u32string_view token);

// A shape: four letters A to D, in either case, where equal letters stand for the same character
// and different letters for different ones (AABB: 明明白白; ABAC: 自言自语; ABCA: 痛定思痛). Only
// an entry whose first four elements are all ideographs, each with its syllable in the readings,
// has a shape.
std::optional<Problem> readShape(Query& query, std::u32string_view text);

// Characters that must all stand in the entry's full text, anywhere, longer sayings included,
// each as often as it is given (龙虎: 龙争虎斗, 藏龙卧虎; 心心 only entries with two 心); white
// space between them is ignored.
std::optional<Problem> readContains(Query& query, std::u32string_view text);

// Initials: for each of the four positions, a letter in either case, the first letter of the
// syllable there, as input methods take them (zh, ch and sh by z, c and s; yffs: 一帆风顺), or "."
// for a position left open: x cannot be the open mark here, since it is an initial too (xi, xiao).
std::optional<Problem> readInitials(Query& query, std::u32string_view text);

// Whether `c` separates the positions of a pinyin pattern: Unicode's White_Space characters.
bool isWhiteSpace(char32_t c);

// The syllable written `written` among the built-in inventory.
inline std::optional<Syllable> parseSyllable(std::u32string_view written) {
  return parseSyllable(written, detail::kSyllables);
}

// The syllables of the built-in inventory that begin with `written`.
inline std::optional<SyllableRange> syllablesBeginningWith(std::u32string_view written) {
  return syllablesBeginningWith(written, detail::kSyllables);
}

// For the built-in table.
Found find(const Query& query);

namespace detail {

// The test of `query` as the scan asks it, or nothing when no entry can agree with it.
std::optional<EntryTest> testOf(const Query& query);

}  // namespace detail

template <class Table>
Found find(const Query& query, const Table& table) {
  if (query.asksNothing()) return {Outcome::kAllOpen, {}};
  const std::optional<detail::EntryTest> test = detail::testOf(query);
  if (!test) return {Outcome::kNoneFound, {}};
  Indices found = detail::scan(table, *test);
  return {found.empty() ? Outcome::kNoneFound : Outcome::kFound, std::move(found)};
}

}  // namespace veltrane

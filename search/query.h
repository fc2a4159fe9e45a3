// One look-up: what an idiom must be, gathered from any number of fields, and the one function
// that answers it.
//
// A `Query` holds, for each of positions 1 to 4, the character that must stand there, the
// syllables that must be read there and the tones among which its reading must have one, the
// characters that must not stand there and the readings that must not be read there; and, for
// the entry as a whole, a shape, characters that must stand anywhere in it, characters that must
// stand nowhere in it, and the texts that it must continue in 成语接龙. Every part that is set
// must hold at once; a part that is not set asks nothing.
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
// (UTF-8), `shape()`, the shape code, `tones()`, the tone word, and `finals()`, the final word
// (entry_facts.h), and whose
// `longer()` lists the indices of the entries of more than four elements in table order;
// ReadingTable is one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  std::u32string notCharacters;            // elements that do not stand there
  // Empty, or for each syllable number (0 for punctuation or no element) the tones in which it is
  // not read there; bit 0 stands for the number itself, so that 0xFF shuts out a syllable, or
  // punctuation, whatever its tones.
  std::vector<std::uint8_t> unread;
};

// An entry continues a text in 成语接龙 when its first element is `character`, the text's last
// ideograph, or, where `syllable` is not 0, when its first element reads that syllable, in any
// tone.
struct Continuation {
  char32_t character;
  std::uint16_t syllable;
};

struct Query {
  std::array<Position, 4> positions{};
  std::optional<Shape> shape;
  std::u32string contains;  // characters that the text must hold, each as often as it stands here
  std::u32string without;   // characters that stand nowhere in the text
  std::vector<Continuation> continues;  // texts that the entry continues, each of them

  // Whether no part is set.
  bool asksNothing() const;
};

// What is wrong with a field's text. `text` is the token or letter at fault, where there is one,
// and `count` the number of characters, positions or letters that were given, where that is what
// is wrong.
struct Problem {
  enum class Kind {
    kEmpty,                // a pattern of nothing (the window's "输入不能为空!")
    kWrongLength,          // a pattern of characters that is not four long
    kBadToken,             // a token of a pinyin pattern that is no position
    kWrongPositionCount,   // a pinyin pattern that is not four positions
    kBadShape,             // a shape that is not four of the letters A to D
    kNoCharacter,          // characters to contain that are only white space
    kBadInitial,           // a letter of initials that begins no syllable
    kWrongInitialCount,    // initials that are not four
    kBadTone,              // a letter of tones that is no tone
    kWrongToneCount,       // tones that are not four
    kBadFinal,             // a token of finals that is no final
    kWrongFinalCount,      // finals that are not four
    kBadExclusion,         // an item of exclusions that is none of its kinds
    kWrongExclusionCount,  // exclusions that are not four positions
    kNoIdeograph,          // a text to continue that holds no ideograph
  };
  Kind kind;
  std::u32string text;
  std::size_t count = 0;
};

// A pattern of characters as the window takes it: four characters, where the ASCII letters x and X
// leave a position open and every other character must stand at its position.
std::optional<Problem> readCharacters(Query& query, std::u32string_view x);

// A pinyin pattern: four positions separated by white space (isWhiteSpace), each as
// `readPinyinAt` reads it.
std::optional<Problem> readPinyin(Query& query, std::u32string_view text);

// One position of a pinyin pattern, 0 for the first: the ASCII letter x or X (open), a syllable as
// `parseSyllable` reads it (dāo, dao1, dao), the beginning of a syllable and a * (zh*: any
// syllable that begins with zh), or one ideograph, punctuation mark or symbol (，？+￥), which
// must stand there itself. A lone letter such as ü or ｙ, or a combining mark, is none of them.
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

// Tones: for each of the four positions, one letter: a tone 1 to 5 (0 is 5 too: the neutral
// tone), 平 for tones 1 and 2, 仄 for tones 3 and 4, or x or X for a position left open
// (平平仄仄, 4x1x). 一 and 不 answer to the tones they take in speech as well, as in a pinyin
// pattern.
std::optional<Problem> readTones(Query& query, std::u32string_view text);

// Finals: four tokens separated by white space, each a final as pinyin writes it after its
// initial (ang, ing, ian, ui, un ...), in either case, or x or X for a position left open. The
// syllables without an initial are finals whole (a, ang, er), y and w count as initials (ya is
// y + a, wu is w + u), and u after j, q, x and y is ü (ju is j + ü, xuan is x + üan), which is
// written ü, v or u: as in a syllable. Only a syllable has a final: punctuation has none.
std::optional<Problem> readFinals(Query& query, std::u32string_view text);

// Characters that stand nowhere in the entry's full text, longer sayings included; white space
// between them is ignored.
std::optional<Problem> readWithout(Query& query, std::u32string_view text);

// Exclusions: four positions separated by white space, each x or X (nothing excluded), or items
// joined by commas, each of which must not stand at that position: one ideograph or punctuation
// mark; a syllable as `parseSyllable` reads it, with its tone or without (any tone); an initial
// and a hyphen (zh-, y-); or a hyphen and a final, as readFinals reads it (-ang, -ü). An item says
// only where the thing is not: that a character stands elsewhere is readContains's to ask.
std::optional<Problem> readExclusions(Query& query, std::u32string_view text);

// 成语接龙: the entry's first element is the last ideograph of `text`, whatever stands after it
// (punctuation is skipped); the text need not be an entry.
std::optional<Problem> readAfter(Query& query, std::u32string_view text);

// The same, or the entry's first element reads the syllable of that ideograph, in any tone: the
// one that the text's entry reads there when the table holds the text, else the one that the
// table reads the ideograph most often (the first of equals in table order).
std::optional<Problem> readAfterSound(Query& query, std::u32string_view text);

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

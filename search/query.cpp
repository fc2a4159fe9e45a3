#include "query.h"

#include <algorithm>
#include <map>
#include <vector>

#include "entry_facts.h"
#include "utf8.h"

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

// Punctuation and symbols, Unicode's categories P and S, of the blocks that idioms, sayings and
// their users write them from: ASCII, Latin-1, General Punctuation, Currency Symbols, CJK Symbols
// and Punctuation, and the vertical, small, half-width and full-width forms. Letters, digits and
// marks of any script are none of them.
bool isPunctuation(char32_t c) {
  return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
         (c >= 0x7B && c <= 0x7E) || (c >= 0xA1 && c <= 0xA9) || c == 0xAB || c == 0xAC ||
         (c >= 0xAE && c <= 0xB1) || c == 0xB4 || (c >= 0xB6 && c <= 0xB8) || c == 0xBB ||
         c == 0xBF || c == 0xD7 || c == 0xF7 || (c >= 0x20A0 && c <= 0x20C0) ||
         (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) ||
         (c >= 0x3001 && c <= 0x3003) || (c >= 0x3008 && c <= 0x3020) || c == 0x3030 ||
         c == 0x303D || c == 0x30FB || (c >= 0xFE10 && c <= 0xFE19) ||
         (c >= 0xFE30 && c <= 0xFE6B) || (c >= 0xFF01 && c <= 0xFF0F) ||
         (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
         (c >= 0xFF5B && c <= 0xFF65) || (c >= 0xFFE0 && c <= 0xFFE6) ||
         (c >= 0xFFE8 && c <= 0xFFEE);
}

bool isOpen(char32_t c) { return c == U'x' || c == U'X'; }

// The characters of `text` but its white space, which a list of characters may hold between them.
std::u32string charactersOf(std::u32string_view text) {
  std::u32string characters;
  std::copy_if(text.begin(), text.end(), std::back_inserter(characters),
               [](char32_t c) { return !isWhiteSpace(c); });
  return characters;
}

// Whether `c` is a character at all. A value beyond Unicode, only reachable by callers that skip
// decoding, would otherwise equal kNoElement, stored for a missing fourth element; no entry holds
// one, so a query that asks one finds nothing.
bool isCharacter(char32_t c) { return c <= 0x10FFFF; }

// Every value a position can be asked for stands for itself; kNoElement, which is no character,
// stands for two that differ, so that nothing agrees.
void narrowCharacter(Position& at, char32_t character) {
  at.character = at.character && *at.character != character ? kNoElement : character;
}

void narrowSyllables(Position& at, SyllableRange range) {
  if (!at.syllables) {
    at.syllables = range;
    return;
  }
  at.syllables->first = std::max(at.syllables->first, range.first);
  at.syllables->last = std::min(at.syllables->last, range.last);
}

// What one token of a pinyin pattern asks of its position.
struct Token {
  std::optional<char32_t> character;
  std::optional<SyllableRange> syllables;
  std::uint8_t tones = kAnyTone;
};

std::optional<Token> readToken(std::u32string_view token) {
  Token read;
  if (token.size() == 1 && isOpen(token[0])) return read;
  if (token.size() > 1 && token.back() == U'*') {
    read.syllables = syllablesBeginningWith(token.substr(0, token.size() - 1));
    if (read.syllables) return read;
  }
  if (const std::optional<Syllable> syllable = parseSyllable(token)) {
    read.syllables = SyllableRange{syllable->number, syllable->number};
    read.tones = syllable->tones;
    return read;
  }
  if (token.size() == 1 && (isIdeograph(token[0]) || isPunctuation(token[0]))) {
    read.character = token[0];
    return read;
  }
  return std::nullopt;
}

void apply(Position& at, const Token& token) {
  if (token.character) narrowCharacter(at, *token.character);
  if (token.syllables) narrowSyllables(at, *token.syllables);
  at.tones &= token.tones;
}

// The tokens of `text` between runs of white space.
std::vector<std::u32string_view> tokensOf(std::u32string_view text) {
  std::vector<std::u32string_view> tokens;
  for (std::size_t start = 0; start < text.size();) {
    if (isWhiteSpace(text[start])) {
      ++start;
      continue;
    }
    std::size_t end = start;
    while (end < text.size() && !isWhiteSpace(text[end])) ++end;
    tokens.push_back(text.substr(start, end - start));
    start = end;
  }
  return tokens;
}

// Letters as the inventory writes them: lower case, ü (also v, u: or u with a combining diaeresis)
// as v; nothing for any other character.
std::optional<std::string> lettersOf(std::u32string_view written) {
  std::string letters;
  for (const char32_t c : written) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) {
      letters += static_cast<char>(c | 0x20);
    } else if (c == U'ü' || c == U'Ü') {
      letters += 'v';
    } else if ((c == 0x0308 || c == U':') && !letters.empty() && letters.back() == 'u') {
      letters.back() = 'v';
    } else {
      return std::nullopt;
    }
  }
  return letters;
}

// For each syllable number, 0xFF where `part` of the syllable (0 for the initial, 1 for the
// final) is written `written`, else 0: the readings that it shuts out of a position. Nothing
// when no syllable has it.
std::optional<std::vector<std::uint8_t>> syllablesWith(std::size_t part,
                                                       std::u32string_view written) {
  // The inventory split once, for every later look-up.
  static const std::vector<std::pair<std::string, std::string>> splits = [] {
    std::vector<std::pair<std::string, std::string>> all;
    for (const std::string_view syllable : detail::kSyllables)
      all.push_back(splitSyllable(syllable));
    return all;
  }();
  const std::optional<std::string> letters = lettersOf(written);
  if (!letters || letters->empty()) return std::nullopt;
  std::vector<std::uint8_t> shut(detail::kSyllableCount + 1, 0);
  bool any = false;
  for (std::size_t n = 0; n < detail::kSyllableCount; ++n) {
    if ((part == 0 ? splits[n].first : splits[n].second) != *letters) continue;
    shut[n + 1] = 0xFF;
    any = true;
  }
  if (!any) return std::nullopt;
  return shut;
}

void shutOut(Position& at, const std::vector<std::uint8_t>& tones) {
  if (at.unread.empty()) at.unread.assign(detail::kSyllableCount + 1, 0);
  for (std::size_t n = 0; n < tones.size(); ++n) at.unread[n] |= tones[n];
}

std::optional<char32_t> lastIdeograph(std::u32string_view text) {
  const auto last = std::find_if(text.rbegin(), text.rend(), isIdeograph);
  if (last == text.rend()) return std::nullopt;
  return *last;
}

// The words of a reading, one for each element.
std::vector<std::u32string> wordsOf(std::string_view reading) {
  std::vector<std::u32string> words(1);
  for (const char32_t c : utf8::utf8to32(reading)) {
    if (c == U' ') {
      words.emplace_back();
    } else {
      words.back().push_back(c);
    }
  }
  return words;
}

// The syllable that the table reads `c` most often, the first of equals in table order; 0 for
// none. Positions 1 to 4 are read from the packed syllables, the rest of the longer sayings from
// their readings' text.
std::uint16_t mostRead(char32_t c) {
  std::vector<unsigned> counts(detail::kSyllableCount + 1, 0);
  std::vector<std::size_t> firsts(detail::kSyllableCount + 1, readings.size());
  const auto count = [&](std::uint32_t number, std::size_t i) {
    ++counts[number];
    firsts[number] = std::min(firsts[number], i);
  };
  for (std::size_t i = 0; i < readings.size(); ++i) {
    for (std::size_t p = 0; p < 4; ++p) {
      const std::uint32_t number = readings[i].syllables()[p] >> 8;
      if (readings[i].head()[p] == c && number != 0) count(number, i);
    }
  }
  const std::string encoded = utf8::utf32to8(std::u32string(1, c));
  for (const std::uint16_t i : readings.longer()) {
    // Most sayings do not hold the character; their text is searched before it is decoded.
    if (readings[i].text().find(encoded) == std::string_view::npos) continue;
    const std::u32string elements = utf8::utf8to32(readings[i].text());
    const std::vector<std::u32string> words = wordsOf(readings[i].reading());
    for (std::size_t p = 4; p < elements.size(); ++p) {
      if (elements[p] != c) continue;
      if (const std::optional<Syllable> syllable = parseSyllable(words.at(p)))
        count(syllable->number, i);
    }
  }
  std::uint16_t most = 0;
  for (std::uint16_t n = 1; n <= detail::kSyllableCount; ++n) {
    if (counts[n] > counts[most] ||
        (counts[n] != 0 && counts[n] == counts[most] && firsts[n] < firsts[most]))
      most = n;
  }
  return most;
}

// The syllable that the entry of `text` reads at its last ideograph, if the table holds it.
std::optional<std::uint16_t> readAtTheEnd(std::u32string_view text) {
  const std::string encoded = utf8::utf32to8(std::u32string(text));
  for (std::size_t i = 0; i < readings.size(); ++i) {
    if (readings[i].length() != text.size() || readings[i].head()[0] != text.front() ||
        readings[i].text() != encoded)
      continue;
    const std::vector<std::u32string> words = wordsOf(readings[i].reading());
    const auto last = std::find_if(text.rbegin(), text.rend(), isIdeograph);
    const std::size_t at = static_cast<std::size_t>(text.rend() - last) - 1;
    const std::optional<Syllable> syllable = parseSyllable(words.at(at));
    return syllable ? syllable->number : 0;
  }
  return std::nullopt;
}

std::optional<Problem> readContinued(Query& query, std::u32string_view text, bool bySound) {
  const std::optional<char32_t> last = lastIdeograph(text);
  if (!last) return Problem{Problem::Kind::kNoIdeograph, std::u32string(text), 0};
  std::uint16_t syllable = 0;
  if (bySound) syllable = readAtTheEnd(text).value_or(0);
  if (bySound && syllable == 0) syllable = mostRead(*last);
  query.continues.push_back({*last, syllable});
  return std::nullopt;
}

}  // namespace

bool Query::asksNothing() const {
  return !shape && contains.empty() && without.empty() && continues.empty() &&
         std::all_of(positions.begin(), positions.end(), [](const Position& at) {
           return !at.character && !at.syllables && at.tones == kAnyTone &&
                  at.notCharacters.empty() && at.unread.empty();
         });
}

// The ASCII white space, the no-break spaces, the spaces of typesetting and the ideographic space.
bool isWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == U' ' || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

std::optional<Problem> readCharacters(Query& query, std::u32string_view x) {
  if (x.empty()) return Problem{Problem::Kind::kEmpty, {}, 0};
  if (x.size() != 4) return Problem{Problem::Kind::kWrongLength, {}, x.size()};
  // sto1, the known positions, kept as a bit set: bit p for position p + 1.
  unsigned sto1 = 0;
  for (std::size_t p = 0; p < 4; ++p) sto1 |= unsigned{!isOpen(x[p])} << p;
  for (std::size_t p = 0; p < 4; ++p) {
    if ((sto1 >> p & 1) != 0) narrowCharacter(query.positions[p], x[p]);
  }
  return std::nullopt;
}

std::optional<Problem> readPinyin(Query& query, std::u32string_view text) {
  std::vector<Token> tokens;
  std::optional<Problem> bad;
  for (std::size_t start = 0; start < text.size();) {
    if (isWhiteSpace(text[start])) {
      ++start;
      continue;
    }
    std::size_t end = start;
    while (end < text.size() && !isWhiteSpace(text[end])) ++end;
    const std::u32string_view token = text.substr(start, end - start);
    start = end;
    const std::optional<Token> read = readToken(token);
    if (!read && !bad) bad = Problem{Problem::Kind::kBadToken, std::u32string(token), 0};
    tokens.push_back(read.value_or(Token{}));
  }
  if (tokens.empty()) return Problem{Problem::Kind::kEmpty, {}, 0};
  if (bad) return bad;
  if (tokens.size() != 4) return Problem{Problem::Kind::kWrongPositionCount, {}, tokens.size()};
  for (std::size_t p = 0; p < 4; ++p) apply(query.positions[p], tokens[p]);
  return std::nullopt;
}

std::optional<Problem> readPinyinAt(Query& query, std::size_t position, std::u32string_view token) {
  const std::optional<Token> read = readToken(token);
  if (!read) return Problem{Problem::Kind::kBadToken, std::u32string(token), 0};
  apply(query.positions.at(position), *read);
  return std::nullopt;
}

std::optional<Problem> readShape(Query& query, std::u32string_view text) {
  const Problem bad{Problem::Kind::kBadShape, std::u32string(text), text.size()};
  if (text.size() != 4) return bad;
  Shape shape{};
  for (std::size_t p = 0; p < 4; ++p) {
    const char32_t c = text[p];
    if (c >= U'A' && c <= U'D') {
      shape[p] = static_cast<std::uint8_t>(c - U'A');
    } else if (c >= U'a' && c <= U'd') {
      shape[p] = static_cast<std::uint8_t>(c - U'a');
    } else {
      return bad;
    }
  }
  query.shape = shape;
  return std::nullopt;
}

std::optional<Problem> readContains(Query& query, std::u32string_view text) {
  const std::u32string characters = charactersOf(text);
  if (characters.empty()) return Problem{Problem::Kind::kNoCharacter, std::u32string(text), 0};
  query.contains += characters;
  return std::nullopt;
}

std::optional<Problem> readInitials(Query& query, std::u32string_view text) {
  std::array<std::optional<SyllableRange>, 4> ranges{};
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'.') continue;
    const std::optional<SyllableRange> range = syllablesBeginningWith(text.substr(i, 1));
    if (!range) return Problem{Problem::Kind::kBadInitial, std::u32string(1, text[i]), 0};
    if (i < 4) ranges[i] = range;
  }
  if (text.size() != 4) return Problem{Problem::Kind::kWrongInitialCount, {}, text.size()};
  for (std::size_t p = 0; p < 4; ++p) {
    if (ranges[p]) narrowSyllables(query.positions[p], *ranges[p]);
  }
  return std::nullopt;
}

std::optional<Problem> readTones(Query& query, std::u32string_view text) {
  std::array<std::uint8_t, 4> tones{};
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    std::uint8_t read = 0;
    if (isOpen(c)) {
      read = kAnyTone;
    } else if (c == U'平') {
      read = 1u << 1 | 1u << 2;
    } else if (c == U'仄') {
      read = 1u << 3 | 1u << 4;
    } else if (c == U'0') {
      read = 1u << kNeutralTone;
    } else if (c >= U'1' && c <= U'5') {
      read = static_cast<std::uint8_t>(1u << (c - U'0'));
    } else {
      return Problem{Problem::Kind::kBadTone, std::u32string(1, c), 0};
    }
    if (i < 4) tones[i] = read;
  }
  if (text.size() != 4) return Problem{Problem::Kind::kWrongToneCount, {}, text.size()};
  for (std::size_t p = 0; p < 4; ++p) query.positions[p].tones &= tones[p];
  return std::nullopt;
}

std::optional<Problem> readFinals(Query& query, std::u32string_view text) {
  const std::vector<std::u32string_view> tokens = tokensOf(text);
  std::array<std::vector<std::uint8_t>, 4> shut;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].size() == 1 && isOpen(tokens[i][0])) continue;
    std::optional<std::vector<std::uint8_t>> others = syllablesWith(1, tokens[i]);
    if (!others) return Problem{Problem::Kind::kBadFinal, std::u32string(tokens[i]), 0};
    // Every other final is shut out, and punctuation, which has none.
    for (std::uint8_t& tones : *others) tones = tones == 0 ? 0xFF : 0;
    if (i < 4) shut[i] = *others;
  }
  if (tokens.size() != 4) return Problem{Problem::Kind::kWrongFinalCount, {}, tokens.size()};
  for (std::size_t p = 0; p < 4; ++p) {
    if (!shut[p].empty()) shutOut(query.positions[p], shut[p]);
  }
  return std::nullopt;
}

std::optional<Problem> readWithout(Query& query, std::u32string_view text) {
  const std::u32string characters = charactersOf(text);
  if (characters.empty()) return Problem{Problem::Kind::kNoCharacter, std::u32string(text), 0};
  query.without += characters;
  return std::nullopt;
}

std::optional<Problem> readExclusions(Query& query, std::u32string_view text) {
  const std::vector<std::u32string_view> tokens = tokensOf(text);
  // For each position, the characters and the readings that it shuts out.
  std::array<std::u32string, 4> characters;
  std::array<std::vector<std::uint8_t>, 4> shut;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::u32string_view token = tokens[i];
    if (token.size() == 1 && isOpen(token[0])) continue;
    for (std::size_t start = 0; start <= token.size();) {
      std::size_t end = token.find(U',', start);
      if (end == std::u32string_view::npos) end = token.size();
      const std::u32string_view item = token.substr(start, end - start);
      start = end + 1;
      const Problem bad{Problem::Kind::kBadExclusion, std::u32string(item), 0};
      std::vector<std::uint8_t> tones;
      if (item.size() == 1 && (isIdeograph(item[0]) || isPunctuation(item[0]))) {
        if (i < 4) characters[i] += item[0];
        continue;
      }
      const bool final = item.size() > 1 && item.front() == U'-';
      const bool initial = !final && item.size() > 1 && item.back() == U'-';
      if (final || initial) {
        const std::optional<std::vector<std::uint8_t>> part =
            final ? syllablesWith(1, item.substr(1))
                  : syllablesWith(0, item.substr(0, item.size() - 1));
        if (!part) return bad;
        tones = *part;
      } else if (const std::optional<Syllable> syllable = parseSyllable(item)) {
        tones.assign(detail::kSyllableCount + 1, 0);
        tones[syllable->number] = syllable->tones;
      } else {
        return bad;
      }
      if (i < 4) {
        if (shut[i].empty()) shut[i].assign(detail::kSyllableCount + 1, 0);
        for (std::size_t n = 0; n < tones.size(); ++n) shut[i][n] |= tones[n];
      }
    }
  }
  if (tokens.size() != 4) return Problem{Problem::Kind::kWrongExclusionCount, {}, tokens.size()};
  for (std::size_t p = 0; p < 4; ++p) {
    query.positions[p].notCharacters += characters[p];
    if (!shut[p].empty()) shutOut(query.positions[p], shut[p]);
  }
  return std::nullopt;
}

std::optional<Problem> readAfter(Query& query, std::u32string_view text) {
  return readContinued(query, text, false);
}

std::optional<Problem> readAfterSound(Query& query, std::u32string_view text) {
  return readContinued(query, text, true);
}

Found find(const Query& query) { return find(query, readings); }

namespace detail {

// The number of the final whose syllables `unread` leaves alone, in any tone, where it shuts out
// every other reading and punctuation: the readings that a final asks.
std::optional<std::uint8_t> onlyFinal(const std::vector<std::uint8_t>& unread) {
  static const std::vector<std::uint8_t> finals = finalNumbers(kSyllables);
  const auto open = std::find(unread.begin(), unread.end(), 0);
  if (open == unread.end() || open == unread.begin()) return std::nullopt;
  const std::uint8_t final = finals[static_cast<std::size_t>(open - unread.begin())];
  for (std::size_t n = 0; n < unread.size(); ++n) {
    if (unread[n] != (n != 0 && finals[n] == final ? 0 : 0xFF)) return std::nullopt;
  }
  return final;
}

std::optional<EntryTest> testOf(const Query& query) {
  EntryTest test;
  for (std::size_t p = 0; p < 4; ++p) {
    const Position& at = query.positions[p];
    if (at.character) {
      if (!isCharacter(*at.character)) return std::nullopt;
      if (test.characterCount++ == 0) test.sievedPosition = p;
      test.characters[p] = *at.character;
      test.characterMasks[p] = 0xFFFFFFFF;
    }
    if (at.syllables || at.tones != kAnyTone) {
      // Syllables are those of the inventory, numbered from 1: a position asked only a tone
      // must still read a syllable.
      SyllableRange range =
          at.syllables.value_or(SyllableRange{1, static_cast<std::uint16_t>(kSyllableCount)});
      range.first = std::max<std::uint16_t>(range.first, 1);
      range.last = std::min(range.last, static_cast<std::uint16_t>(kSyllableCount));
      if (range.first > range.last || at.tones == 0) return std::nullopt;
      const std::size_t s = test.syllableCount++;
      test.syllableAt[s] = p;
      test.firsts[s] = range.first;
      test.spans[s] = std::uint32_t{range.last} - range.first;
      test.tones[s] = at.tones;
      test.onlyTones = test.onlyTones && !at.syllables;
    }
  }
  if (query.shape) test.shape = sameBits(*query.shape);
  std::map<char32_t, unsigned> counts;
  for (const char32_t c : query.contains) {
    if (!isCharacter(c)) return std::nullopt;
    ++counts[c];
  }
  for (const auto& [c, count] : counts)
    test.contained.push_back({c, utf8::utf32to8(std::u32string(1, c)), count});
  for (const char32_t c : query.without) {
    // A value that is no character stands in no entry.
    if (c <= 0x10FFFF) test.absent.push_back({c, utf8::utf32to8(std::u32string(1, c)), 0});
  }
  for (std::size_t p = 0; p < 4; ++p) {
    const Position& at = query.positions[p];
    for (const char32_t c : at.notCharacters) {
      if (c <= 0x10FFFF) test.notCharacters.emplace_back(p, c);
    }
    if (const std::optional<std::uint8_t> final = onlyFinal(at.unread)) {
      test.finals |= std::uint32_t{*final} << 8 * p;
      test.finalMask |= 0xFFu << 8 * p;
    } else if (!at.unread.empty()) {
      test.unread.emplace_back(p, at.unread);
    }
  }
  for (const Continuation& c : query.continues)
    test.continues.emplace_back(c.character, c.syllable);
  return test;
}

}  // namespace detail

}  // namespace veltrane

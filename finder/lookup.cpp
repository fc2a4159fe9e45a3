#include "lookup.h"

#include <QCoreApplication>
#include <QVector>
#include <algorithm>
#include <optional>
#include <string>

#include "conditions.h"
#include "idiom_table.h"
#include "pinyin_search.h"
#include "search.h"

namespace veltrane {

namespace {

// The context of the messages in the translations.
struct Lookup {
  Q_DECLARE_TR_FUNCTIONS(Lookup)
};

std::u32string codePoints(const QString& text) {
  // toUcs4 turns a lone surrogate into U+FFFD, so it stays one character.
  const QVector<uint> ucs4 = text.toUcs4();
  return std::u32string(ucs4.begin(), ucs4.end());
}

// A piece of the user's text inside a message, cut when long: a pasted page stays readable.
QString quoted(std::u32string_view text) {
  constexpr std::size_t kShown = 12;
  const std::u32string_view shown = text.substr(0, kShown);
  QString quote = QString::fromUcs4(shown.data(), static_cast<int>(shown.size()));
  if (text.size() > kShown) quote += QStringLiteral("…");
  return Lookup::tr("“%1”").arg(quote);
}

std::u32string withoutSpaces(std::u32string text) {
  text.erase(std::remove_if(text.begin(), text.end(), isWhiteSpace), text.end());
  return text;
}

// What one field adds to the query; false when the field cannot be read, with its message set.
bool readPattern(const std::u32string& x, PinyinPattern& characters, QString& message) {
  if (x.size() > 4) {
    message = Lookup::tr("最多四个字，这里有 %1 个").arg(x.size());
    return false;
  }
  for (std::size_t p = 0; p < x.size(); ++p) {
    if (x[p] != U'x' && x[p] != U'X') characters[p] = {PinyinPosition::Kind::kCharacter, x[p], 0};
  }
  return true;
}

bool readPinyin(const std::u32string& text, Query& query, QString& message) {
  PinyinParse parse = parsePinyinPattern(text);
  if (parse.outcome == PinyinParse::Outcome::kWrongCount && parse.positions < 4) {
    std::u32string padded = text;
    for (std::size_t p = parse.positions; p < 4; ++p) padded += U" x";
    parse = parsePinyinPattern(padded);
  }
  switch (parse.outcome) {
    case PinyinParse::Outcome::kBadToken:
      message = Lookup::tr("%1不是拼音音节、音节开头加 *、汉字、标点或 x").arg(quoted(parse.token));
      return false;
    case PinyinParse::Outcome::kWrongCount:
      message = Lookup::tr("最多四个位置，这里有 %1 个").arg(parse.positions);
      return false;
    case PinyinParse::Outcome::kEmpty:
    case PinyinParse::Outcome::kAllOpen:
      return true;
    case PinyinParse::Outcome::kPattern:
      break;
  }
  query.positions = parse.pattern;
  for (std::size_t p = 0; p < 4; ++p) {
    if (parse.ranges[p]) narrow(query.ranges[p], *parse.ranges[p]);
  }
  return true;
}

bool readShape(const std::u32string& text, Query& query, QString& message) {
  query.shape = parseShape(text);
  if (query.shape) return true;
  message = Lookup::tr("%1不是四个 A 到 D 的字母").arg(quoted(text));
  return false;
}

bool readInitials(std::u32string text, Query& query, QString& message) {
  if (text.size() > 4) {
    message = Lookup::tr("最多四个声母，这里有 %1 个").arg(text.size());
    return false;
  }
  text.resize(4, U'.');
  const InitialsParse parse = parseInitials(text);
  if (parse.outcome != InitialsParse::Outcome::kInitials) {
    message = Lookup::tr("%1不是任何拼音音节的首字母").arg(quoted(std::u32string(1, parse.letter)));
    return false;
  }
  for (std::size_t p = 0; p < 4; ++p) {
    if (parse.ranges[p]) narrow(query.ranges[p], *parse.ranges[p]);
  }
  return true;
}

bool asksAnything(const Query& query) {
  const auto known = [](const PinyinPosition& p) { return p.kind != PinyinPosition::Kind::kOpen; };
  const auto given = [](const auto& range) { return range.has_value(); };
  return std::any_of(query.positions.begin(), query.positions.end(), known) ||
         std::any_of(query.ranges.begin(), query.ranges.end(), given) || query.shape ||
         !query.contains.empty();
}

}  // namespace

bool FieldMessages::any() const {
  return !pattern.isEmpty() || !pinyin.isEmpty() || !shape.isEmpty() || !contains.isEmpty() ||
         !initials.isEmpty();
}

Answer lookUp(const Fields& fields) {
  Answer answer;
  FieldMessages& messages = answer.messages;
  Query query;
  PinyinPattern characters{};
  bool read = readPattern(codePoints(fields.pattern), characters, messages.pattern);
  const std::u32string pinyin = codePoints(fields.pinyin);
  read = readPinyin(pinyin, query, messages.pinyin) && read;
  const std::u32string shape = withoutSpaces(codePoints(fields.shape));
  if (!shape.empty()) read = readShape(shape, query, messages.shape) && read;
  query.contains = withoutSpaces(codePoints(fields.contains));
  const std::u32string initials = withoutSpaces(codePoints(fields.initials));
  if (!initials.empty()) read = readInitials(initials, query, messages.initials) && read;
  if (!read) return answer;

  // A position that the pinyin and the pattern both give keeps the pinyin's in the query, so
  // that its tone counts; the pattern's character there is asked of what the query finds.
  std::array<char32_t, 4> alsoAt{};
  for (std::size_t p = 0; p < 4; ++p) {
    if (characters[p].kind == PinyinPosition::Kind::kOpen) continue;
    if (query.positions[p].kind == PinyinPosition::Kind::kOpen)
      query.positions[p] = characters[p];
    else
      alsoAt[p] = characters[p].character;
  }
  answer.asked = asksAnything(query);
  if (!answer.asked) {
    answer.indices.resize(buffer.size());
    for (std::size_t i = 0; i < answer.indices.size(); ++i)
      answer.indices[i] = static_cast<std::uint16_t>(i);
    return answer;
  }
  answer.indices = findWhere(query).indices;
  const auto disagrees = [&](std::uint16_t index) {
    const char32_t(&head)[4] = buffer[index].head();
    for (std::size_t p = 0; p < 4; ++p) {
      if (alsoAt[p] != 0 && head[p] != alsoAt[p]) return true;
    }
    return false;
  };
  answer.indices.erase(std::remove_if(answer.indices.begin(), answer.indices.end(), disagrees),
                       answer.indices.end());
  return answer;
}

std::vector<ShapeExample> shapesInTable() {
  // The shapes in their first form, letters taken in order (ABAC, not BABC): the 15 ways to
  // split four positions into groups.
  std::vector<ShapeExample> shapes;
  std::u32string letters = U"AAAA";
  for (;;) {
    Query query;
    query.shape = parseShape(letters);
    const Found found = findWhere(query);
    if (!found.indices.empty())
      shapes.push_back({QString::fromUcs4(letters.data(), 4), found.indices.front()});
    // The next first form: raise the last letter that can be, at most one above every letter
    // before it, and set those after it to A.
    std::size_t p = 3;
    for (; p > 0; --p) {
      const char32_t highest = *std::max_element(letters.begin(), letters.begin() + p);
      if (letters[p] <= highest && letters[p] < U'D') break;
    }
    if (p == 0) return shapes;
    ++letters[p];
    std::fill(letters.begin() + p + 1, letters.end(), U'A');
  }
}

}  // namespace veltrane

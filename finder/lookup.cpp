/*
 * Turns the texts of the finder's fields into one Query and answers it from the table. lookUp
 * converts each text to code points, drops white space from those where it separates nothing, and
 * passes the result to a reader. The readers share the Query: each adds its conditions to it or
 * returns false to refuse the text. After a refusal the Query may be partly filled, so lookUp
 * returns before searching with it.
 */
#include "lookup.h"

#include <QCoreApplication>
#include <QVector>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "idiom_table.h"
#include "query.h"

namespace veltrane {

namespace {

// The context of the messages in the translations.
struct Lookup {
  // The macro gives the struct a static tr() whose context is the string "Lookup", so renaming the
  // struct would detach the messages from their translations.
  Q_DECLARE_TR_FUNCTIONS(Lookup)
};

// The size is passed along because a string_view need not end in a NUL.
QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// The readers count and index whole characters, and one outside the BMP takes two QChars but a
// single element here.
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
  // Exactly 12 characters are shown whole; 13 or more become the first 12 and the ellipsis.
  if (text.size() > kShown) quote += QStringLiteral("…");
  return Lookup::tr("“%1”").arg(quote);
}

std::u32string withoutSpaces(std::u32string text) {
  text.erase(std::remove_if(text.begin(), text.end(), isWhiteSpace), text.end());
  return text;
}

// What one field adds to the query; false when the field cannot be read, with its message set.
bool readPattern(std::u32string x, Query& query, QString& message) {
  // The pattern comes with its spaces still in it, so a space counts as one of the four
  // characters.
  if (x.size() > 4) {
    message = Lookup::tr("最多四个字，这里有 %1 个").arg(x.size());
    return false;
  }
  if (x.empty()) return true;
  // Two characters such as 一心 become 一心xx, which leaves the last two positions open.
  x.resize(4, U'x');
  return !readCharacters(query, x);
}

bool readPinyinField(const std::u32string& text, Query& query, QString& message) {
  std::vector<std::u32string> tokens;
  for (auto at = text.begin(); at != text.end();) {
    at = std::find_if_not(at, text.end(), isWhiteSpace);
    const auto end = std::find_if(at, text.end(), isWhiteSpace);
    // White space at the end of the text leaves `at` and `end` both at the end, and no empty token
    // is added.
    if (at != end) tokens.emplace_back(at, end);
    at = end;
  }
  if (tokens.size() > 4) {
    message = Lookup::tr("最多四个位置，这里有 %1 个").arg(tokens.size());
    return false;
  }
  for (std::size_t p = 0; p < tokens.size(); ++p) {
    // The token's place in the list is its position. With two tokens only positions 0 and 1 are
    // read, and the other two keep the open state that a new Query gives them.
    if (const std::optional<Problem> problem = readPinyinAt(query, p, tokens[p])) {
      message =
          Lookup::tr("%1不是拼音音节、音节开头加 *、汉字、标点或 x").arg(quoted(problem->text));
      return false;
    }
  }
  return true;
}

bool readShapeField(const std::u32string& text, Query& query, QString& message) {
  if (text.empty() || !readShape(query, text)) return true;
  message = Lookup::tr("%1不是四个 A 到 D 的字母").arg(quoted(text));
  return false;
}

bool readInitialsField(std::u32string text, Query& query, QString& message) {
  if (text.size() > 4) {
    message = Lookup::tr("最多四个声母，这里有 %1 个").arg(text.size());
    return false;
  }
  if (text.empty()) return true;
  // The padding is "." and not x, because x is itself an initial: yf becomes "yf..".
  text.resize(4, U'.');
  if (const std::optional<Problem> problem = readInitials(query, text)) {
    message = Lookup::tr("%1不是任何拼音音节的首字母").arg(quoted(problem->text));
    return false;
  }
  return true;
}

bool readTonesField(std::u32string text, Query& query, QString& message) {
  if (text.size() > 4) {
    message = Lookup::tr("最多四个声调，这里有 %1 个").arg(text.size());
    return false;
  }
  if (text.empty()) return true;
  // Here x is free to mean open, since tones are digits or 平 and 仄: "14" becomes "14xx".
  text.resize(4, U'x');
  if (const std::optional<Problem> problem = readTones(query, text)) {
    message = Lookup::tr("%1不是声调：1 到 5、平、仄或 x").arg(quoted(problem->text));
    return false;
  }
  return true;
}

// The text's tokens between white space, up to four of them and then x for the rest; false, with
// the message, when there are more than four.
bool fourTokens(const std::u32string& text, std::u32string& four, QString& message) {
  std::size_t count = 0;
  for (auto at = text.begin(); at != text.end();) {
    at = std::find_if_not(at, text.end(), isWhiteSpace);
    const auto end = std::find_if(at, text.end(), isWhiteSpace);
    if (at != end) {
      // The space after each token keeps it apart from the next one and from the padding below.
      four.append(at, end).push_back(U' ');
      ++count;
    }
    at = end;
  }
  if (count > 4) {
    message = Lookup::tr("最多四个位置，这里有 %1 个").arg(count);
    return false;
  }
  // Two tokens gain two more x, and an empty text becomes "x x x x ", so the callers need no test
  // of their own for an empty field.
  for (; count < 4; ++count) four += U"x ";
  return true;
}

bool readFinalsField(const std::u32string& text, Query& query, QString& message) {
  std::u32string four;
  if (!fourTokens(text, four, message)) return false;
  if (const std::optional<Problem> problem = readFinals(query, four)) {
    message = Lookup::tr("%1不是韵母（ju 是 j + ü）").arg(quoted(problem->text));
    return false;
  }
  return true;
}

bool readExcludedField(const std::u32string& text, Query& query, QString& message) {
  std::u32string four;
  if (!fourTokens(text, four, message)) return false;
  if (const std::optional<Problem> problem = readExclusions(query, four)) {
    message = Lookup::tr("%1不是字、音节、声母加 -（如 sh-）或 - 加韵母（如 -un）")
                  .arg(quoted(problem->text));
    return false;
  }
  return true;
}

bool readAfterField(const std::u32string& text, Query& query, QString& message) {
  if (text.empty() || !readAfter(query, text)) return true;
  message = Lookup::tr("%1中没有可以接的汉字").arg(quoted(text));
  return false;
}

}  // namespace

bool FieldMessages::any() const {
  return !pattern.isEmpty() || !pinyin.isEmpty() || !shape.isEmpty() || !contains.isEmpty() ||
         !initials.isEmpty() || !tones.isEmpty() || !finals.isEmpty() || !excluded.isEmpty() ||
         !after.isEmpty();
}

Answer lookUp(const Fields& fields) {
  Answer answer;
  FieldMessages& messages = answer.messages;
  Query query;
  // Every field is read, so that each one that cannot be says so at once.
  bool read = readPattern(codePoints(fields.pattern), query, messages.pattern);
  // The reader stands left of && so that it runs even after an earlier field was refused; with
  // `read` first, the later fields would get no message.
  read = readPinyinField(codePoints(fields.pinyin), query, messages.pinyin) && read;
  read = readShapeField(withoutSpaces(codePoints(fields.shape)), query, messages.shape) && read;
  const std::u32string contains = withoutSpaces(codePoints(fields.contains));
  // Contained characters have no way to be refused here, so this step leaves `read` as it is; the
  // same goes for `without` below.
  if (!contains.empty()) readContains(query, contains);
  read = readInitialsField(withoutSpaces(codePoints(fields.initials)), query, messages.initials) &&
         read;
  read = readTonesField(withoutSpaces(codePoints(fields.tones)), query, messages.tones) && read;
  read = readFinalsField(codePoints(fields.finals), query, messages.finals) && read;
  const std::u32string without = withoutSpaces(codePoints(fields.without));
  if (!without.empty()) readWithout(query, without);
  read = readExcludedField(codePoints(fields.excluded), query, messages.excluded) && read;
  read = readAfterField(withoutSpaces(codePoints(fields.after)), query, messages.after) && read;
  // This answer has `asked` false, just like that of empty fields, but holds no indices; the
  // messages tell the two apart.
  if (!read) return answer;

  answer.asked = !query.asksNothing();
  if (!answer.asked) {
    // Nothing was asked, so the list is simply 0, 1, 2 and so on in table order. The cast below
    // needs a table of at most 65,536 entries.
    answer.indices.resize(buffer.size());
    for (std::size_t i = 0; i < answer.indices.size(); ++i)
      answer.indices[i] = static_cast<std::uint16_t>(i);
    return answer;
  }
  answer.indices = find(query).indices;
  return answer;
}

std::vector<ShapeChoice> shapesInTable() {
  std::vector<ShapeChoice> shapes;
  for (const ShapeExample& shape : kShapes)
    shapes.push_back({fromUtf8(shape.shape), fromUtf8(shape.idiom)});
  return shapes;
}

}  // namespace veltrane

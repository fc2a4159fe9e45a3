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
  Q_DECLARE_TR_FUNCTIONS(Lookup)
};

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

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
bool readPattern(std::u32string x, Query& query, QString& message) {
  if (x.size() > 4) {
    message = Lookup::tr("最多四个字，这里有 %1 个").arg(x.size());
    return false;
  }
  if (x.empty()) return true;
  x.resize(4, U'x');
  return !readCharacters(query, x);
}

bool readPinyinField(const std::u32string& text, Query& query, QString& message) {
  std::vector<std::u32string> tokens;
  for (auto at = text.begin(); at != text.end();) {
    at = std::find_if_not(at, text.end(), isWhiteSpace);
    const auto end = std::find_if(at, text.end(), isWhiteSpace);
    if (at != end) tokens.emplace_back(at, end);
    at = end;
  }
  if (tokens.size() > 4) {
    message = Lookup::tr("最多四个位置，这里有 %1 个").arg(tokens.size());
    return false;
  }
  for (std::size_t p = 0; p < tokens.size(); ++p) {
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
  text.resize(4, U'.');
  if (const std::optional<Problem> problem = readInitials(query, text)) {
    message = Lookup::tr("%1不是任何拼音音节的首字母").arg(quoted(problem->text));
    return false;
  }
  return true;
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
  // Every field is read, so that each one that cannot be says so at once.
  bool read = readPattern(codePoints(fields.pattern), query, messages.pattern);
  read = readPinyinField(codePoints(fields.pinyin), query, messages.pinyin) && read;
  read = readShapeField(withoutSpaces(codePoints(fields.shape)), query, messages.shape) && read;
  const std::u32string contains = withoutSpaces(codePoints(fields.contains));
  if (!contains.empty()) readContains(query, contains);
  read = readInitialsField(withoutSpaces(codePoints(fields.initials)), query, messages.initials) &&
         read;
  if (!read) return answer;

  answer.asked = !query.asksNothing();
  if (!answer.asked) {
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

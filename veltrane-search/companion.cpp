/*
 * Answers one look-up in stages, each of which can end the run with a status of its own. The
 * command line becomes a request, combinations that do not go together are refused, then the
 * conditions and after them the pattern are read into one query. A query filled without a problem
 * goes to find, whose result answer writes. Arguments stay in the locale's bytes until they are
 * decoded here, just before they are read.
 */
#include "companion.h"

#include <optional>
#include <string_view>

#include "answer.h"
#include "i18n.h"
#include "options.h"
#include "query.h"
#include "search.h"
#include "shown.h"
#include "utf8.h"

namespace veltrane {

int runCompanion(const std::vector<std::string>& args, const Charset& charset, std::ostream& out,
                 std::ostream& err) {
  Terminal terminal(charset, out, err);
  Request request;
  if (const std::optional<int> status = readCommandLine(args, terminal, request)) return *status;
  if (request.patterns.size() > 1)
    return terminal.usageError(
        request.pinyin ? _("give one pattern only (a pinyin pattern is one argument: quote it, as "
                           "in -p 'yi dao x x')")
                       : _("give one pattern only"));
  if (request.windowText && (request.pinyin || request.withReadings || !request.conditions.empty()))
    return terminal.usageError(
        fill(_("--window-text cannot go with %s, which the window does not have"),
             {notWithWindowText(request)}));
  if (request.windowText && request.patterns.empty())
    return terminal.usageError(
        _("--window-text needs a pattern of characters, as the window does"));
  if (request.patterns.empty() && request.conditions.empty())
    return terminal.usageError(
        fill(_("a pattern is needed, or a condition: %s"), {conditionList()}));

  Query query;
  // readCommandLine has sorted the conditions into its table's order, so of two bad values the one
  // reported is the first there: with -w and -s both wrong, that of -s.
  for (const Request::Condition& condition : request.conditions) {
    const std::optional<std::string> value = charset.decode(condition.value);
    if (!value)
      return terminal.usageError(
          fill(_("the value %s of %s is not valid %s"),
               {quoteBytes(condition.value), condition.written, charset.name()}));
    if (const std::optional<Problem> problem = condition.read(query, utf8::utf8to32(*value)))
      return terminal.error(problemText(*problem, *value, charset), 2);
  }
  Printing printing{request.windowText, request.withReadings, !request.patterns.empty()};
  if (printing.patternGiven) {
    const std::optional<std::string> pattern = charset.decode(request.patterns.front());
    if (!pattern)
      return terminal.usageError(fill(_("the pattern %s is not valid %s"),
                                      {quoteBytes(request.patterns.front()), charset.name()}));
    const std::u32string x = utf8::utf8to32(*pattern);
    const std::optional<Problem> problem =
        request.pinyin ? readPinyin(query, x) : readCharacters(query, x);
    // An empty pattern or one of the wrong length is also an outcome of the window's, so it goes
    // through answer, which with --window-text writes it to standard output; other problems go to
    // standard error.
    if (problem &&
        (problem->kind == Problem::Kind::kEmpty || problem->kind == Problem::Kind::kWrongLength))
      return answer(terminal, {outcomeOf(*problem), {}}, printing);
    if (problem) return terminal.error(problemText(*problem, *pattern, charset), 2);
  }
  return answer(terminal, find(query), printing);
}

}  // namespace veltrane

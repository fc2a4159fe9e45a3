#include "answer.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "i18n.h"
#include "idiom_table.h"
#include "reading_table.h"
#include "search.h"

namespace veltrane {

namespace {

constexpr std::string_view kProgram = "veltrane-search: ";
constexpr const char* kTryHelp = N_("Try 'veltrane-search --help'.");
constexpr const char* kAsksNothing =
    N_("nothing to look for: the conditions given leave every position open");

// As grep's: 0 when entries are listed, 1 when none agrees, 2 when the pattern is rejected.
int exitStatus(Outcome outcome) {
  switch (outcome) {
    case Outcome::kFound:
      return 0;
    case Outcome::kNoneFound:
      return 1;
    case Outcome::kEmpty:
    case Outcome::kWrongLength:
    case Outcome::kAllOpen:
      break;
  }
  return 2;
}

// The window's message for an outcome, in words that a character set without Chinese can carry:
// in English, or in a translation that the character set can carry too.
const char* asciiMessage(Outcome outcome) {
  switch (outcome) {
    case Outcome::kEmpty:
      return N_("the pattern is empty");
    case Outcome::kWrongLength:
      return N_("the pattern is not 4 characters long");
    case Outcome::kAllOpen:
      return N_("the pattern leaves all 4 positions open");
    case Outcome::kNoneFound:
      return N_("no idiom found");
    case Outcome::kFound:
      break;
  }
  return "";
}

// The idioms at `indices`, each on a line of its own, with a tab and its reading after it when
// `withReadings` is set.
std::string listing(const Indices& indices, bool withReadings) {
  std::string lines;
  for (const std::uint16_t index : indices) {
    lines += buffer[index].text();
    if (withReadings) lines.append("\t").append(readings[index].reading());
    lines += '\n';
  }
  return lines;
}

}  // namespace

int Terminal::output(std::string_view utf8, int status) {
  const std::optional<std::string> bytes = charset_.encode(utf8);
  if (!bytes) return unrepresentable();
  errno = 0;
  out_ << *bytes << std::flush;
  if (out_) return status;
  // The C library says why in the locale's character set.
  const int reason = errno;
  const std::optional<std::string> why =
      reason != 0 ? charset_.decode(std::strerror(reason)) : std::nullopt;
  return error(why ? fill(_("cannot write to standard output: %s"), {*why})
                   : std::string(_("cannot write to standard output")),
               2);
}

int Terminal::error(std::string_view message, int status, std::string_view ascii) {
  std::optional<std::string> bytes =
      charset_.encode(std::string(kProgram) + std::string(message) + "\n");
  if (!bytes && !ascii.empty())
    bytes = charset_.encode(std::string(kProgram) + _(std::string(ascii).c_str()) + "\n")
                .value_or(std::string(kProgram) + std::string(ascii) + "\n");
  if (!bytes) return unrepresentable();
  err_ << *bytes << std::flush;
  return status;
}

int Terminal::usageError(const std::string& problem) {
  return error(problem + "\n" + _(kTryHelp), 2);
}

// Every character set the companion can meet carries ASCII, so the English message always can;
// its translation, when the character set cannot carry it, gives way to it.
int Terminal::unrepresentable() {
  const char* english =
      N_("the answer holds a character that the locale's character set (%s) cannot represent");
  const std::optional<std::string> bytes =
      charset_.encode(std::string(kProgram) + fill(_(english), {charset_.name()}) + "\n");
  err_ << bytes.value_or(std::string(kProgram) + fill(english, {charset_.name()}) + "\n")
       << std::flush;
  return 2;
}

int answer(Terminal& terminal, const Found& found, const Printing& printing) {
  const int status = exitStatus(found.outcome);
  if (printing.windowText) return terminal.output(resultText(found, buffer), status);
  if (found.outcome == Outcome::kFound)
    return terminal.output(listing(found.indices, printing.withReadings), status);
  if (found.outcome == Outcome::kAllOpen && !printing.patternGiven)
    return terminal.error(_(kAsksNothing), status);
  return terminal.error(message(found.outcome), status, asciiMessage(found.outcome));
}

}  // namespace veltrane

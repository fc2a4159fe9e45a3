#include "answer.h"

#include <cstdint>
#include <optional>

#include "idiom_table.h"
#include "reading_table.h"
#include "search.h"

namespace veltrane {

namespace {

constexpr std::string_view kProgram = "veltrane-search: ";
constexpr std::string_view kTryHelp = "\nTry 'veltrane-search --help'.";
constexpr std::string_view kAsksNothing =
    "nothing to look for: the conditions given leave every position open";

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

// The window's message for an outcome, in English.
std::string_view asciiMessage(Outcome outcome) {
  switch (outcome) {
    case Outcome::kEmpty:
      return "the pattern is empty";
    case Outcome::kWrongLength:
      return "the pattern is not 4 characters long";
    case Outcome::kAllOpen:
      return "the pattern leaves all 4 positions open";
    case Outcome::kNoneFound:
      return "no idiom found";
    case Outcome::kFound:
      break;
  }
  return {};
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
  out_ << *bytes << std::flush;
  if (!out_) return error("cannot write to standard output", 2);
  return status;
}

int Terminal::error(std::string_view message, int status, std::string_view ascii) {
  std::optional<std::string> bytes =
      charset_.encode(std::string(kProgram) + std::string(message) + "\n");
  if (!bytes && !ascii.empty()) bytes = std::string(kProgram) + std::string(ascii) + "\n";
  if (!bytes) return unrepresentable();
  err_ << *bytes << std::flush;
  return status;
}

int Terminal::usageError(const std::string& problem) {
  return error(problem + std::string(kTryHelp), 2);
}

// Every character set the companion can meet carries ASCII, so this message always can.
int Terminal::unrepresentable() {
  err_ << kProgram << "the answer holds a character that the locale's character set ("
       << charset_.name() << ") cannot represent\n"
       << std::flush;
  return 2;
}

int answer(Terminal& terminal, const Found& found, const Printing& printing) {
  const int status = exitStatus(found.outcome);
  if (printing.windowText) return terminal.output(resultText(found, buffer), status);
  if (found.outcome == Outcome::kFound)
    return terminal.output(listing(found.indices, printing.withReadings), status);
  if (found.outcome == Outcome::kAllOpen && !printing.patternGiven)
    return terminal.error(kAsksNothing, status);
  return terminal.error(message(found.outcome), status, asciiMessage(found.outcome));
}

}  // namespace veltrane

// What the companion writes, where, and the status it exits with.
//
// `Terminal` holds the two standard streams and the character set between them and the
// companion's UTF-8: each text is encoded whole before any of it is written, so that the user
// never sees a partial answer. Exit statuses follow grep: 0 when entries are listed, 1 when none
// agrees, 2 for a rejected pattern or condition, a usage error, a text the character set cannot
// carry, and a write to standard output that fails. A message that cannot be written to standard
// error changes no status, since nothing is left to tell it by.
//
// `answer` writes what a look-up found: with --window-text the window's result text byte for byte
// on standard output; else the idioms found, one per line (with a tab and the reading after each
// when readings are asked), or the window's message on standard error as a
// "veltrane-search: MESSAGE" line. In a character set that cannot show the window's Chinese
// messages, they are written in English.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "charset.h"
#include "query.h"

namespace veltrane {

class Terminal {
 public:
  Terminal(const Charset& charset, std::ostream& out, std::ostream& err)
      : charset_(charset), out_(out), err_(err) {}

  const Charset& charset() const { return charset_; }

  // Writes `utf8` to standard output and returns `status`, or 2 when it could not be written.
  int output(std::string_view utf8, int status);

  // Writes "veltrane-search: MESSAGE" and a line feed to standard error and returns `status`.
  // `ascii`, if given, is the message in English for a character set that cannot carry `message`,
  // said in its translation when the character set can carry that.
  int error(std::string_view message, int status, std::string_view ascii = {});

  // A usage error: the message, and how to get the help; status 2.
  int usageError(const std::string& problem);

 private:
  int unrepresentable();

  const Charset& charset_;
  std::ostream& out_;
  std::ostream& err_;
};

// How the companion writes what it found.
struct Printing {
  bool windowText = false;    // the window's result text
  bool withReadings = false;  // each idiom's reading after it
  bool patternGiven = true;   // a query that asks nothing is the pattern's fault
};

int answer(Terminal& terminal, const Found& found, const Printing& printing);

}  // namespace veltrane

// The companion's command line: the table of its options, the help made from it, and the reading
// of the arguments.
//
// Each option is one row of the table (options.cpp): its letter, its long name, the name of its
// value if it takes one, what it does, and its help, one sentence that the help wraps. The usage
// line, the list under "Options:" in --help, the lists of conditions in the usage errors, and from
// --help the manual page's OPTIONS (packaging/man/page.cmake) and the bash completion
// (packaging/bash-completion.cmake) all come from the table. A condition is a row whose
// value is read into the query by one of the `read...` functions of query.h; adding one is a row
// here, its function there, and what its problems say in `problemText`.
//
// `readCommandLine` reads the arguments as getopt reads them: options first or among the
// patterns, short ones alone or together (-pr, -rs AABB, -sAABB), long ones with their value after
// = or as the next argument, and everything after -- a pattern. It answers at once with the help,
// the version or a usage error, and then gives the exit status.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answer.h"
#include "query.h"

namespace veltrane {

// A field of a query: reads its text into the query, or names its problem.
using ReadField = std::optional<Problem> (*)(Query&, std::u32string_view);

// What the command line asks for, its values as given, in the locale's character set.
struct Request {
  // A condition that was given, with its value.
  struct Condition {
    std::string_view name;  // the option's long name
    std::string written;    // the option as the command line wrote it: "-s", "--shape"
    ReadField read;
    std::string value;
  };

  std::vector<std::string> patterns;
  bool windowText = false;
  bool pinyin = false;
  bool withReadings = false;
  std::vector<Condition> conditions;  // in the order of the table
};

// Reads `args`, the arguments after the program name, into `request`; the exit status when it
// has answered already.
std::optional<int> readCommandLine(const std::vector<std::string>& args, Terminal& terminal,
                                   Request& request);

// The options that a usage error lists: the conditions (as "-s, -c or -i"), or those of `request`
// that cannot go with --window-text, as the command line wrote them.
std::string conditionList();
std::string notWithWindowText(const Request& request);

// What a problem of the field given as `shown` (UTF-8) says, after "veltrane-search: ", with the
// texts it quotes escaped for `charset`.
std::string problemText(const Problem& problem, const std::string& shown, const Charset& charset);

}  // namespace veltrane

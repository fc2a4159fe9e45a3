// The command-line companion: answers one look-up from the same core as the window.
//
// `runCompanion` takes the arguments after the program name and writes to the given streams, so it
// can be driven from tests. It reads the command line (options.h), reads the pattern and each
// condition into one `Query` (query.h), asks `find`, and writes the answer (answer.h): as grep
// does, standard output carries only the idioms found, one per line, and the window's messages go
// to standard error as "veltrane-search: MESSAGE" lines; with --window-text, standard output
// carries the window's result text byte for byte instead. With -p the pattern is read as pinyin;
// with -r each idiom's line also holds a tab and its reading. Both, and the conditions, are the
// companion's alone: with --window-text they are a usage error, since the window has none of
// them. Arguments are decoded and every output encoded by `charset`.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "charset.h"

namespace veltrane {

int runCompanion(const std::vector<std::string>& args, const Charset& charset, std::ostream& out,
                 std::ostream& err);

}  // namespace veltrane

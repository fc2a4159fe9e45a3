// The command-line companion: answers one pattern from the same search as the window.
//
// `runCompanion` takes the arguments after the program name and writes to the given streams, so it
// can be driven from tests. As grep does, standard output carries only the idioms found, one per
// line; the window's four messages go to standard error as "veltrane-search: MESSAGE" lines.
// With --window-text, standard output carries the window's result text byte for byte instead.
// With -p the pattern is read as pinyin (parsePinyinPattern) and answered by findByReading; with -r
// each idiom's line also holds a tab and its reading. Both are the companion's alone: with
// --window-text they are a usage error, since the window has neither.
// Arguments are decoded and every output encoded by `charset`, each text whole before any of it
// is written, so the user never sees a partial answer. Exit statuses follow grep: 0 when entries
// are listed, 1 for the not-found message, 2 for the input messages, usage errors, a text the
// character set cannot carry, and any write that fails.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "charset.h"

namespace veltrane {

int runCompanion(const std::vector<std::string>& args, const Charset& charset, std::ostream& out,
                 std::ostream& err);

}  // namespace veltrane

// The command-line companion: answers one pattern with the same result text as the window.
//
// `runCompanion` takes the arguments after the program name and writes to the given streams, so it
// can be driven from tests. Exit statuses follow grep: 0 when entries are listed, 1 for the
// not-found message, 2 for the input messages and for usage errors.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace veltrane {

int runCompanion(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace veltrane

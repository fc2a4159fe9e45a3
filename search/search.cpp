/*
 * Instantiates the table-generic search for `readings`.
 */
#include "search.h"

namespace veltrane {

// The second argument selects the template, so no recursion.
std::string search(std::u32string_view x) { return search(x, readings); }

}  // namespace veltrane

/*
 * Applies the search templates of search.h to the built-in table buffer.
 */
#include "search.h"

#include "idiom_table.h"

namespace veltrane {

Found find(std::u32string_view x) { return find(x, buffer); }

std::string search(std::u32string_view x) { return resultText(find(x), buffer); }

}  // namespace veltrane

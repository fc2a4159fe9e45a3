#include "search.h"

#include "idiom_table.h"

namespace veltrane {

std::string search(std::u32string_view x) { return search(x, buffer); }

}  // namespace veltrane

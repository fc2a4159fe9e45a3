#include "idiom_table.h"

#include "utf8/unchecked.h"

namespace veltrane {

std::optional<char32_t> Idiom::elementAt(std::size_t position) const noexcept {
  if (position == 0 || position > length()) return std::nullopt;
  if (position <= 4) return head()[position - 1];
  // Later elements are only kept as text; the table's text was validated when it was built in.
  const std::string_view encoded = text();
  auto it = encoded.begin();
  for (std::size_t skipped = 1; skipped < position; ++skipped) utf8::unchecked::next(it);
  return static_cast<char32_t>(utf8::unchecked::peek_next(it));
}

}  // namespace veltrane

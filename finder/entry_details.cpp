/*
 * Fetches the details of one entry from the core and hands them on as Qt strings and index lists.
 */
#include "entry_details.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "details.h"
#include "reading_table.h"

namespace veltrane {

namespace {

// A string_view need not end in a zero byte, so its length is passed along.
QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

QString readingOf(std::uint16_t index) { return fromUtf8(readings[index].reading()); }

QString glossOf(std::uint16_t index) { return fromUtf8(gloss(index)); }

EntryList spellingsOf(std::uint16_t index) { return variantsOf(index); }

EntryList continuationsOf(std::uint16_t index, bool bySound) {
  const Indices byCharacter = continuations(index, false);
  if (!bySound) return byCharacter;
  const Indices alike = continuations(index, true);
  // Both lists are in table order, so the difference keeps it.
  EntryList others;
  // With 1, 4, 9 by sound and 4 by character, 1 and 9 remain.
  std::set_difference(alike.begin(), alike.end(), byCharacter.begin(), byCharacter.end(),
                      std::back_inserter(others));
  return others;
}

}  // namespace veltrane

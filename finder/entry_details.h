// What the finder shows of one chosen entry, by its index in the built-in table: its reading, its
// English gloss, the entries that spell it with other characters and the entries that continue it
// in 成语接龙. Lists are indices in table order.
//
// The reading is the readings table's. The gloss and the spellings come from the core once it
// has them; until then there are none. A continuation begins with the entry's last character,
// or, by sound, with another character that has the reading of that last one, tone included; an
// entry does not continue itself.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace veltrane {

using EntryList = std::vector<std::uint16_t>;

QString readingOf(std::uint16_t index);
// Empty where there is none.
QString glossOf(std::uint16_t index);
EntryList spellingsOf(std::uint16_t index);
EntryList continuationsOf(std::uint16_t index, bool bySound);

}  // namespace veltrane

// What the finder shows of one chosen entry, by its index in the built-in table: its reading, its
// English gloss, the entries that spell it with other characters and the entries that continue it
// in 成语接龙. Lists are indices in table order.
//
// The reading is the readings table's, the rest the core's details (details.h). The continuations
// by character begin with the entry's last character; those by sound begin with another
// character that reads the same syllable, in any tone.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace veltrane {

using EntryList = std::vector<std::uint16_t>;

QString readingOf(std::uint16_t index);
// From CC-CEDICT; empty where it lacks the entry.
QString glossOf(std::uint16_t index);
EntryList spellingsOf(std::uint16_t index);
EntryList continuationsOf(std::uint16_t index, bool bySound);

}  // namespace veltrane

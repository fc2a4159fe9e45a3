// What the finder shows of one entry of the built-in table `buffer`, besides its reading: its
// English gloss, the entries that spell it otherwise and those that continue it in 成语接龙.
//
// `gloss` is the entry's gloss from CC-CEDICT (data/glosses.txt), UTF-8, empty where the
// dictionary lacks the entry. `variantsOf` gives the entries that are the same idiom spelt with
// one or two other characters (data/spellings.txt: of the same length, differing in one or two
// elements, which read the same syllable, tones aside, with the elements they share read alike),
// in table order; a text that the table holds twice stands there twice.
//
// `continuations` gives the entries that continue a text in 成语接龙, in table order: those whose
// first element is the text's last ideograph (whatever else follows it), and, `bySound`,
// also those whose first ideograph reads that ideograph's syllable, in any tone. The syllable is
// the one the entry reads there; for a text, the one its entry reads if the table holds the text,
// else the one the table reads the ideograph most often. An entry that begins with its own last
// ideograph continues itself. A text without an ideograph, or with one that no entry begins with
// or reads, has none. Each call keeps no state and scans the table once; for a text by sound, first
// once more to find the text.
//
// An index at or above the table's size has no gloss, no variant spelling and no continuation.
#pragma once

#include <cstddef>
#include <string_view>

#include "scan.h"

namespace veltrane {

std::string_view gloss(std::size_t index);

Indices variantsOf(std::size_t index);

Indices continuations(std::size_t index, bool bySound);
Indices continuations(std::u32string_view text, bool bySound);

}  // namespace veltrane

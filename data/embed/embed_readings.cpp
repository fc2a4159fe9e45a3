// Build step: turns the syllable inventory (data/syllables.txt: the Mandarin syllables, sorted,
// one per line, ü written v) and the readings list (data/readings.txt: for each entry of the
// idiom list, in the same order, its elements separated by single spaces, each ideograph as its
// pinyin syllable with its tone mark, none for the neutral tone, and each punctuation mark as
// itself) into C++ constants.
//
//   embed_readings IDIOMS_TXT READINGS_TXT SYLLABLES_TXT OUT_HEADER OUT_SOURCE
//
// It stores the inventory, which numbers the syllables; for positions 1 to 4 of every entry the
// syllable in the form the pinyin search compares (0 where the element is punctuation or
// missing); the shape code, tone word and final word of every entry (entry_facts.h); and each
// reading's text. The lists are checked on the way: syllables of lower-case letters in strictly
// ascending order; one reading per entry, one word per element, every syllable in the inventory,
// punctuation where the entry has it. A mismatch stops the build with the line number.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "embed_output.h"
#include "entry_facts.h"
#include "pinyin_syllable.h"
#include "utf8.h"

namespace {

bool fail(const std::string& message) {
  std::cerr << "embed_readings: " << message << '\n';
  return false;
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> split;
  std::istringstream in(line);
  for (std::string word; std::getline(in, word, ' ');) split.push_back(word);
  return split;
}

// Ideographs are read; everything else in an entry is punctuation, which stands as itself.
bool isIdeograph(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }

bool checkInventory(const std::vector<std::string>& syllables, const std::string& where) {
  for (std::size_t line = 0; line < syllables.size(); ++line) {
    const std::string& syllable = syllables[line];
    const bool letters =
        !syllable.empty() &&
        std::all_of(syllable.begin(), syllable.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (!letters || (line > 0 && syllables[line - 1] >= syllable))
      return fail(where + ":" + std::to_string(line + 1) +
                  ": lower-case letters, after the syllable before in sorted order");
  }
  return true;
}

// The stored form of one entry: its syllables at positions 1 to 4 and its shape code.
struct Packed {
  std::uint32_t heads[4] = {};
  std::uint8_t shape = veltrane::kNoShape;
};

bool pack(const std::vector<std::string>& idioms, const std::vector<std::string>& readings,
          const std::vector<std::string>& syllables, const std::string& where,
          std::vector<Packed>& packed) {
  if (idioms.size() != readings.size())
    return fail(where + ": " + std::to_string(readings.size()) + " readings for " +
                std::to_string(idioms.size()) + " entries");
  for (std::size_t line = 0; line < idioms.size(); ++line) {
    const std::string at = where + ":" + std::to_string(line + 1) + ": ";
    if (!utf8::is_valid(readings[line].begin(), readings[line].end()))
      return fail(at + "not valid UTF-8");
    const std::u32string elements = utf8::utf8to32(idioms[line]);
    const std::vector<std::string> written = words(readings[line]);
    if (written.size() != elements.size())
      return fail(at + "one word for each element of " + idioms[line]);
    Packed entry;
    for (std::size_t p = 0; p < elements.size(); ++p) {
      std::uint32_t stored = 0;
      if (!isIdeograph(elements[p])) {
        if (utf8::utf8to32(written[p]) != std::u32string(1, elements[p]))
          return fail(at + "punctuation stands as itself");
      } else {
        auto syllable = veltrane::parseSyllable(utf8::utf8to32(written[p]), syllables);
        if (!syllable) return fail(at + "'" + written[p] + "' is no syllable");
        // Written without a mark, a syllable of the readings has the neutral tone.
        if (syllable->tones == veltrane::kAnyTone) syllable->tones = 1u << veltrane::kNeutralTone;
        stored = veltrane::packSyllable(
            {syllable->number, veltrane::storedTones(elements[p], *syllable)});
      }
      if (p < 4) entry.heads[p] = stored;
    }
    entry.shape = veltrane::shapeCode(elements, entry.heads);
    packed.push_back(entry);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: embed_readings IDIOMS_TXT READINGS_TXT SYLLABLES_TXT OUT_HEADER "
                 "OUT_SOURCE\n";
    return 2;
  }
  const auto idioms = veltrane::readLines("embed_readings", argv[1]);
  const auto readings = veltrane::readLines("embed_readings", argv[2]);
  const auto syllables = veltrane::readLines("embed_readings", argv[3]);
  std::vector<Packed> packed;
  if (!idioms || !readings || !syllables || !checkInventory(*syllables, argv[3]) ||
      !pack(*idioms, *readings, *syllables, argv[2], packed))
    return 1;

  const std::string headerPath = argv[4];
  std::ostringstream header;
  header << "// Generated from the readings list by embed_readings; do not edit.\n"
            "#pragma once\n#include <cstddef>\n#include <cstdint>\n#include <string_view>\n\n"
            "namespace veltrane::detail {\n"
            "inline constexpr std::size_t kSyllableCount = "
         << syllables->size()
         << ";\n"
            "extern const std::string_view kSyllables[kSyllableCount];\n"
            "inline constexpr std::size_t kReadingCount = "
         << readings->size()
         << ";\n"
            "extern const std::uint32_t kReadingHeads[kReadingCount][4];\n"
            "extern const std::uint8_t kReadingShapes[kReadingCount];\n"
            "extern const std::uint32_t kReadingTones[kReadingCount];\n"
            "extern const std::uint32_t kReadingFinals[kReadingCount];\n"
            "extern const std::uint32_t kReadingTextStarts[kReadingCount + 1];\n"
            "extern const unsigned char kReadingText[];\n"
            "}  // namespace veltrane::detail\n";
  std::ostringstream source;
  source << "// Generated from the readings list by embed_readings; do not edit.\n#include \""
         << headerPath.substr(headerPath.find_last_of("/\\") + 1)
         << "\"\n\nnamespace veltrane::detail {\n"
            "constexpr std::string_view kSyllables[kSyllableCount] = {\n";
  for (const std::string& syllable : *syllables) source << '"' << syllable << "\",\n";
  source << "};\n"
            "alignas(16) const std::uint32_t kReadingHeads[kReadingCount][4] = {\n";
  for (const Packed& entry : packed) {
    source << entry.heads[0] << ',' << entry.heads[1] << ',' << entry.heads[2] << ','
           << entry.heads[3] << ",\n";
  }
  source << "};\nalignas(16) const std::uint8_t kReadingShapes[kReadingCount] = {\n";
  for (const Packed& entry : packed) source << unsigned{entry.shape} << ",\n";
  source << "};\nalignas(16) const std::uint32_t kReadingTones[kReadingCount] = {\n";
  for (const Packed& entry : packed) source << veltrane::toneWord(entry.heads) << ",\n";
  source << "};\nalignas(16) const std::uint32_t kReadingFinals[kReadingCount] = {\n";
  const std::vector<std::uint8_t> finals = veltrane::finalNumbers(*syllables);
  for (const Packed& entry : packed) source << veltrane::finalWord(entry.heads, finals) << ",\n";
  source << "};\nconst std::uint32_t kReadingTextStarts[kReadingCount + 1] = {\n";
  std::string text;
  for (const std::string& reading : *readings) {
    source << text.size() << ",\n";
    text += reading;
  }
  source << text.size() << "};\n";
  veltrane::writeBytes(source, "kReadingText", text);
  source << "}  // namespace veltrane::detail\n";
  return veltrane::writeIfChanged(headerPath, header.str()) &&
                 veltrane::writeIfChanged(argv[5], source.str())
             ? 0
             : 1;
}

// Build step: turns what the finder shows of an entry, besides its reading, into C++ constants:
// the English glosses (data/glosses.txt: a line for each entry that has a gloss, in table order,
// the entry, a tab and its gloss), the variant spellings (data/spellings.txt: pairs of entries,
// the earlier, a tab and the later) and, from the readings (data/readings.txt) numbered by the
// syllable inventory (data/syllables.txt), what 成语接龙 compares.
//
//   embed_details IDIOMS_TXT READINGS_TXT SYLLABLES_TXT GLOSSES_TXT SPELLINGS_TXT OUT_HEADER
//                 OUT_SOURCE
//
// It stores for every entry the start of its gloss in one text (an empty gloss where it has
// none), the start of its list of variant spellings among the indices of such entries, and the
// syllable numbers of its first and its last ideograph; and for every character of the table the
// syllable it reads most often there (the first of equals in table order), by character. The
// lists are checked on the way: every gloss line names an entry, in table order, with a gloss of
// valid UTF-8; both entries of a pair are in the table and differ; every reading has one word per
// element and a syllable of the inventory for every ideograph. A mismatch stops the build with the
// line number.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "embed_output.h"
#include "pinyin_syllable.h"
#include "utf8.h"

namespace {

bool fail(const std::string& message) {
  std::cerr << "embed_details: " << message << '\n';
  return false;
}

// Ideographs are read; everything else in an entry is punctuation.
bool isIdeograph(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }

struct Details {
  std::vector<std::uint32_t> glossStarts;
  std::string glossText;
  std::vector<std::vector<std::uint16_t>> spellings;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> endSyllables;
  std::map<char32_t, std::uint16_t> characterSyllables;
};

bool addGlosses(const std::vector<std::string>& idioms, const std::vector<std::string>& glosses,
                const std::string& where, Details& details) {
  std::size_t line = 0;
  for (const std::string& entry : idioms) {
    details.glossStarts.push_back(static_cast<std::uint32_t>(details.glossText.size()));
    if (line == glosses.size()) continue;
    const std::string& record = glosses[line];
    const std::size_t tab = record.find('\t');
    if (tab == std::string::npos || record.compare(0, tab, entry) != 0) continue;
    const std::string gloss = record.substr(tab + 1);
    ++line;
    if (gloss.empty() || gloss.find('\t') != std::string::npos ||
        !utf8::is_valid(gloss.begin(), gloss.end()))
      return fail(where + ":" + std::to_string(line) + ": a gloss of valid UTF-8 after one tab");
    details.glossText += gloss;
  }
  details.glossStarts.push_back(static_cast<std::uint32_t>(details.glossText.size()));
  if (line != glosses.size())
    return fail(where + ":" + std::to_string(line + 1) +
                ": an entry of the table, after the one before in table order, a tab and its "
                "gloss");
  return true;
}

bool addSpellings(const std::vector<std::string>& idioms, const std::vector<std::string>& pairs,
                  const std::string& where, Details& details) {
  std::map<std::string, std::vector<std::uint16_t>> places;
  for (std::size_t i = 0; i < idioms.size(); ++i)
    places[idioms[i]].push_back(static_cast<std::uint16_t>(i));
  details.spellings.resize(idioms.size());
  for (std::size_t line = 0; line < pairs.size(); ++line) {
    const std::size_t tab = pairs[line].find('\t');
    const auto first = places.find(pairs[line].substr(0, tab));
    const auto second =
        tab == std::string::npos ? places.end() : places.find(pairs[line].substr(tab + 1));
    if (first == places.end() || second == places.end() || first == second)
      return fail(where + ":" + std::to_string(line + 1) + ": two entries of the table, apart");
    for (const std::uint16_t a : first->second) {
      for (const std::uint16_t b : second->second) {
        details.spellings[a].push_back(b);
        details.spellings[b].push_back(a);
      }
    }
  }
  for (std::vector<std::uint16_t>& others : details.spellings) {
    std::sort(others.begin(), others.end());
    others.erase(std::unique(others.begin(), others.end()), others.end());
  }
  return true;
}

bool addSyllables(const std::vector<std::string>& idioms, const std::vector<std::string>& readings,
                  const std::vector<std::string>& syllables, const std::string& where,
                  Details& details) {
  if (idioms.size() != readings.size())
    return fail(where + ": " + std::to_string(readings.size()) + " readings for " +
                std::to_string(idioms.size()) + " entries");
  // For each character, how often it reads each syllable and the first entry that reads it so.
  std::map<char32_t, std::map<std::uint16_t, std::pair<std::size_t, std::size_t>>> counts;
  for (std::size_t line = 0; line < idioms.size(); ++line) {
    const std::string at = where + ":" + std::to_string(line + 1) + ": ";
    if (!utf8::is_valid(readings[line].begin(), readings[line].end()))
      return fail(at + "not valid UTF-8");
    const std::u32string elements = utf8::utf8to32(idioms[line]);
    std::vector<std::string> words;
    std::istringstream in(readings[line]);
    for (std::string word; std::getline(in, word, ' ');) words.push_back(word);
    if (words.size() != elements.size())
      return fail(at + "one word for each element of " + idioms[line]);
    std::vector<std::uint16_t> read;
    for (std::size_t p = 0; p < elements.size(); ++p) {
      if (!isIdeograph(elements[p])) continue;
      const auto syllable = veltrane::parseSyllable(utf8::utf8to32(words[p]), syllables);
      if (!syllable) return fail(at + "'" + words[p] + "' is no syllable");
      read.push_back(syllable->number);
      auto& count = counts[elements[p]][syllable->number];
      if (count.first++ == 0) count.second = line;
    }
    if (read.empty()) return fail(at + "no ideograph");
    details.endSyllables.emplace_back(read.front(), read.back());
  }
  for (const auto& [character, read] : counts) {
    const auto most = std::max_element(read.begin(), read.end(), [](const auto& a, const auto& b) {
      return a.second.first < b.second.first ||
             (a.second.first == b.second.first && a.second.second > b.second.second);
    });
    details.characterSyllables[character] = most->first;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::cerr << "usage: embed_details IDIOMS_TXT READINGS_TXT SYLLABLES_TXT GLOSSES_TXT "
                 "SPELLINGS_TXT OUT_HEADER OUT_SOURCE\n";
    return 2;
  }
  const auto idioms = veltrane::readLines("embed_details", argv[1]);
  const auto readings = veltrane::readLines("embed_details", argv[2]);
  const auto syllables = veltrane::readLines("embed_details", argv[3]);
  const auto glosses = veltrane::readLines("embed_details", argv[4]);
  const auto spellings = veltrane::readLines("embed_details", argv[5]);
  Details details;
  if (!idioms || !readings || !syllables || !glosses || !spellings ||
      !addGlosses(*idioms, *glosses, argv[4], details) ||
      !addSpellings(*idioms, *spellings, argv[5], details) ||
      !addSyllables(*idioms, *readings, *syllables, argv[2], details))
    return 1;
  std::size_t spellingCount = 0;
  for (const auto& others : details.spellings) spellingCount += others.size();
  if (spellingCount > 0xFFFF) {
    fail(std::string(argv[5]) + ": more variant spellings than 16-bit starts can hold");
    return 1;
  }

  const std::string headerPath = argv[6];
  std::ostringstream header;
  header
      << "// Generated from the glosses, the variant spellings and the readings by embed_details;"
         " do not edit.\n"
         "#pragma once\n#include <cstddef>\n#include <cstdint>\n\n"
         "namespace veltrane::detail {\n"
         "inline constexpr std::size_t kDetailCount = "
      << idioms->size()
      << ";\n"
         "extern const std::uint32_t kGlossStarts[kDetailCount + 1];\n"
         "extern const unsigned char kGlossText[];\n"
         "extern const std::uint16_t kSpellingStarts[kDetailCount + 1];\n"
         "extern const std::uint16_t kSpellings[];\n"
         "extern const std::uint16_t kEndSyllables[kDetailCount][2];\n"
         "struct CharacterSyllable {\n  char32_t character;\n  std::uint16_t syllable;\n};\n"
         "inline constexpr std::size_t kCharacterSyllableCount = "
      << details.characterSyllables.size()
      << ";\n"
         "extern const CharacterSyllable kCharacterSyllables[kCharacterSyllableCount];\n"
         "}  // namespace veltrane::detail\n";
  std::ostringstream source;
  source
      << "// Generated from the glosses, the variant spellings and the readings by embed_details;"
         " do not edit.\n#include \""
      << headerPath.substr(headerPath.find_last_of("/\\") + 1)
      << "\"\n\nnamespace veltrane::detail {\n"
         "const std::uint32_t kGlossStarts[kDetailCount + 1] = {\n";
  for (const std::uint32_t start : details.glossStarts) source << start << ",\n";
  source << "};\n";
  veltrane::writeBytes(source, "kGlossText", details.glossText);
  source << "const std::uint16_t kSpellingStarts[kDetailCount + 1] = {\n";
  std::size_t start = 0;
  for (const auto& others : details.spellings) {
    source << start << ",\n";
    start += others.size();
  }
  source << start << "};\nconst std::uint16_t kSpellings[] = {\n";
  for (const auto& others : details.spellings) {
    for (const std::uint16_t other : others) source << other << ",\n";
  }
  // An array may not be empty; the last start bounds what is read.
  source << "0};\nconst std::uint16_t kEndSyllables[kDetailCount][2] = {\n";
  for (const auto& [first, last] : details.endSyllables) source << first << ',' << last << ",\n";
  source << "};\nconst CharacterSyllable kCharacterSyllables[kCharacterSyllableCount] = {\n";
  for (const auto& [character, syllable] : details.characterSyllables)
    source << "{0x" << std::hex << std::uint32_t{character} << std::dec << ',' << syllable
           << "},\n";
  source << "};\n}  // namespace veltrane::detail\n";
  return veltrane::writeIfChanged(headerPath, header.str()) &&
                 veltrane::writeIfChanged(argv[7], source.str())
             ? 0
             : 1;
}

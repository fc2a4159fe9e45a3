// Build step: turns the idiom list (one UTF-8 entry per line, in table order) into C++ constants.
//
//   embed_idioms IDIOMS_TXT OUT_HEADER OUT_SOURCE
//
// The header declares the table's arrays with their sizes; the source defines them. Beside the
// heads, lengths and texts of the entries, they hold the indices of the entries of more than four
// elements, the longer sayings, whose text goes on after the head. The list is
// checked on the way: valid UTF-8, LF line ends, every entry 3 to 15 code points, none of them a
// control character or a wildcard letter. A bad list stops the build with the line number.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "embed_output.h"
#include "no_element.h"
#include "utf8.h"

namespace {

struct Entry {
  std::u32string elements;
  std::string text;
};

bool fail(const std::string& message) {
  std::cerr << "embed_idioms: " << message << '\n';
  return false;
}

bool readEntries(const std::string& path, std::vector<Entry>& entries) {
  const auto lines = veltrane::readLines("embed_idioms", path);
  if (!lines) return false;
  std::size_t lineNumber = 0;
  for (const std::string& line : *lines) {
    const std::string where = path + ":" + std::to_string(++lineNumber) + ": ";
    if (!utf8::is_valid(line.begin(), line.end())) return fail(where + "not valid UTF-8");
    Entry entry{utf8::utf8to32(line), line};
    if (entry.elements.size() < 3 || entry.elements.size() > 15)
      return fail(where + "an entry has 3 to 15 characters");
    for (const char32_t c : entry.elements) {
      if (c < 0x20 || c == 0x7F || c == U'x' || c == U'X' || c == 0xFEFF)
        return fail(where + "control character, byte order mark or wildcard letter");
    }
    entries.push_back(std::move(entry));
  }
  return true;
}

std::vector<std::size_t> longerEntries(const std::vector<Entry>& entries) {
  std::vector<std::size_t> longer;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].elements.size() > 4) longer.push_back(i);
  }
  return longer;
}

void writeHeader(std::ostream& out, const std::vector<Entry>& entries) {
  out << "// Generated from the idiom list by embed_idioms; do not edit.\n"
         "#pragma once\n#include <cstddef>\n#include <cstdint>\n\n"
         "namespace veltrane::detail {\n"
         "inline constexpr std::size_t kIdiomCount = "
      << entries.size()
      << ";\n"
         "inline constexpr std::size_t kLongerCount = "
      << longerEntries(entries).size()
      << ";\n"
         "extern const char32_t kIdiomHeads[kIdiomCount][4];\n"
         "extern const std::uint8_t kIdiomLengths[kIdiomCount];\n"
         "extern const std::uint32_t kIdiomTextStarts[kIdiomCount + 1];\n"
         "extern const unsigned char kIdiomText[];\n"
         "extern const std::uint16_t kLongerEntries[kLongerCount];\n"
         "}  // namespace veltrane::detail\n";
}

void writeSource(std::ostream& out, const std::vector<Entry>& entries, const std::string& header) {
  out << "// Generated from the idiom list by embed_idioms; do not edit.\n"
         "#include \""
      << header << "\"\n\nnamespace veltrane::detail {\n";
  out << std::hex;
  out << "alignas(16) const char32_t kIdiomHeads[kIdiomCount][4] = {\n";
  for (const Entry& entry : entries) {
    out << '{';
    for (std::size_t p = 0; p < 4; ++p) {
      const char32_t element = p < entry.elements.size() ? entry.elements[p] : veltrane::kNoElement;
      out << "0x" << std::uint32_t{element} << (p < 3 ? "," : "},\n");
    }
  }
  out << "};\n" << std::dec << "const std::uint8_t kIdiomLengths[kIdiomCount] = {\n";
  for (const Entry& entry : entries) out << entry.elements.size() << ",\n";
  out << "};\nconst std::uint32_t kIdiomTextStarts[kIdiomCount + 1] = {\n";
  std::size_t offset = 0;
  for (const Entry& entry : entries) {
    out << offset << ",\n";
    offset += entry.text.size();
  }
  out << offset << "};\n";
  std::string text;
  for (const Entry& entry : entries) text += entry.text;
  veltrane::writeBytes(out, "kIdiomText", text);
  out << "const std::uint16_t kLongerEntries[kLongerCount] = {\n";
  for (const std::size_t index : longerEntries(entries)) out << index << ",\n";
  out << "};\n}  // namespace veltrane::detail\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: embed_idioms IDIOMS_TXT OUT_HEADER OUT_SOURCE\n";
    return 2;
  }
  std::vector<Entry> entries;
  if (!readEntries(argv[1], entries)) return 1;

  const std::string headerPath = argv[2];
  const std::string headerName = headerPath.substr(headerPath.find_last_of("/\\") + 1);
  std::ostringstream header;
  std::ostringstream source;
  writeHeader(header, entries);
  writeSource(source, entries, headerName);
  return veltrane::writeIfChanged(headerPath, header.str()) &&
                 veltrane::writeIfChanged(argv[3], source.str())
             ? 0
             : 1;
}

// Pieces shared by the build steps that turn the data files into C++ constants: reading a data
// file as lines, writing a byte array, and replacing a generated file only when its content
// changes, so that an unchanged table does not make everything that includes it build again.
#pragma once

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

// The lines of a UTF-8 data file that ends with a line feed, without their line feeds; nothing
// (after a message naming `tool`) when it cannot be read or does not end so.
inline std::optional<std::vector<std::string>> readLines(const char* tool,
                                                         const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string content;
  if (in) content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (content.empty() || content.back() != '\n') {
    std::cerr << tool << ": cannot read " << path << ", or it does not end with a line feed\n";
    return std::nullopt;
  }
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < content.size();) {
    const std::size_t end = content.find('\n', start);
    lines.push_back(content.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// An array of numbers rather than a string literal: some compilers cap literals at 64 KiB.
inline void writeBytes(std::ostream& out, const char* name, std::string_view bytes) {
  out << "const unsigned char " << name << "[] = {\n" << std::hex;
  std::size_t column = 0;
  for (const char byte : bytes) {
    out << "0x" << unsigned{static_cast<unsigned char>(byte)} << (++column % 16 ? "," : ",\n");
  }
  out << "0};\n" << std::dec;
}

inline bool writeIfChanged(const std::string& path, const std::string& content) {
  std::ifstream existing(path, std::ios::binary);
  if (existing) {
    const std::string old((std::istreambuf_iterator<char>(existing)),
                          std::istreambuf_iterator<char>());
    if (old == content) return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out.good()) std::cerr << "cannot write " << path << '\n';
  return out.good();
}

}  // namespace veltrane

// Fuzz target for the companion's whole command line: the input, split at its NUL bytes, is the
// arguments after the program name, as a shell passes them (none holds a NUL), and runCompanion
// answers them in UTF-8, as in the C locale. Whatever the arguments, the answer must keep the
// companion's promises; the first that it breaks aborts:
// - the exit status is 0, 1 or 2, and 1 only with the window's not-found message alone, on
//   standard error (or on standard output with --window-text);
// - standard error holds no character that a terminal would act on or not show but the line feed
//   (no control, no Unicode space but the ASCII one, no invisible format character), and stays
//   short whatever the length of the arguments: messages cut what they echo;
// - standard output with status 0 is the help, the version or idioms of the table, one per line,
//   each with its reading after a tab with -r, or the window's text with --window-text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "charset.h"
#include "companion.h"
#include "idiom_table.h"
#include "search.h"
#include "utf8.h"

namespace {

void fail(const char* broken) {
  std::fprintf(stderr, "companion_fuzzer: %s\n", broken);
  std::abort();
}

bool shownAsIs(char32_t c) {
  return c == U'\n' || !(c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD ||
                         (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
                         (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0xFEFF);
}

bool isListing(std::string_view out) {
  static const std::set<std::string_view> idioms = [] {
    std::set<std::string_view> texts;
    for (const veltrane::Idiom entry : veltrane::buffer) texts.insert(entry.text());
    return texts;
  }();
  if (out.substr(0, veltrane::kResultHeader.size()) == veltrane::kResultHeader)
    out.remove_prefix(veltrane::kResultHeader.size());
  if (out.empty() || out.back() != '\n') return false;
  for (std::size_t start = 0; start < out.size();) {
    const std::size_t end = out.find('\n', start);
    const std::string_view line = out.substr(start, end - start);
    if (idioms.count(line.substr(0, line.find('\t'))) == 0) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  if (size > 0) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (std::size_t start = 0;;) {
      const std::size_t end = input.find('\0', start);
      args.emplace_back(input.substr(start, end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  const veltrane::Utf8Charset charset;
  std::ostringstream out;
  std::ostringstream err;
  const int status = veltrane::runCompanion(args, charset, out, err);

  if (status < 0 || status > 2) fail("an exit status other than 0, 1 and 2");
  const std::string notFound(veltrane::kNotFoundMessage);
  const bool notFoundAlone =
      (out.str().empty() && err.str() == "veltrane-search: " + notFound + "\n") ||
      (out.str() == notFound && err.str().empty());
  if (status == 1 && !notFoundAlone) fail("status 1 without the not-found message alone");
  const std::string errors = err.str();
  if (!utf8::is_valid(errors.begin(), errors.end())) fail("standard error is not UTF-8");
  const std::u32string shown = utf8::utf8to32(errors);
  if (!std::all_of(shown.begin(), shown.end(), shownAsIs))
    fail("standard error holds a character that a terminal would act on or not show");
  if (errors.size() > 2048) fail("standard error is longer than a message");
  const std::string listed = out.str();
  if (status == 0 && listed.rfind("Usage: veltrane-search", 0) != 0 &&
      listed.rfind("veltrane-search ", 0) != 0 && !isListing(listed))
    fail("standard output is neither the help, the version nor idioms of the table");
  return 0;
}

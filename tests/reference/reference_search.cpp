/*
 * Decodes the texts once, then answers each input by testing entry after entry, sharing only the
 * message constants with the search it is compared to.
 */
#include "reference_search.h"

#include <utility>

#include "search.h"
#include "utf8.h"

namespace veltrane {

ReferenceSearch::ReferenceSearch(std::vector<std::string> texts) : texts_(std::move(texts)) {
  for (const std::string& text : texts_) elements_.push_back(utf8::utf8to32(text));
}

std::string ReferenceSearch::resultText(std::u32string_view x) const {
  if (x.empty()) return std::string(kEmptyInputMessage);
  if (x.size() != 4) return std::string(kLengthMessage);
  const auto open = [&x](std::size_t p) { return x[p] == U'x' || x[p] == U'X'; };
  if (open(0) && open(1) && open(2) && open(3)) return std::string(kAllWildcardMessage);

  std::string listed;
  for (std::size_t e = 0; e < texts_.size(); ++e) {
    bool agrees = true;
    for (std::size_t p = 0; p < 4; ++p) {
      // The size test must come first: reading one past the end of 安乐窝 gives NUL, which a known
      // NUL would wrongly match.
      if (!open(p) && (p >= elements_[e].size() || elements_[e][p] != x[p])) agrees = false;
    }
    if (agrees) listed += texts_[e] + "\n";
  }
  return listed.empty() ? std::string(kNotFoundMessage) : std::string(kResultHeader) + listed;
}

}  // namespace veltrane

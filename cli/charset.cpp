/*
 * Handles text that is already UTF-8, so both directions copy the bytes and only decoding can
 * refuse them.
 */
#include "charset.h"

#include "utf8.h"

namespace veltrane {

std::string Utf8Charset::name() const { return "UTF-8"; }

std::optional<std::string> Utf8Charset::decode(std::string_view text) const {
  if (!utf8::is_valid(text.begin(), text.end())) return std::nullopt;
  return std::string(text);
}

std::optional<std::string> Utf8Charset::encode(std::string_view utf8) const {
  return std::string(utf8);
}

#ifdef _WIN32
// In the Windows build this is never null.
std::unique_ptr<Charset> localeCharset() { return std::make_unique<Utf8Charset>(); }
#endif

}  // namespace veltrane

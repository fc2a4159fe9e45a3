/*
 * Converts text between UTF-8 and a named character set through two iconv converters, one per
 * direction. `open` creates both or returns nothing, and the object then owns them until it is
 * destroyed. `decode` and `encode` share `convert`, which changes the converter's state, so one
 * object serves one conversion at a time.
 */
#include "iconv_charset.h"

#include <cerrno>
#include <utility>

namespace veltrane {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
const std::size_t kFailed = static_cast<std::size_t>(-1);

std::optional<std::string> convert(iconv_t converter, std::string_view text) {
  // Back to the initial shift state, which an earlier conversion that failed midway may have left.
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  std::string converted;
  char chunk[4096];
  // iconv's interface predates const; it does not write through the input pointer.
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  while (true) {
    char* out = chunk;
    std::size_t outLeft = sizeof chunk;
    // Once the input is used up, a call without input ends a stateful encoding's shift state.
    const bool ending = inLeft == 0;
    const std::size_t irreversible = ending ? iconv(converter, nullptr, nullptr, &out, &outLeft)
                                            : iconv(converter, &in, &inLeft, &out, &outLeft);
    // errno is read before `append` can change it. A full chunk is no failure: `in` and `inLeft`
    // have advanced, so the next round carries on from there.
    const bool chunkFull = irreversible == kFailed && errno == E2BIG;
    converted.append(chunk, out);
    if (chunkFull) continue;
    // Besides failure this catches a positive count, iconv's sign of irreversible conversions.
    if (irreversible != 0) return std::nullopt;
    if (ending) return converted;
  }
}

}  // namespace

std::unique_ptr<IconvCharset> IconvCharset::open(const std::string& codeset) {
  const iconv_t decoder = iconv_open("UTF-8", codeset.c_str());
  const iconv_t encoder = iconv_open(codeset.c_str(), "UTF-8");
  if (decoder == kNoConverter || encoder == kNoConverter) {
    // One direction may have opened without the other.
    if (decoder != kNoConverter) iconv_close(decoder);
    if (encoder != kNoConverter) iconv_close(encoder);
    return nullptr;
  }
  return std::unique_ptr<IconvCharset>(new IconvCharset(codeset, decoder, encoder));
}

IconvCharset::IconvCharset(std::string codeset, iconv_t decoder, iconv_t encoder)
    : codeset_(std::move(codeset)), decoder_(decoder), encoder_(encoder) {}

IconvCharset::~IconvCharset() {
  iconv_close(decoder_);
  iconv_close(encoder_);
}

std::string IconvCharset::name() const { return codeset_; }

std::optional<std::string> IconvCharset::decode(std::string_view text) const {
  return convert(decoder_, text);
}

std::optional<std::string> IconvCharset::encode(std::string_view utf8) const {
  return convert(encoder_, utf8);
}

}  // namespace veltrane

// The character set of the user's locale on POSIX systems, converted by the C library's iconv.
//
// `IconvCharset` converts between UTF-8 and a character set that iconv knows by name, exactly or
// not at all: an invalid sequence, a truncated one at the end, or a character the target cannot
// represent (iconv substitutes nothing without //TRANSLIT) makes the whole conversion fail.
#pragma once

#include <iconv.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "charset.h"

namespace veltrane {

class IconvCharset final : public Charset {
 public:
  // Nothing when iconv cannot convert between `codeset` and UTF-8.
  static std::unique_ptr<IconvCharset> open(const std::string& codeset);
  IconvCharset(const IconvCharset&) = delete;
  IconvCharset& operator=(const IconvCharset&) = delete;
  ~IconvCharset() override;

  std::string name() const override;
  std::optional<std::string> decode(std::string_view text) const override;
  std::optional<std::string> encode(std::string_view utf8) const override;

 private:
  IconvCharset(std::string codeset, iconv_t decoder, iconv_t encoder);

  std::string codeset_;
  iconv_t decoder_;
  iconv_t encoder_;
};

}  // namespace veltrane

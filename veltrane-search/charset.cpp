#include "charset.h"

#include <utility>

#ifndef _WIN32
#include <langinfo.h>

#include <clocale>

#include "iconv_charset.h"
#endif
#include "utf8.h"

namespace veltrane {

Utf8Charset::Utf8Charset(std::string name) : name_(std::move(name)) {}

std::string Utf8Charset::name() const { return name_; }

std::optional<std::string> Utf8Charset::decode(std::string_view text) const {
  if (!utf8::is_valid(text.begin(), text.end())) return std::nullopt;
  return std::string(text);
}

std::optional<std::string> Utf8Charset::encode(std::string_view utf8) const {
  return std::string(utf8);
}

std::unique_ptr<Charset> localeCharset() {
#ifdef _WIN32
  // The arguments come from the wide command line, where only a lone surrogate is invalid; so a
  // message about one names UTF-16, the encoding the user's text was in.
  return std::make_unique<Utf8Charset>("UTF-16");
#else
  // When one category's locale is not installed, the C library sets none of them; the messages
  // then still take theirs if they can, so that the warning about the other speaks the user's
  // language.
  if (!std::setlocale(LC_ALL, "")) std::setlocale(LC_MESSAGES, "");
  const std::string codeset = nl_langinfo(CODESET);
  const std::string ctype = std::setlocale(LC_CTYPE, nullptr);
  // The C and POSIX locales name ASCII; the companion reads and writes UTF-8 in them, so that
  // scripts, which often run there, get the same bytes as in a UTF-8 locale, which needs no
  // conversion either.
  if (codeset == "UTF-8" || ctype == "C" || ctype == "POSIX")
    return std::make_unique<Utf8Charset>();
  return IconvCharset::open(codeset);
#endif
}

}  // namespace veltrane

// The character set in which the companion reads its arguments and writes its output.
//
// The companion works in UTF-8 inside; a `Charset` converts between UTF-8 and the character set
// of the user's terminal, whole texts at a time, so that a text either converts completely or not
// at all. `Utf8Charset` passes UTF-8 through unchanged and only checks that what it decodes is
// valid UTF-8 (no surrogates, no overlong forms).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace veltrane {

class Charset {
 public:
  virtual ~Charset() = default;
  // The character set's name, as the messages show it ("UTF-8", "GB18030").
  virtual std::string name() const = 0;
  // `text` in this character set as UTF-8, or nothing if it is not valid in it.
  virtual std::optional<std::string> decode(std::string_view text) const = 0;
  // Valid UTF-8 `utf8` in this character set, or nothing if a character cannot be represented.
  virtual std::optional<std::string> encode(std::string_view utf8) const = 0;
};

class Utf8Charset final : public Charset {
 public:
  // `name` is the encoding that messages name: the one the user's text came in before it was
  // made UTF-8 (UTF-16 for the wide command line of Windows).
  explicit Utf8Charset(std::string name = "UTF-8");
  std::string name() const override;
  std::optional<std::string> decode(std::string_view text) const override;
  std::optional<std::string> encode(std::string_view utf8) const override;

 private:
  std::string name_;
};

// The character set of the user's locale (LC_ALL, LC_CTYPE, LANG), which this call also makes the
// process's locale; when some category's locale cannot be set, the process keeps the C locale
// but for the messages' (LC_MESSAGES), if that one can. UTF-8 locales and the C and POSIX locales
// get `Utf8Charset`, and so does Windows, where the arguments arrive as UTF-16 and are turned into
// UTF-8 before the companion sees them. Nothing when the C library cannot convert the locale's
// character set. Defined in charset.cpp for both kinds of system; on POSIX systems the conversion
// is `IconvCharset`'s.
std::unique_ptr<Charset> localeCharset();

}  // namespace veltrane

/*
 * Tells gettext where the translations lie and puts values into the translated messages.
 * installedCatalogues finds the folder, setUpMessages binds the text domain to it, and from then
 * on _() yields texts whose gaps fill closes.
 */
#include "i18n.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <system_error>
#endif

namespace veltrane {

std::filesystem::path installedCatalogues() {
#ifdef _WIN32
  // Long enough for any path Windows gives a program without the \\?\ prefix.
  wchar_t program[32768];
  const DWORD length = GetModuleFileNameW(nullptr, program, sizeof program / sizeof *program);
  return std::filesystem::path(std::wstring(program, length)).parent_path() /
         VELTRANE_CATALOGUES_FROM_PROGRAM;
#else
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // Without /proc, the place the build installs to.
  if (error) return VELTRANE_INSTALLED_CATALOGUES;
  // Folds any dot-dot in the joined path by its text alone, without asking the file system.
  return (program.parent_path() / VELTRANE_CATALOGUES_FROM_PROGRAM).lexically_normal();
#endif
}

void setUpMessages(const std::filesystem::path& catalogues) {
#ifdef _WIN32
  // The wide form reaches a folder whose name the ANSI code page cannot write.
  wbindtextdomain(kTextDomain, catalogues.c_str());
#else
  bindtextdomain(kTextDomain, catalogues.c_str());
#endif
  bind_textdomain_codeset(kTextDomain, "UTF-8");
  textdomain(kTextDomain);
}

std::string fill(std::string_view message, std::initializer_list<std::string_view> values) {
  std::string filled;
  std::size_t next = 0;
  for (std::size_t at = 0; at < message.size(); ++at) {
    // A percent sign that ends the message is copied, so message[end] below is within it.
    if (message[at] != '%' || at + 1 == message.size()) {
      filled += message[at];
      continue;
    }
    std::size_t index = next;
    std::size_t end = at + 1;
    if (message[end] >= '1' && message[end] <= '9' && end + 2 < message.size() &&
        message[end + 1] == '$') {
      index = static_cast<std::size_t>(message[end] - '1');
      end += 2;
    }
    if (message[end] == 's' && index < values.size()) {
      filled += values.begin()[index];
      // A plain %s after %2$s takes the third value.
      next = index + 1;
      at = end;
    } else if (message[end] == '%') {
      filled += '%';
      at = end;
    } else {
      // An unknown conversion, or a %s with no value left, stays as written: the loop goes on to
      // copy what follows the sign.
      filled += '%';
    }
  }
  return filled;
}

}  // namespace veltrane

#include "windows_console.h"

#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <iterator>

#include "utf8.h"

namespace veltrane {

namespace {

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Number of bytes at the end of `text` that begin a UTF-8 sequence without completing it.
std::size_t incompleteTail(const char* text, std::size_t size) {
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(text[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: the lead lies further back
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? back : 0;
  }
  return 0;
}

// Writes UTF-8 to a console as UTF-16, so that the console's code page plays no part.
class ConsoleBuffer final : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) { setp(buffer_, buffer_ + kSize); }
  ~ConsoleBuffer() override { sync(); }

 protected:
  int_type overflow(int_type c) override {
    if (!writeOut()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }

  int sync() override { return writeOut() ? 0 : -1; }

 private:
  // Writes the buffer's complete characters; the start of a character cut off at its end stays
  // in the buffer until the rest of it comes.
  bool writeOut() {
    const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    const std::size_t tail = incompleteTail(pbase(), size);
    const int bytes = static_cast<int>(size - tail);
    bool written = true;
    if (bytes > 0) {
      std::wstring wide(static_cast<std::size_t>(bytes), L'\0');
      const int units = MultiByteToWideChar(CP_UTF8, 0, pbase(), bytes, wide.data(), bytes);
      written = units > 0;
      for (int done = 0; written && done < units;) {
        DWORD count = 0;
        written = WriteConsoleW(console_, wide.data() + done, static_cast<DWORD>(units - done),
                                &count, nullptr) &&
                  count > 0;
        done += static_cast<int>(count);
      }
    }
    std::copy(pbase() + bytes, pptr(), buffer_);
    setp(buffer_, buffer_ + kSize);
    pbump(static_cast<int>(tail));
    return written;
  }

  static constexpr std::size_t kSize = 4096;
  HANDLE console_;
  char buffer_[kSize];
};

// A console buffer for the standard handle if it is a console; otherwise nothing, and the
// stream's file descriptor is put into binary mode.
std::unique_ptr<std::streambuf> consoleOrBinary(DWORD standardHandle, FILE* file) {
  const HANDLE handle = GetStdHandle(standardHandle);
  DWORD mode = 0;
  if (handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode))
    return std::make_unique<ConsoleBuffer>(handle);
  _setmode(_fileno(file), _O_BINARY);
  return nullptr;
}

}  // namespace

std::string wideToUtf8(std::wstring_view text) {
  std::string utf8;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = text[i];
    if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      const char32_t low = text[++i];
      utf8::append(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), std::back_inserter(utf8));
    } else {
      // The unchecked encoder writes a lone surrogate as it is, where the checked one throws.
      utf8::unchecked::append(unit, std::back_inserter(utf8));
    }
  }
  return utf8;
}

std::vector<std::string> utf8Arguments() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wide != nullptr && i < count; ++i) arguments.push_back(wideToUtf8(wide[i]));
  LocalFree(wide);
  return arguments;
}

StandardStreams::StandardStreams()
    : outConsole_(consoleOrBinary(STD_OUTPUT_HANDLE, stdout)),
      errConsole_(consoleOrBinary(STD_ERROR_HANDLE, stderr)) {
  if (outConsole_) outPrevious_ = std::cout.rdbuf(outConsole_.get());
  if (errConsole_) errPrevious_ = std::cerr.rdbuf(errConsole_.get());
}

StandardStreams::~StandardStreams() {
  if (outConsole_) std::cout.rdbuf(outPrevious_);
  if (errConsole_) std::cerr.rdbuf(errPrevious_);
}

}  // namespace veltrane

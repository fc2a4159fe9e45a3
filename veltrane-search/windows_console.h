// The companion's command line and standard streams on Windows.
//
// `wideToUtf8` turns UTF-16 into UTF-8. A lone surrogate, which UTF-8 cannot carry, becomes the
// three bytes of its code point, as WTF-8 writes it; no UTF-8 decoder accepts them, so the
// companion rejects such an argument, as not valid UTF-16 (`localeCharset` names it so there).
// `utf8Arguments` gives the process's arguments after the program name, read from the wide
// command line and turned into UTF-8 this way, so a Chinese pattern arrives whole whatever the
// system's ANSI code page.
//
// `StandardStreams` makes std::cout and std::cerr carry the companion's UTF-8 unchanged: to a
// console through WriteConsoleW, so the characters show correctly whatever the console's code
// page; to a file or a pipe as raw bytes in binary mode, so a line feed stays one byte and the
// output equals the Linux program's. A failed write sets the stream's badbit. The streams get
// their own buffers back when it is destroyed.
#pragma once

#include <memory>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {

std::string wideToUtf8(std::wstring_view text);

std::vector<std::string> utf8Arguments();

class StandardStreams {
 public:
  StandardStreams();
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;
  ~StandardStreams();

 private:
  std::unique_ptr<std::streambuf> outConsole_;
  std::unique_ptr<std::streambuf> errConsole_;
  std::streambuf* outPrevious_ = nullptr;
  std::streambuf* errPrevious_ = nullptr;
};

}  // namespace veltrane

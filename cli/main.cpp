/*
 * Fetches the locale's charset first, because the companion is handed it, and returns the
 * companion's status as the program's own.
 */
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "charset.h"
#include "companion.h"

int main(int argc, char** argv) {
  const std::unique_ptr<veltrane::Charset> charset = veltrane::localeCharset();
  if (!charset) {
    std::cerr << "veltrane-search: the C library cannot convert the locale's character set\n";
    return 2;
  }
  // Starting at argv + 1 leaves out the program name.
  return veltrane::runCompanion(std::vector<std::string>(argv + 1, argv + argc), *charset,
                                std::cout, std::cerr);
}

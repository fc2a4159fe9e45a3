#include <iostream>
#include <string>
#include <vector>

#include "charset.h"
#include "companion.h"

int main(int argc, char** argv) {
  return veltrane::runCompanion(std::vector<std::string>(argv + 1, argv + argc),
                                veltrane::Utf8Charset(), std::cout, std::cerr);
}

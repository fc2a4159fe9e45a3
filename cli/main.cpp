#include <iostream>
#include <string>
#include <vector>

#include "companion.h"

int main(int argc, char** argv) {
  return veltrane::runCompanion(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                std::cerr);
}

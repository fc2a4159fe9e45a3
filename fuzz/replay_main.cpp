// Runs the fuzz target once on each file given, or on each file inside a directory given, as
// libFuzzer does when it replays a corpus; the target aborts on a failed check. Prints how many
// inputs it ran and fails when there were none, so that an empty or missing corpus does not pass.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The program's name, for its messages.
std::string program;

void runFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << program << ": cannot read " << path << '\n';
    std::exit(1);
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  program = std::filesystem::path(argv[0]).stem().string();
  std::size_t inputs = 0;
  for (int a = 1; a < argc; ++a) {
    const std::filesystem::path given(argv[a]);
    if (std::filesystem::is_directory(given)) {
      for (const auto& entry : std::filesystem::directory_iterator(given)) {
        if (!entry.is_regular_file()) continue;
        runFile(entry.path());
        ++inputs;
      }
    } else {
      runFile(given);
      ++inputs;
    }
  }
  std::cout << program << ": " << inputs << " inputs, every check held\n";
  return inputs == 0 ? 1 : 0;
}

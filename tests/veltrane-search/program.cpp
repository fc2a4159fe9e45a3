// The cases run against a built program, as a shell runs it: the command comes after "--" on the
// command line, a runner such as the cross build's emulator and the program,
//
//   veltrane-search-tests [GTEST_OPTION...] [--locales DIR] -- COMMAND...
//
// and each case runs it with the case's arguments and locale (LC_ALL; LOCPATH=DIR for the locales
// that locales.cmake makes there), standard input empty, and standard output and standard error
// into files, closed or on /dev/full. Built with VELTRANE_WINDOWS_PROGRAM, the command runs the
// Windows program under Wine, which reads its arguments in the locale's character set: the
// case's locale if its character set is UTF-8, else C.UTF-8.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "cases.h"

extern char** environ;

namespace veltrane {
namespace {

#ifdef VELTRANE_WINDOWS_PROGRAM
constexpr Where kHere = kWindowsProgram;
#else
constexpr Where kHere = kProgram;
#endif

std::vector<std::string> command;
std::string localesDir;

// A file of the test's own, removed with it.
class TemporaryFile {
 public:
  TemporaryFile() : path_(::testing::TempDir() + "veltrane-search-XXXXXX") {
    const int descriptor = mkstemp(path_.data());
    if (descriptor >= 0) close(descriptor);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() { unlink(path_.c_str()); }

  const std::string& path() const { return path_; }
  std::string content() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::string path_;
};

// What the run's environment holds: the test's own, but for the locale. A locale that is not
// installed is looked for in a folder that does not exist.
std::vector<std::string> environmentFor(const Locale& locale) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view variable(*entry, std::string_view(*entry).find('='));
    if (variable.substr(0, 3) != "LC_" && variable != "LANG" && variable != "LANGUAGE" &&
        variable != "LOCPATH")
      environment.emplace_back(*entry);
  }
  // Wine reads the arguments in the locale's character set, so it runs in a UTF-8 locale: the
  // case's own when it is one, named by LANG as a user's would be, else C.UTF-8.
  if (kHere == kWindowsProgram) {
    if (locale.charset && std::string_view(locale.charset) == "UTF-8") {
      environment.push_back(std::string("LANG=") + locale.name);
      environment.push_back("LOCPATH=" + localesDir);
    } else {
      environment.emplace_back("LC_ALL=C.UTF-8");
    }
    return environment;
  }
  if (locale.missingCtype) {
    environment.push_back(std::string("LANG=") + locale.name);
    environment.push_back(std::string("LC_CTYPE=") + locale.missingCtype);
  } else {
    environment.push_back(std::string("LC_ALL=") + locale.name);
  }
  if (locale.charset) environment.push_back("LOCPATH=" + localesDir);
  if (!locale.installed) environment.push_back("LOCPATH=" + ::testing::TempDir() + "no-locales");
  return environment;
}

// Sets up `stream` (1 or 2) of the run as the case has it.
void direct(posix_spawn_file_actions_t& actions, int stream, Stream state,
            const std::string& file) {
  if (state == Stream::kClosed) {
    posix_spawn_file_actions_addclose(&actions, stream);
  } else {
    const char* path = state == Stream::kFull ? "/dev/full" : file.c_str();
    posix_spawn_file_actions_addopen(&actions, stream, path, O_WRONLY | O_TRUNC, 0);
  }
}

// The C strings of `strings`, ended by a null pointer, as a new process takes them.
std::vector<char*> cStrings(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& string : strings) pointers.push_back(string.data());
  pointers.push_back(nullptr);
  return pointers;
}

class Program : public ::testing::TestWithParam<Case> {};

TEST_P(Program, Answers) {
  const Case& c = GetParam();
  ASSERT_FALSE(command.empty()) << "no program to run: give it after --";
  if ((c.outStream == Stream::kFull || c.errStream == Stream::kFull) &&
      access("/dev/full", W_OK) != 0)
    GTEST_SKIP() << "no /dev/full here";
  if (c.locale.charset && (kHere == kProgram || std::string_view(c.locale.charset) == "UTF-8") &&
      (localesDir.empty() || access((localesDir + "/" + c.locale.name).c_str(), F_OK) != 0))
    GTEST_SKIP() << "the locale " << c.locale.name << " was not made (see locales.cmake)";

  std::vector<std::string> args = command;
  args.insert(args.end(), c.args.begin(), c.args.end());
  std::vector<std::string> environment = environmentFor(c.locale);
  TemporaryFile out;
  TemporaryFile err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  direct(actions, 1, c.outStream, out.path());
  direct(actions, 2, c.errStream, err.path());
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, args[0].c_str(), &actions, nullptr,
                                   cStrings(args).data(), cStrings(environment).data());
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_EQ(spawned, 0) << "cannot run " << args[0] << ": " << std::strerror(spawned);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  expectAnswer(c, WEXITSTATUS(status), out.content(), err.content());
}

INSTANTIATE_TEST_SUITE_P(Companion, Program, ::testing::ValuesIn(casesAt(kHere)), caseName);

}  // namespace
}  // namespace veltrane

int main(int argc, char** argv) {
  std::vector<char*> options;
  for (int a = 0; a < argc; ++a) {
    const std::string_view arg = argv[a];
    if (arg == "--") {
      veltrane::command.assign(argv + a + 1, argv + argc);
      break;
    }
    if (arg == "--locales" && a + 1 < argc) {
      veltrane::localesDir = argv[++a];
    } else {
      options.push_back(argv[a]);
    }
  }
  int count = static_cast<int>(options.size());
  options.push_back(nullptr);  // as argv ends
  ::testing::InitGoogleTest(&count, options.data());
  return RUN_ALL_TESTS();
}

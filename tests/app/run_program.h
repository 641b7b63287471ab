#pragma once
// The real program run from a test, with a scratch folder for its files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

namespace app::testing {

// Runs the real program and returns its exit code and standard output. `environment` goes
// before the program on the shell's command line (e.g. "env -u DISPLAY ").
inline std::pair<int, std::string> runProgram(const std::string& args, const std::string& environment = "") {
  std::string cmd = environment + std::string(CRASHWAY_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf;
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "starts the program as a child process, which a WebAssembly program cannot";
#endif
    dir = std::filesystem::temp_directory_path() / ("crashway-program-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

}  // namespace app::testing

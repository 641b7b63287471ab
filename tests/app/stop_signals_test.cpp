// The program asked to end by a signal (the machine shutting down, Ctrl-C, the terminal
// closing) ends as at the end of its --seconds: the progress file is closed properly, its
// write-ahead log folded back in, and the exit code is 0.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/run_program.h"

namespace {

namespace fs = std::filesystem;
using StopSignal = app::testing::Program;

struct Stop {
  const char* name;
  int signal;
  bool window;
};

// Starts the program with `args`, its output in `log`; the pid.
pid_t start(const std::vector<std::string>& args, const fs::path& log, bool window) {
  const pid_t child = fork();
  if (child != 0) return child;
  if (!std::freopen(log.c_str(), "w", stdout) || dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(120);
  if (window) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The GL driver's own allocations outlive the window; under the sanitizers of the debug
    // build their leak report would set the exit code of every window run, signalled or not.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  }
  std::vector<char*> argv{const_cast<char*>(CRASHWAY_BINARY)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(CRASHWAY_BINARY, argv.data());
  _exit(121);
}

// Waits up to `limit` for `done`, looking every 50 ms.
template <class Done>
bool within(std::chrono::seconds limit, Done done) {
  for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

class StopSignalTest : public StopSignal, public ::testing::WithParamInterface<Stop> {};

TEST_P(StopSignalTest, EndsTheRunAsTheEndOfItsSecondsDoes) {
  const fs::path prefs = dir / "progress.db";
  const fs::path wal = prefs.string() + "-wal";
  const fs::path script = dir / "start.txt";
  std::ofstream(script) << "1 click UI/Menu/Solo\n";  // the level start saves the first run's coins
  std::vector<std::string> args{"--script", script.string(), "--seconds", "600", "--prefs", prefs.string()};
  if (!GetParam().window) args.insert(args.begin(), "--headless");
  const pid_t game = start(args, dir / "out.txt", GetParam().window);
  ASSERT_GT(game, 0);
  int status = 0;
  const bool saved = within(std::chrono::seconds(90), [&] { return fs::exists(wal) || waitpid(game, &status, WNOHANG) == game; });
  if (!saved || !fs::exists(wal)) {
    kill(game, SIGKILL);
    waitpid(game, &status, 0);
    FAIL() << "the game never saved: " << std::ifstream(dir / "out.txt").rdbuf();
  }
  ASSERT_EQ(kill(game, GetParam().signal), 0);
  const bool ended = within(std::chrono::seconds(30), [&] { return waitpid(game, &status, WNOHANG) == game; });
  if (!ended) {
    kill(game, SIGKILL);
    waitpid(game, &status, 0);
  }
  ASSERT_TRUE(ended) << "the game went on after the signal";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                              : "exit code " + std::to_string(WEXITSTATUS(status)));
  EXPECT_FALSE(fs::exists(wal)) << "the write-ahead log was left unfolded";
}

INSTANTIATE_TEST_SUITE_P(, StopSignalTest,
                         ::testing::Values(Stop{"HeadlessTerm", SIGTERM, false}, Stop{"HeadlessInterrupt", SIGINT, false},
                                           Stop{"WindowHangUp", SIGHUP, true}, Stop{"WindowTerm", SIGTERM, true}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace

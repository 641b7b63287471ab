#pragma once
// Runs part of a test in a child process: another running copy of the game, or a player
// without the rights to the file. The child reports through its exit code only.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace engine::testing {

// Forks, runs `body` in the child and returns its result as the child's exit code (0 = all
// well); -1 when the child did not exit normally.
inline int runInChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());  // no destructors or test reports in the child
  if (child < 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// One byte through a pipe, to order the steps of two processes.
class Signal {
 public:
  Signal() { EXPECT_EQ(pipe(ends_), 0); }
  ~Signal() {
    close(ends_[0]);
    close(ends_[1]);
  }
  void raise() { EXPECT_EQ(write(ends_[1], "x", 1), 1); }
  bool wait() {
    char byte = 0;
    return read(ends_[0], &byte, 1) == 1;
  }

 private:
  int ends_[2] = {-1, -1};
};

}  // namespace engine::testing

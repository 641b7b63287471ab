#pragma once
// Whether another running copy of the game plays on the same progress file. Each copy holds
// its progress in memory and saves all of it, so two writers would overwrite each other's
// coins; the copy that comes second learns so here and leaves the file alone.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace engine {

class InstanceLock {
 public:
  enum class State {
    Held,          // this process is the one copy saving to the file
    HeldElsewhere, // another running process holds it
    Unavailable,   // the file cannot be locked: nobody can tell (see problem())
  };

  // Tries once, without waiting. The lock is on the progress file itself, so every path that
  // leads to it (a symbolic link, a hard link, "..") finds the same lock, and nothing is made
  // beside it. Held until the object goes (or the process dies, however it dies).
  explicit InstanceLock(const std::filesystem::path& progressFile);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return state_; }
  const std::string& problem() const { return problem_; }
  // Whether `file` names the very file this lock was taken on (not a new one put in its place).
  bool isOn(const std::filesystem::path& file) const;

 private:
  int fd_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  State state_ = State::Unavailable;
  std::string problem_;
};

}  // namespace engine

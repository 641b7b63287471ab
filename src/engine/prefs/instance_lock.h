#pragma once
// Whether another running copy of the game plays on the same progress file. Each copy holds
// its progress in memory and saves all of it, so two writers would overwrite each other's
// coins; the copy that comes second learns so here and leaves the file alone.
#include <filesystem>
#include <string>

namespace engine {

class InstanceLock {
 public:
  enum class State {
    Held,          // this process is the one copy saving to the file
    HeldElsewhere, // another running process holds it
    Unavailable,   // the lock file cannot be made: nobody can tell (see problem())
  };

  // Tries once, without waiting. The lock is "<progress file>.lock" beside the file; it is
  // held by this process until the object goes (or the process dies, however it dies).
  explicit InstanceLock(const std::filesystem::path& progressFile);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return state_; }
  const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string problem_;
};

}  // namespace engine

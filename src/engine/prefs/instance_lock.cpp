#include "engine/prefs/instance_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

// A POSIX record lock: the kernel drops it when the process ends, kill -9 included, so a
// crashed copy never leaves the file locked. Such locks belong to the process, so two stores
// inside one process (tests) do not exclude each other; the game makes one store.
InstanceLock::InstanceLock(const std::filesystem::path& progressFile) {
  const std::string lockFile = progressFile.string() + ".lock";
  fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    problem_ = lockFile + " cannot be made: " + std::generic_category().message(errno);
    return;
  }
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (::fcntl(fd_, F_SETLK, &whole) == 0) {
    state_ = State::Held;
    return;
  }
  if (errno == EACCES || errno == EAGAIN) {
    state_ = State::HeldElsewhere;
  } else {
    problem_ = lockFile + " cannot be locked: " + std::generic_category().message(errno);
  }
  ::close(fd_);
  fd_ = -1;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine

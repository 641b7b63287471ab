#include "engine/prefs/instance_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/prefs/internal/browser_page.h"

namespace engine {
namespace {

// One byte far past anything SQLite locks in a database file (its locks sit just above 1 GB),
// so the two never meet.
constexpr off_t kLockedByte = 0x7fff0000;

// A lock of the open file description, not of the process: SQLite opening and closing its own
// descriptors of the file cannot drop it, and the kernel still drops it when the process ends,
// kill -9 included, so a crashed copy never leaves the file locked.
#if defined(F_OFD_SETLK) && !defined(__EMSCRIPTEN__)
constexpr int kSetLock = F_OFD_SETLK;
#else
constexpr int kSetLock = F_SETLK;  // per process (as in the browser): two stores in one process share it
#endif

}  // namespace

InstanceLock::InstanceLock(const std::filesystem::path& progressFile) {
  if (browser_page::anotherTabSaves()) {
    state_ = State::HeldElsewhere;
    return;
  }
  fd_ = ::open(progressFile.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) {
    problem_ = "the file cannot be opened to lock it: " + std::generic_category().message(errno);
    return;
  }
  struct stat info {};
  if (::fstat(fd_, &info) == 0) {
    device_ = info.st_dev;
    inode_ = info.st_ino;
  }
  struct flock byte {};
  byte.l_type = F_WRLCK;
  byte.l_whence = SEEK_SET;
  byte.l_start = kLockedByte;
  byte.l_len = 1;
  if (::fcntl(fd_, kSetLock, &byte) == 0) {
    state_ = State::Held;
    return;
  }
  if (errno == EACCES || errno == EAGAIN) {
    state_ = State::HeldElsewhere;
  } else {
    problem_ = "the file cannot be locked: " + std::generic_category().message(errno);
  }
  ::close(fd_);
  fd_ = -1;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool InstanceLock::isOn(const std::filesystem::path& file) const {
  struct stat info {};
  return fd_ >= 0 && ::stat(file.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_;
}

}  // namespace engine

/*
 * A background thread opens its own connection, takes an exclusive transaction, sleeps for the
 * hold time and commits, while release() and the destructor join it and so block until the lock is
 * gone.
 */
#pragma once
// Another program holds a progress file's write lock for a while.
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

namespace engine::testing {

class LockHolder {
 public:
  LockHolder(const std::filesystem::path& file, std::chrono::milliseconds hold) {
    std::promise<void> locked;
    auto isLocked = locked.get_future();
    thread_ = std::thread([file, hold, &locked, this] {
      sqlite3* db = nullptr;
      sqlite3_open(file.c_str(), &db);
      ok_ = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
      locked.set_value();
      std::this_thread::sleep_for(hold);
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_close(db);
    });
    // Without this wait a test could open the file before the lock is taken, or read ok_ too
    // early.
    isLocked.wait();
  }
  ~LockHolder() { release(); }
  void release() {
    if (thread_.joinable()) thread_.join();
  }
  bool locked() const { return ok_; }

 private:
  std::thread thread_;
  bool ok_ = false;
};

}  // namespace engine::testing

#pragma once
// One open progress file: the SQLite connection and the few statements the preferences store
// runs on it. Only progress_file.cpp sees SQLite; the store above decides what to do when a
// file cannot be used.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ProgressFile {
 public:
  using Entry = std::pair<std::string, int>;

  // Why a file could not be opened, which decides what the store does about it.
  enum class Trouble {
    None,
    BadFile,     // not a database, wrong schema, damaged: a regular file to move aside
    NotAFile,    // a folder, device, pipe...: never touched, the session runs from memory
    OutOfReach,  // may well be fine (held by another program, out of memory, no folder): retry later
  };

  struct Opened {
    std::unique_ptr<ProgressFile> file;  // null when the file cannot be used
    // When `file` is null: what is wrong, in words for the log, and what kind of trouble.
    std::string problem;
    Trouble trouble = Trouble::None;
    // The valid entries, and one description per stored row that is not a valid entry.
    std::vector<Entry> entries;
    std::vector<std::string> rejectedRows;
  };

  // Opens `path`, creating it and its folder with the current schema when it is absent. A
  // file that may only be read (another user's permissions) opens read-only. Opening waits up
  // to `openWait` for another program's lock on the file; each write after it up to `saveWait`.
  static Opened open(const std::filesystem::path& path, std::chrono::milliseconds openWait,
                     std::chrono::milliseconds saveWait);
  ~ProgressFile();

  struct Connection;  // the SQLite connection; defined in progress_file.cpp

  // True when the file could only be opened for reading: write() always fails.
  bool readOnly() const;

  // Writes the entries in one transaction. Returns what went wrong if it did not commit,
  // in which case the file is as it was before the call.
  std::optional<std::string> write(const std::vector<std::pair<std::string_view, int>>& entries);
  // A copy of the whole database as it stands, the commits still in its write-ahead log
  // included, as a new single file at `to`. What went wrong, if it could not be made.
  std::optional<std::string> keepCopy(const std::filesystem::path& to) const;
  // Deletes the rows that open() rejected, so that they are reported only once.
  std::optional<std::string> deleteRejectedRows();

 private:
  explicit ProgressFile(std::unique_ptr<Connection> connection);

  std::unique_ptr<Connection> connection_;
  std::vector<std::int64_t> rejectedRowIds_;
};

}  // namespace engine

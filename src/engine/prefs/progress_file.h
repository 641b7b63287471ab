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
  // A record: a run of bytes kept whole under a key of its own (a level's best run).
  using Record = std::pair<std::string, std::string>;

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
    // The valid entries and records, and one description per stored row that is neither.
    std::vector<Entry> entries;
    std::vector<Record> records;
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

  // Writes the entries and records in one transaction. Returns what went wrong if it did not
  // commit, in which case the file is as it was before the call.
  std::optional<std::string> write(const std::vector<std::pair<std::string_view, int>>& entries,
                                   const std::vector<std::pair<std::string_view, std::string_view>>& records = {});
  // A copy of the whole database as it stands, the commits still in its write-ahead log
  // included, as a new single file at `to`. What went wrong, if it could not be made.
  std::optional<std::string> keepCopy(const std::filesystem::path& to) const;
  // The longest record a file may hold: a longer one is a rejected row.
  static constexpr std::size_t kLongestRecord = 16384;
  // Deletes the rows that open() rejected, so that they are reported only once.
  std::optional<std::string> deleteRejectedRows();

 private:
  explicit ProgressFile(std::unique_ptr<Connection> connection);

  std::unique_ptr<Connection> connection_;
  // Per table (the entries', the records'), the rows open() rejected.
  std::vector<std::int64_t> rejectedRowIds_[2];
};

}  // namespace engine

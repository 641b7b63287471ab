#pragma once
// One open progress file: the SQLite connection and the few statements the preferences store
// runs on it. Only progress_file.cpp sees SQLite; the store above decides what to do when a
// file cannot be used.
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

  struct Opened {
    std::unique_ptr<ProgressFile> file;  // null when the file cannot be used
    // When `file` is null: what is wrong, in words for the log.
    std::string problem;
    // When `file` is null: true if the file itself is bad (not a database, wrong schema,
    // damaged, unreadable) and should be moved aside; false if it may well be fine but is
    // out of reach for now (held by another program, out of memory, folder not creatable).
    bool fileIsBad = false;
    // The valid entries, and one description per stored row that is not a valid entry.
    std::vector<Entry> entries;
    std::vector<std::string> rejectedRows;
  };

  // Opens `path`, creating it and its folder with the current schema when it is absent.
  static Opened open(const std::filesystem::path& path);
  ~ProgressFile();

  struct Connection;  // the SQLite connection; defined in progress_file.cpp

  // Writes the entries in one transaction. Returns what went wrong if it did not commit,
  // in which case the file is as it was before the call.
  std::optional<std::string> write(const std::vector<std::pair<std::string_view, int>>& entries);
  // Deletes the rows that open() rejected, so that they are reported only once.
  std::optional<std::string> deleteRejectedRows();

 private:
  explicit ProgressFile(std::unique_ptr<Connection> connection);

  std::unique_ptr<Connection> connection_;
  std::vector<std::int64_t> rejectedRowIds_;
};

}  // namespace engine

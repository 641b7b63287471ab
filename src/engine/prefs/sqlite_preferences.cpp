#include <chrono>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/progress_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMemoryOnly = "; progress is kept in memory for this session only";

std::string fileLabel(const fs::path& path) { return "Saved progress file " + path.string(); }

// Beside the bad file, under a name no other file has: progress.db.corrupt-<unix time>, with
// -2, -3... added when files are set aside more than once in the same second.
fs::path freeNameBeside(const fs::path& file) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::string base = file.string() + ".corrupt-" +
                           std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
  fs::path candidate = base;
  std::error_code error;
  for (int n = 2; fs::exists(fs::symlink_status(candidate, error)); ++n)
    candidate = base + "-" + std::to_string(n);
  return candidate;
}

// An unfinished journal belongs to the file it was written for, so it goes along and the
// set-aside copy stays whole. Best effort only: SQLite discards a leftover journal found
// beside a new, empty file, so one left behind cannot leak into the fresh start.
void moveJournalsAlong(const fs::path& from, const fs::path& to) {
  for (const char* suffix : {"-journal", "-wal"}) {
    std::error_code ignored;
    fs::rename(from.string() + suffix, to.string() + suffix, ignored);
  }
}

// Moves a file that cannot be used aside and opens a fresh one in its place. Null when the
// session has to run from memory. Every outcome is one warning that names the file.
std::unique_ptr<ProgressFile> replaceBadFile(const fs::path& path, const ProgressFile::Opened& failed,
                                             Log& log) {
  const std::string problem = " (" + failed.problem + ")";
  std::error_code error;
  if (!failed.fileIsBad || !fs::exists(fs::symlink_status(path, error))) {
    log.warning(fileLabel(path) + " cannot be used" + problem + std::string(kMemoryOnly));
    return nullptr;
  }
  const fs::path aside = freeNameBeside(path);
  fs::rename(path, aside, error);
  if (error) {
    log.warning(fileLabel(path) + " is unusable" + problem + " and could not be moved aside (" +
                error.message() + ")" + std::string(kMemoryOnly));
    return nullptr;
  }
  moveJournalsAlong(path, aside);
  ProgressFile::Opened fresh = ProgressFile::open(path);
  if (!fresh.file) {
    log.warning(fileLabel(path) + " was unusable" + problem + " and is kept as " + aside.string() +
                ", but a fresh one cannot be made (" + fresh.problem + ")" + std::string(kMemoryOnly));
    return nullptr;
  }
  log.warning(fileLabel(path) + " was unusable" + problem + "; it is kept as " + aside.string() +
              " and progress starts fresh");
  return std::move(fresh.file);
}

std::string listRejected(const std::vector<std::string>& rejected) {
  constexpr std::size_t kListed = 10;  // a hostile file may hold thousands
  std::string list;
  for (std::size_t i = 0; i < rejected.size() && i < kListed; ++i) list += (i == 0 ? "" : "; ") + rejected[i];
  if (rejected.size() > kListed) list += "; and " + std::to_string(rejected.size() - kListed) + " more";
  return list;
}

// Rows that are not game entries are left out, so reads of their keys give the fallback. The
// file as it was is copied aside before those rows are deleted; when no copy can be made they
// stay in the file (and are reported again next time) rather than be destroyed.
void setRejectedRowsAside(const fs::path& path, ProgressFile& file, const std::vector<std::string>& rejected,
                          Log& log) {
  std::string message =
      fileLabel(path) + " has entries the game cannot use, which are ignored: " + listRejected(rejected);
  std::error_code error;
  const fs::path copy = freeNameBeside(path);
  fs::copy_file(path, copy, error);
  if (error) {
    message += ". No copy of the file could be kept (" + error.message() + "), so they stay in it";
  } else if (auto problem = file.deleteRejectedRows()) {
    message +=
        ". The file as it was is kept as " + copy.string() + "; they could not be removed (" + *problem + ")";
  } else {
    message += ". The file as it was is kept as " + copy.string();
  }
  log.warning(message);
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::filesystem::path file, Log& log)
    : path_(std::move(file)), log_(log) {}

// Writes not yet saved are dropped here, exactly as when the game is killed.
SqlitePreferences::~SqlitePreferences() = default;

std::unique_ptr<SqlitePreferences> SqlitePreferences::open(const std::filesystem::path& file, Log& log) {
  std::unique_ptr<SqlitePreferences> prefs(new SqlitePreferences(file, log));
  ProgressFile::Opened opened = ProgressFile::open(file);
  if (!opened.file) {
    prefs->file_ = replaceBadFile(file, opened, log);
    prefs->memoryOnly_ = prefs->file_ == nullptr;
    return prefs;
  }
  if (!opened.rejectedRows.empty()) setRejectedRowsAside(file, *opened.file, opened.rejectedRows, log);
  for (auto& [key, value] : opened.entries) prefs->values_.insert_or_assign(std::move(key), value);
  prefs->file_ = std::move(opened.file);
  return prefs;
}

int SqlitePreferences::getInt(std::string_view key, int fallback) const {
  auto found = values_.find(key);
  return found == values_.end() ? fallback : found->second;
}

void SqlitePreferences::setInt(std::string_view key, int value) {
  auto [entry, added] = values_.insert_or_assign(std::string(key), value);
  unsaved_.insert(entry->first);
}

void SqlitePreferences::save() {
  if (memoryOnly_) return;
  if (!file_ && !reopenForSave()) return;
  if (unsaved_.empty()) return;
  std::vector<std::pair<std::string_view, int>> batch;
  batch.reserve(unsaved_.size());
  for (const std::string& key : unsaved_) batch.emplace_back(key, values_.find(key)->second);
  if (auto problem = file_->write(batch)) {
    warnSaveFailed(*problem);
    file_.reset();  // the next save opens the file again: it may have been deleted or replaced
    return;
  }
  unsaved_.clear();
}

bool SqlitePreferences::reopenForSave() {
  ProgressFile::Opened opened = ProgressFile::open(path_);
  if (!opened.file) {
    warnSaveFailed(opened.problem);
    return false;
  }
  file_ = std::move(opened.file);
  // The file may be a new, empty one now; memory holds the whole progress, so all of it goes in.
  for (const auto& entry : values_) unsaved_.insert(entry.first);
  return true;
}

void SqlitePreferences::warnSaveFailed(const std::string& problem) {
  log_.warning("Could not save progress to " + path_.string() + " (" + problem +
               "); the values are kept in memory and the next save tries again");
}

}  // namespace engine

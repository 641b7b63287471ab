#include <chrono>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/internal/browser_page.h"
#include "engine/prefs/instance_lock.h"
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
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::error_code ignored;
    fs::rename(from.string() + suffix, to.string() + suffix, ignored);
  }
}

// Moves a damaged file aside and opens a fresh one in its place. Null when the session has to
// run from memory. Only a regular file is ever moved: a device or a folder at the path is the
// player's (or the system's) and is left as it is. Every outcome is one warning naming the file.
std::unique_ptr<ProgressFile> replaceBadFile(const fs::path& path, const ProgressFile::Opened& failed,
                                             Log& log, const SqlitePreferences::LockWaits& waits) {
  const std::string problem = " (" + failed.problem + ")";
  std::error_code error;
  if (!fs::is_regular_file(fs::symlink_status(path, error))) {
    log.warning(fileLabel(path) + " cannot be used" + problem + "; it is left as it is" + std::string(kMemoryOnly));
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
  ProgressFile::Opened fresh = ProgressFile::open(path, waits.atStart, waits.atSave);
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
// stay in the file (and are reported again next time) rather than be destroyed. A session
// that does not write the file leaves them where they are.
void setRejectedRowsAside(const fs::path& path, ProgressFile& file, const std::vector<std::string>& rejected,
                          bool mayWrite, Log& log) {
  std::string message =
      fileLabel(path) + " has entries the game cannot use, which are ignored: " + listRejected(rejected);
  if (!mayWrite) {
    log.warning(message);
    return;
  }
  const fs::path copy = freeNameBeside(path);
  if (auto notKept = file.keepCopy(copy)) {
    message += ". No copy of the file could be kept (" + *notKept + "), so they stay in it";
  } else if (auto problem = file.deleteRejectedRows()) {
    message +=
        ". The file as it was is kept as " + copy.string() + "; they could not be removed (" + *problem + ")";
  } else {
    message += ". The file as it was is kept as " + copy.string();
  }
  log.warning(message);
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::filesystem::path file, Log& log, const LockWaits& waits)
    : path_(std::move(file)), log_(log), waits_(waits) {}

ProgressFile::Opened SqlitePreferences::openFile(std::chrono::milliseconds wait) const {
  return ProgressFile::open(path_, wait, waits_.atSave);
}

SqlitePreferences::~SqlitePreferences() {
  if (mode_ != Mode::Saving || pending_.empty()) return;
  const std::size_t count = pending_.size();
  if (writePending()) {
    log_.info("Progress that earlier saves could not write was saved to " + path_.string() + " at exit");
  } else {
    log_.warning("Progress could not be saved to " + path_.string() + " at exit; " + std::to_string(count) +
                 (count == 1 ? " changed entry is" : " changed entries are") + " lost");
  }
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::open(const std::filesystem::path& file, Log& log,
                                                           const LockWaits& waits) {
  std::unique_ptr<SqlitePreferences> prefs(new SqlitePreferences(file, log, waits));
  prefs->startWith(prefs->openFile(waits.atStart));
  return prefs;
}

void SqlitePreferences::startWith(ProgressFile::Opened opened) {
  using Trouble = ProgressFile::Trouble;
  if (!opened.file) {
    switch (opened.trouble) {
      case Trouble::OutOfReach:
        // Retried at each save; the values the file holds are taken in once it opens.
        log_.warning(fileLabel(path_) + " cannot be opened for now (" + opened.problem +
                     "); progress is kept in memory until the file can be reached, each save tries it again, "
                     "and what it holds then counts over what this session started with");
        fileRead_ = false;
        failing_ = true;  // this was the warning for the saves that fail until it opens
        return;
      case Trouble::BadFile:
        // The lock is taken on the damaged file first, so that a copy of the game playing on it
        // keeps it; then on the fresh one that takes its place.
        if (claimFile()) file_ = replaceBadFile(path_, opened, log_, waits_);
        if (file_) claimFile();
        if (mode_ == Mode::Saving && !file_) mode_ = Mode::MemoryOnly;
        return;
      case Trouble::NotAFile:
      case Trouble::None:
        log_.warning(fileLabel(path_) + " cannot be used (" + opened.problem + "); it is left as it is" +
                     std::string(kMemoryOnly));
        mode_ = Mode::MemoryOnly;
        return;
    }
  }
  if (opened.file->readOnly()) {
    log_.warning(fileLabel(path_) +
                 " can only be read; the game plays with its progress, but nothing will be saved this session");
    mode_ = Mode::PlayOnly;
  } else {
    claimFile();
  }
  if (!opened.rejectedRows.empty())
    setRejectedRowsAside(path_, *opened.file, opened.rejectedRows, mode_ == Mode::Saving, log_);
  for (auto& [key, value] : opened.entries) values_.insert_or_assign(std::move(key), value);
  for (auto& [key, bytes] : opened.records) records_.insert_or_assign(std::move(key), std::move(bytes));
  file_ = std::move(opened.file);
}

// Makes sure this is the one running copy of the game that saves to the file (the one at the
// path now: a file put in its place is claimed anew); otherwise the session plays without
// saving, and says why.
bool SqlitePreferences::claimFile() {
  if (lock_ && lock_->state() == InstanceLock::State::Held && lock_->isOn(path_)) return true;
  lock_ = std::make_unique<InstanceLock>(path_);
  switch (lock_->state()) {
    case InstanceLock::State::Held:
      return true;
    case InstanceLock::State::HeldElsewhere:
      log_.warning(fileLabel(path_) +
                   " is in use by another running copy of the game; this one plays with the progress as it "
                   "is now and saves nothing, so that the two do not overwrite each other");
      mode_ = Mode::PlayOnly;
      return false;
    case InstanceLock::State::Unavailable:
      // Not saving at all would lose every coin of every session; another copy started on the
      // same file is the smaller risk, and the player hears of it once.
      if (!toldUnlocked_) {
        log_.warning(fileLabel(path_) + " cannot be locked (" + lock_->problem() +
                     "); the game saves to it, but a second copy of the game started on it could overwrite "
                     "this one's progress");
        toldUnlocked_ = true;
      }
      return true;
  }
  return false;
}

int SqlitePreferences::getInt(std::string_view key, int fallback) const {
  auto found = values_.find(key);
  return found == values_.end() ? fallback : found->second;
}

bool SqlitePreferences::contains(std::string_view key) const { return values_.find(key) != values_.end(); }

void SqlitePreferences::setInt(std::string_view key, int value) {
  auto [entry, added] = values_.insert_or_assign(std::string(key), value);
  unsaved_.numbers.insert(entry->first);
}

std::string SqlitePreferences::getRecord(std::string_view key) const {
  auto found = records_.find(key);
  return found == records_.end() ? std::string() : found->second;
}

void SqlitePreferences::setRecord(std::string_view key, std::string bytes) {
  if (bytes.size() > kLongestRecord) {
    log_.warning("The record \"" + std::string(key) + "\" is not kept: it holds " + std::to_string(bytes.size()) +
                 " bytes, more than the " + std::to_string(kLongestRecord) + " a record may");
    return;
  }
  auto [entry, added] = records_.insert_or_assign(std::string(key), std::move(bytes));
  unsaved_.records.insert(entry->first);
}

void SqlitePreferences::save() {
  if (mode_ != Mode::Saving) return;
  pending_.merge(unsaved_);
  unsaved_.clear();
  if (!pending_.empty()) writePending();
}

bool SqlitePreferences::writePending() {
  if (!file_ && !reopenForSave()) return false;
  std::vector<std::pair<std::string_view, int>> batch;
  batch.reserve(pending_.numbers.size());
  for (const std::string& key : pending_.numbers) batch.emplace_back(key, values_.find(key)->second);
  std::vector<std::pair<std::string_view, std::string_view>> records;
  records.reserve(pending_.records.size());
  for (const std::string& key : pending_.records) records.emplace_back(key, records_.find(key)->second);
  if (auto problem = file_->write(batch, records)) {
    warnSaveFailed(*problem);
    file_.reset();  // the next save opens the file again: it may have been deleted or replaced
    return false;
  }
  pending_.clear();
  failing_ = false;
  browser_page::saveWritten();
  return true;
}

bool SqlitePreferences::reopenForSave() {
  ProgressFile::Opened opened = openFile(waits_.atSave);
  if (!opened.file || opened.file->readOnly()) {
    warnSaveFailed(opened.file ? "it can only be read now" : opened.problem);
    return false;
  }
  if (!claimFile()) return false;
  if (!fileRead_) {
    // The file was out of reach when the game started, so this session began from nothing: a
    // first run seeded in memory, and whatever was built on it. The stored progress is the
    // player's and wins; only entries the file does not hold are added to it.
    for (auto& [key, value] : opened.entries) {
      pending_.numbers.erase(key);
      unsaved_.numbers.erase(key);
      values_.insert_or_assign(std::move(key), value);
    }
    for (auto& [key, bytes] : opened.records) {
      pending_.records.erase(key);
      unsaved_.records.erase(key);
      records_.insert_or_assign(std::move(key), std::move(bytes));
    }
    fileRead_ = true;
    log_.warning(fileLabel(path_) +
                 " could be opened now; its stored progress is played from here on, over what this session "
                 "started with, and saves reach it again");
  } else {
    // The file may be a new, empty one now; memory holds the whole progress, so all of it goes in.
    for (const auto& entry : values_) pending_.numbers.insert(entry.first);
    for (const auto& entry : records_) pending_.records.insert(entry.first);
  }
  file_ = std::move(opened.file);
  return true;
}

void SqlitePreferences::warnSaveFailed(const std::string& problem) {
  if (failing_) return;  // one warning per run of failed saves, not one per coin
  failing_ = true;
  log_.warning("Could not save progress to " + path_.string() + " (" + problem +
               "); the values are kept in memory and the next save tries again");
}

}  // namespace engine

#include "engine/prefs/progress_file.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iterator>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

// Version 1 is one table of (key TEXT PRIMARY KEY, value INTEGER), and, made by the first save
// of a record, a table of records (key TEXT PRIMARY KEY, value BLOB), which a game that knows
// no records never reads. A later layout raises this number, and prepareSchema() gains the
// step that upgrades older files to it.
constexpr int kSchemaVersion = 1;

using Trouble = ProgressFile::Trouble;

// Why a file cannot be used, thrown inside this file and turned into Opened at its edge.
class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& problem, Trouble trouble = Trouble::BadFile)
      : std::runtime_error(problem), trouble_(trouble) {}
  Trouble trouble() const { return trouble_; }

 private:
  Trouble trouble_;
};

// Which file a path names right now, to notice one moved or deleted while the game runs.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

std::string_view columnText(sqlite3_stmt* row, int column) {
  const unsigned char* text = sqlite3_column_text(row, column);
  if (text == nullptr) return {};
  return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(row, column))};
}

// Stored text as it may appear in a log line: a hostile file can hold anything, so only
// printable characters, and not too many of them.
std::string quoted(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string out = "\"";
  for (char c : text.substr(0, kShown)) out += (c >= ' ' && c <= '~') ? c : '?';
  if (text.size() > kShown) out += "...";
  return out + "\"";
}

// Why a stored value is not one of the game's 32-bit entries; nothing when it is one.
std::optional<std::string> whyNotAnEntryValue(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 value = sqlite3_column_int64(row, column);
      if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return "holds " + std::to_string(value) + ", outside the 32-bit range";
      }
      return std::nullopt;
    }
    case SQLITE_NULL:
      return "holds no value";
    case SQLITE_BLOB:
      return "holds binary data, not an integer";
    default:  // text, or a number with a fraction
      return "holds " + quoted(columnText(row, column)) + ", not an integer";
  }
}

}  // namespace

struct ProgressFile::Connection {
  sqlite3* db = nullptr;
  std::filesystem::path path;
  FileIdentity identity;
  bool readOnly = false;
  bool writeAheadLog = false;  // switched on by the first write
  Statement upsert;  // prepared once: a save runs it on the game's frame
  Statement recordUpsert;  // prepared by the first save of a record, once its table is there

  ~Connection() {
    upsert.reset();
    recordUpsert.reset();
    // Back to a single file on disk while the game is not running: one that can be copied
    // alone, and read by a user who may not create the log's shared-memory file beside it.
    if (writeAheadLog) sqlite3_exec(db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
  }

  Failure failure(int code) const {
    if (db != nullptr && sqlite3_extended_errcode(db) == SQLITE_READONLY_DBMOVED) {
      return Failure("the file was moved or deleted while the game was running");
    }
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    const int primary = code & 0xff;
    if (db != nullptr && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR)) {
      if (const int error = sqlite3_system_errno(db); error != 0) {
        text += ": " + std::generic_category().message(error);
      }
    }
    // Only a file SQLite finds damaged or foreign is bad. Locked by another program, out of
    // memory or disk space, unreadable for this user: the file itself may be perfectly good.
    const bool fileIsBad = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
    return Failure(text, fileIsBad ? Trouble::BadFile : Trouble::OutOfReach);
  }

  void check(int code) const {
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) throw failure(code);
  }

  void run(const std::string& sql) const { check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr)); }

  Statement prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr));
    return Statement(statement);
  }

  // True while the statement yields rows, false once it is done.
  bool step(const Statement& statement) const {
    const int code = sqlite3_step(statement.get());
    check(code);
    return code == SQLITE_ROW;
  }

  // A query that always yields a row, stepped onto that row.
  Statement queryFirstRow(const char* sql) const {
    Statement statement = prepare(sql);
    if (!step(statement)) throw Failure(std::string("no answer to ") + sql);
    return statement;
  }

  template <typename Work>
  void inTransaction(Work&& work) const {
    run("BEGIN IMMEDIATE");
    try {
      work();
      run("COMMIT");
    } catch (...) {
      if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }
};

namespace {

using Connection = ProgressFile::Connection;

// A folder or a device where the file should be cannot be handed to SQLite; a missing file
// is a fresh install, whose folder may not exist yet either.
void checkPlaceForFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (std::filesystem::is_directory(status)) throw Failure("it is a folder, not a file", Trouble::NotAFile);
  if (std::filesystem::exists(status)) {
    if (!std::filesystem::is_regular_file(status))
      throw Failure("it is not a regular file (a device, pipe or socket)", Trouble::NotAFile);
    return;
  }
  if (path.has_parent_path()) {
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) throw Failure("its folder cannot be created: " + error.message(), Trouble::OutOfReach);
  }
  // Said so, rather than as whatever SQLite's attempts to make the file last ran into.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    throw Failure("there is no such file yet and its folder " + folder.string() + " cannot be written (" +
                      std::generic_category().message(errno) + ")",
                  Trouble::OutOfReach);
}

// Write-ahead log with synchronous=NORMAL: a save appends its pages to the -wal file and
// returns without waiting for the disk, a small fraction of a millisecond on the frame. A
// commit is in the operating system's hands when the save returns, so it survives the game
// being killed at any moment (a power cut may lose the last saves, never the file's
// consistency: the next open plays back only whole transactions). The -wal and -shm files
// beside the progress file are folded back into it when the game closes it. The file is
// switched to that mode only at the first write (switchToWriteAheadLog), so that a file
// which is only read, or is set aside, stays byte for byte as it was.
void configure(Connection& connection, std::chrono::milliseconds openWait) {
  connection.readOnly = sqlite3_db_readonly(connection.db, "main") == 1;
  sqlite3_busy_timeout(connection.db, static_cast<int>(openWait.count()));
  if (!connection.readOnly) connection.run("PRAGMA synchronous = NORMAL");
  Statement check = connection.queryFirstRow("PRAGMA quick_check");
  if (const std::string_view verdict = columnText(check.get(), 0); verdict != "ok") {
    throw Failure("its contents are damaged: " + quoted(verdict));
  }
}

// Whether the table has the two columns (key TEXT PRIMARY KEY, value `valueType`); a table
// that is not there has none.
bool hasKeyValueTable(const Connection& connection, const char* table, std::string_view valueType) {
  struct Column {
    std::string_view name;
    std::string_view type;
    int primaryKey;
  };
  const Column expected[] = {{"key", "TEXT", 1}, {"value", valueType, 0}};
  Statement columns = connection.prepare((std::string("PRAGMA table_info(") + table + ")").c_str());
  std::size_t seen = 0;
  while (connection.step(columns)) {
    if (seen == std::size(expected)) return false;
    const Column& want = expected[seen++];
    if (columnText(columns.get(), 1) != want.name || columnText(columns.get(), 2) != want.type ||
        sqlite3_column_int(columns.get(), 5) != want.primaryKey) {
      return false;
    }
  }
  return seen == std::size(expected);
}

bool hasTable(const Connection& connection, const char* table) {
  Statement tables = connection.prepare("SELECT count(*) FROM sqlite_master WHERE name = ?1");
  connection.check(sqlite3_bind_text(tables.get(), 1, table, -1, SQLITE_STATIC));
  connection.step(tables);
  return sqlite3_column_int64(tables.get(), 0) != 0;
}

void prepareSchema(const Connection& connection) {
  const sqlite3_int64 version =
      sqlite3_column_int64(connection.queryFirstRow("PRAGMA user_version").get(), 0);
  if (version == 0) {
    // A brand-new file, or an empty one left by a crash right after it was created.
    Statement objects = connection.queryFirstRow("SELECT count(*) FROM sqlite_master");
    if (sqlite3_column_int64(objects.get(), 0) != 0)
      throw Failure("it holds some other data, not saved progress");
    if (connection.readOnly) return;  // nothing saved yet, and nothing can be: an empty session
    connection.inTransaction([&] {
      connection.run("CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
      connection.run("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    });
    return;
  }
  if (version > kSchemaVersion) {
    throw Failure("it was written by a newer version of the game (schema version " + std::to_string(version) +
                  ", this one reads up to " + std::to_string(kSchemaVersion) + ")");
  }
  if (version != kSchemaVersion) throw Failure("it has an unknown schema version " + std::to_string(version));
  if (!hasKeyValueTable(connection, "progress", "INTEGER"))
    throw Failure("its progress table is missing or has the wrong columns");
  if (hasTable(connection, "records") && !hasKeyValueTable(connection, "records", "BLOB"))
    throw Failure("its records table has the wrong columns");
}

using RejectedRowIds = std::vector<std::int64_t>[2];

void readEntries(const Connection& connection, ProgressFile::Opened& result, RejectedRowIds& rejectedRowIds) {
  if (!hasTable(connection, "progress")) return;  // an empty file that may only be read
  Statement rows = connection.prepare("SELECT rowid, key, value FROM progress");
  while (connection.step(rows)) {
    sqlite3_stmt* row = rows.get();
    const sqlite3_int64 rowId = sqlite3_column_int64(row, 0);
    std::optional<std::string> rejection;
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) {
      rejection = "an entry whose key is not text";
    } else if (auto why = whyNotAnEntryValue(row, 2)) {
      rejection = quoted(columnText(row, 1)) + " " + *why;
    }
    if (rejection) {
      result.rejectedRows.push_back(std::move(*rejection));
      rejectedRowIds[0].push_back(rowId);
      continue;
    }
    result.entries.emplace_back(std::string(columnText(row, 1)), sqlite3_column_int(row, 2));
  }
}

// Why a stored record is not one the game may read; nothing when it is one.
std::optional<std::string> whyNotARecord(sqlite3_stmt* row) {
  if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return "a record whose key is not text";
  const std::string key = quoted(columnText(row, 1));
  if (sqlite3_column_type(row, 2) != SQLITE_BLOB) return "the record " + key + " is not binary data";
  if (const int size = sqlite3_column_bytes(row, 2); static_cast<std::size_t>(size) > ProgressFile::kLongestRecord)
    return "the record " + key + " holds " + std::to_string(size) + " bytes, more than the " +
           std::to_string(ProgressFile::kLongestRecord) + " a record may";
  return std::nullopt;
}

void readRecords(const Connection& connection, ProgressFile::Opened& result, RejectedRowIds& rejectedRowIds) {
  if (!hasTable(connection, "records")) return;
  Statement rows = connection.prepare("SELECT rowid, key, value FROM records");
  while (connection.step(rows)) {
    sqlite3_stmt* row = rows.get();
    if (auto why = whyNotARecord(row)) {
      result.rejectedRows.push_back(std::move(*why));
      rejectedRowIds[1].push_back(sqlite3_column_int64(row, 0));
      continue;
    }
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 2));
    result.records.emplace_back(std::string(columnText(row, 1)),
                                bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(row, 2)))
                                      : std::string());
  }
}

}  // namespace

ProgressFile::ProgressFile(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

ProgressFile::~ProgressFile() = default;

ProgressFile::Opened ProgressFile::open(const std::filesystem::path& path, std::chrono::milliseconds openWait,
                                        std::chrono::milliseconds saveWait) {
  Opened result;
  try {
    checkPlaceForFile(path);
    auto connection = std::make_unique<Connection>();
    connection->path = path;
    // A file this user may not write is opened read-only from the start: that way SQLite can
    // read it even when it was left in write-ahead-log mode in a folder the user cannot write.
    const bool mayWrite = ::access(path.c_str(), F_OK) != 0 || ::access(path.c_str(), W_OK) == 0;
    const int flags = mayWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    connection->check(sqlite3_open_v2(path.c_str(), &connection->db, flags, nullptr));
    configure(*connection, openWait);
    prepareSchema(*connection);
    RejectedRowIds rejectedRowIds;
    readEntries(*connection, result, rejectedRowIds);
    readRecords(*connection, result, rejectedRowIds);
    if (auto identity = identityOf(path)) connection->identity = *identity;
    sqlite3_busy_timeout(connection->db, static_cast<int>(saveWait.count()));
    result.file.reset(new ProgressFile(std::move(connection)));
    for (int table = 0; table < 2; ++table) result.file->rejectedRowIds_[table] = std::move(rejectedRowIds[table]);
  } catch (const Failure& failure) {
    result = Opened{nullptr, failure.what(), failure.trouble(), {}, {}, {}};
  } catch (const std::exception& error) {  // out of memory or a file system error
    result = Opened{nullptr, error.what(), Trouble::OutOfReach, {}, {}, {}};
  }
  return result;
}

bool ProgressFile::readOnly() const { return connection_->readOnly; }

namespace {

// SQLite would go on writing into a file that was deleted or renamed while it was open, and
// those saves would vanish with the game; a save checks that the path still names its file.
void checkStillInPlace(const Connection& connection) {
  if (connection.readOnly) throw Failure("the file can only be read");
  if (identityOf(connection.path) != connection.identity)
    throw Failure("the file was moved or deleted while the game was running");
}

void switchToWriteAheadLog(Connection& connection) {
  if (connection.writeAheadLog) return;
  Statement mode = connection.queryFirstRow("PRAGMA journal_mode = WAL");
  // A file system without shared memory keeps the rollback journal, which is as safe, only slower.
  connection.writeAheadLog = true;
}

void prepareForWrite(Connection& connection) {
  checkStillInPlace(connection);
  switchToWriteAheadLog(connection);
}

}  // namespace

std::optional<std::string> ProgressFile::write(
    const std::vector<std::pair<std::string_view, int>>& entries,
    const std::vector<std::pair<std::string_view, std::string_view>>& records) {
  Connection& connection = *connection_;
  try {
    prepareForWrite(connection);
    if (!connection.upsert) {
      connection.upsert = connection.prepare(
          "INSERT INTO progress (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
          "excluded.value");
    }
    sqlite3_stmt* upsert = connection.upsert.get();
    connection.inTransaction([&] {
      for (const auto& [key, value] : entries) {
        sqlite3_reset(upsert);
        connection.check(sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8));
        connection.check(sqlite3_bind_int(upsert, 2, value));
        connection.step(connection.upsert);
      }
      if (records.empty()) return;
      if (!connection.recordUpsert) {
        connection.run("CREATE TABLE IF NOT EXISTS records (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)");
        connection.recordUpsert = connection.prepare(
            "INSERT INTO records (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
            "excluded.value");
      }
      sqlite3_stmt* recordUpsert = connection.recordUpsert.get();
      for (const auto& [key, bytes] : records) {
        sqlite3_reset(recordUpsert);
        connection.check(sqlite3_bind_text64(recordUpsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8));
        connection.check(sqlite3_bind_blob64(recordUpsert, 2, bytes.data(), bytes.size(), SQLITE_STATIC));
        connection.step(connection.recordUpsert);
      }
    });
    sqlite3_reset(upsert);
    if (connection.recordUpsert) sqlite3_reset(connection.recordUpsert.get());
  } catch (const std::exception& error) {
    return error.what();
  }
  return std::nullopt;
}

std::optional<std::string> ProgressFile::keepCopy(const std::filesystem::path& to) const {
  sqlite3* copy = nullptr;
  std::optional<std::string> problem;
  if (sqlite3_open_v2(to.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    problem = copy ? sqlite3_errmsg(copy) : "out of memory";
  } else if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", connection_->db, "main")) {
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) problem = sqlite3_errstr(stepped);
  } else {
    problem = sqlite3_errmsg(copy);
  }
  sqlite3_close_v2(copy);
  if (problem) {
    std::error_code ignored;
    std::filesystem::remove(to, ignored);  // a half-made copy is no copy
  }
  return problem;
}

std::optional<std::string> ProgressFile::deleteRejectedRows() {
  Connection& connection = *connection_;
  try {
    prepareForWrite(connection);
    connection.inTransaction([&] {
      const char* const deletes[] = {"DELETE FROM progress WHERE rowid = ?1", "DELETE FROM records WHERE rowid = ?1"};
      for (int table = 0; table < 2; ++table) {
        if (rejectedRowIds_[table].empty()) continue;
        Statement erase = connection.prepare(deletes[table]);
        for (const std::int64_t rowId : rejectedRowIds_[table]) {
          sqlite3_reset(erase.get());
          connection.check(sqlite3_bind_int64(erase.get(), 1, rowId));
          connection.step(erase);
        }
      }
    });
  } catch (const std::exception& error) {
    return error.what();
  }
  for (auto& ids : rejectedRowIds_) ids.clear();
  return std::nullopt;
}

}  // namespace engine

#include "engine/prefs/progress_file.h"

#include <sqlite3.h>

#include <iterator>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

// Version 1 is one table of (key TEXT PRIMARY KEY, value INTEGER). A later layout raises this
// number, and prepareSchema() gains the step that upgrades older files to it.
constexpr int kSchemaVersion = 1;

// Why a file cannot be used, thrown inside this file and turned into Opened at its edge.
class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& problem, bool fileIsBad = true)
      : std::runtime_error(problem), fileIsBad_(fileIsBad) {}
  bool fileIsBad() const { return fileIsBad_; }

 private:
  bool fileIsBad_;
};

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

  ~Connection() { sqlite3_close_v2(db); }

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
    // Locked by another program or out of memory: the file itself may be perfectly good.
    const bool fileIsBad = primary != SQLITE_BUSY && primary != SQLITE_LOCKED && primary != SQLITE_NOMEM;
    return Failure(text, fileIsBad);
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
  if (std::filesystem::is_directory(status)) throw Failure("it is a folder, not a file");
  if (std::filesystem::exists(status)) {
    if (!std::filesystem::is_regular_file(status)) throw Failure("it is not a regular file");
    return;
  }
  if (path.has_parent_path()) {
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) throw Failure("its folder cannot be created: " + error.message(), false);
  }
}

// Rollback journal rather than WAL: one connection writes a few rows now and then, and with
// a journal the progress is a single file (no -wal and -shm files beside it to lose when it
// is copied or moved aside). With synchronous=FULL the journal is on disk before the file is
// touched, so a crash or power cut during a save leaves the old values or the new ones: the
// next open plays an unfinished journal back. SQLite also refuses to write through a
// journal to a file that was deleted or moved while the game ran, so such a save fails
// visibly instead of going into a vanished file.
void configure(const Connection& connection) {
  if (sqlite3_db_readonly(connection.db, "main") == 1) throw Failure("it can only be opened read-only");
  sqlite3_busy_timeout(connection.db, 1000);
  connection.run("PRAGMA journal_mode = DELETE");
  connection.run("PRAGMA synchronous = FULL");
  Statement check = connection.queryFirstRow("PRAGMA quick_check");
  if (const std::string_view verdict = columnText(check.get(), 0); verdict != "ok") {
    throw Failure("its contents are damaged: " + quoted(verdict));
  }
}

bool hasProgressTable(const Connection& connection) {
  struct Column {
    std::string_view name;
    std::string_view type;
    int primaryKey;
  };
  constexpr Column expected[] = {{"key", "TEXT", 1}, {"value", "INTEGER", 0}};
  Statement columns = connection.prepare("PRAGMA table_info(progress)");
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

void prepareSchema(const Connection& connection) {
  const sqlite3_int64 version =
      sqlite3_column_int64(connection.queryFirstRow("PRAGMA user_version").get(), 0);
  if (version == 0) {
    // A brand-new file, or an empty one left by a crash right after it was created.
    Statement objects = connection.queryFirstRow("SELECT count(*) FROM sqlite_master");
    if (sqlite3_column_int64(objects.get(), 0) != 0)
      throw Failure("it holds some other data, not saved progress");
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
  if (!hasProgressTable(connection)) throw Failure("its progress table is missing or has the wrong columns");
}

void readEntries(const Connection& connection, ProgressFile::Opened& result,
                 std::vector<std::int64_t>& rejectedRowIds) {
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
      rejectedRowIds.push_back(rowId);
      continue;
    }
    result.entries.emplace_back(std::string(columnText(row, 1)), sqlite3_column_int(row, 2));
  }
}

}  // namespace

ProgressFile::ProgressFile(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

ProgressFile::~ProgressFile() = default;

ProgressFile::Opened ProgressFile::open(const std::filesystem::path& path) {
  Opened result;
  try {
    checkPlaceForFile(path);
    auto connection = std::make_unique<Connection>();
    connection->check(
        sqlite3_open_v2(path.c_str(), &connection->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr));
    configure(*connection);
    prepareSchema(*connection);
    std::vector<std::int64_t> rejectedRowIds;
    readEntries(*connection, result, rejectedRowIds);
    result.file.reset(new ProgressFile(std::move(connection)));
    result.file->rejectedRowIds_ = std::move(rejectedRowIds);
  } catch (const Failure& failure) {
    result = Opened{nullptr, failure.what(), failure.fileIsBad(), {}, {}};
  } catch (const std::exception& error) {  // out of memory or a file system error
    result = Opened{nullptr, error.what(), false, {}, {}};
  }
  return result;
}

std::optional<std::string> ProgressFile::write(const std::vector<std::pair<std::string_view, int>>& entries) {
  const Connection& connection = *connection_;
  try {
    Statement upsert = connection.prepare(
        "INSERT INTO progress (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
        "excluded.value");
    connection.inTransaction([&] {
      for (const auto& [key, value] : entries) {
        sqlite3_reset(upsert.get());
        connection.check(
            sqlite3_bind_text64(upsert.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8));
        connection.check(sqlite3_bind_int(upsert.get(), 2, value));
        connection.step(upsert);
      }
    });
  } catch (const std::exception& error) {
    return error.what();
  }
  return std::nullopt;
}

std::optional<std::string> ProgressFile::deleteRejectedRows() {
  const Connection& connection = *connection_;
  try {
    Statement erase = connection.prepare("DELETE FROM progress WHERE rowid = ?1");
    connection.inTransaction([&] {
      for (const std::int64_t rowId : rejectedRowIds_) {
        sqlite3_reset(erase.get());
        connection.check(sqlite3_bind_int64(erase.get(), 1, rowId));
        connection.step(erase);
      }
    });
  } catch (const std::exception& error) {
    return error.what();
  }
  rejectedRowIds_.clear();
  return std::nullopt;
}

}  // namespace engine

#pragma once
// Progress files made the way another program (or a player with an editor) would make them,
// and what the store leaves beside them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine::testing {

inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void forgeDatabase(const std::filesystem::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error != nullptr ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(code, SQLITE_OK) << message;
}

// Every row of a progress table as "key=value (type)", in the order of the keys: what a copy
// of the file must hold, whatever its bytes.
inline std::vector<std::string> storedRows(const std::filesystem::path& path) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  sqlite3_stmt* query = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT quote(key), quote(value), typeof(value) FROM progress ORDER BY key, rowid", -1,
                         &query, nullptr) == SQLITE_OK) {
    while (sqlite3_step(query) == SQLITE_ROW) {
      std::string row;
      for (int column = 0; column < 3; ++column)
        row += std::string(column == 1 ? "=" : column == 2 ? " (" : "") +
               reinterpret_cast<const char*>(sqlite3_column_text(query, column));
      rows.push_back(row + ")");
    }
  } else {
    ADD_FAILURE() << path << " has no progress table to read: " << sqlite3_errmsg(db);
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
  return rows;
}

// The files the store set aside beside `file` ("<name>.corrupt-...").
inline std::vector<std::filesystem::path> setAside(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
    if (entry.path().filename().string().starts_with(file.filename().string() + ".corrupt-"))
      found.push_back(entry.path());
  }
  return found;
}

}  // namespace engine::testing

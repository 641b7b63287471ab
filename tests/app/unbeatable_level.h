#pragma once
// The game's content with one level that nobody wins: its first opponent starts a unit short of
// the line. Every other file is the game's own, linked rather than copied.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace app::testing {

// Writes the content into `dir`/content with level `level` (0 to 59) changed and returns its
// scene file; an empty path when the level's file no longer reads as this expects (one
// opponent start of 0.5 and the level's total length).
inline std::filesystem::path contentWithAnUnbeatableLevel(const std::filesystem::path& dir, int level) {
  namespace fs = std::filesystem;
  char name[16];
  std::snprintf(name, sizeof name, "L%02d.json", level);
  const fs::path game(CRASHWAY_CONTENT_DIR), copy = dir / "content";
  fs::create_directories(copy / "levels");
  for (const fs::directory_entry& e : fs::directory_iterator(game))
    if (e.path().filename() != "levels") fs::create_symlink(e.path(), copy / e.path().filename());
  for (const fs::directory_entry& e : fs::directory_iterator(game / "levels"))
    if (e.path().filename() != name) fs::create_symlink(e.path(), copy / "levels" / e.path().filename());
  std::ifstream in(game / "levels" / name);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string start = "\"distanceTravelled\": 0.5";  // opponent 1's place on its lane
  const std::string length = "\"TotalLength\": ";
  const std::size_t at = text.find(start), total = text.find(length);
  if (at == std::string::npos || text.find(start, at + 1) != std::string::npos || total == std::string::npos) return {};
  const double end = std::stod(text.substr(total + length.size()));
  text.replace(at, start.size(), "\"distanceTravelled\": " + std::to_string(end - 1.0));
  std::ofstream(copy / "levels" / name) << text;
  return copy / "scene.json";
}

}  // namespace app::testing

// The include picture of src/: the engine knows nothing of the game, the game reaches
// third-party libraries only through engine headers, and a game folder includes only the ones
// below it, with no exception: where the game's design makes a lower part call up, the
// contract it calls lives below it (state/race_flow.h, racers/course.h). The engine's
// internal/ folders are its own: game code includes none of them, and only they (and the
// engine's .cpp files) include Bullet. No header takes part in a circle of includes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
  std::string from;  // path under src/
  std::string target;
  bool angled = false;
  int line = 0;
};

// The game's folders from the bottom up: each may include those before it.
const std::vector<std::string>& gameFolders() {
  static const std::vector<std::string> order = {"state",  "menus", "presentation", "results", "racers",
                                                 "garage", "ads",   "flow",         "game"};
  return order;
}

fs::path sourceRoot() { return fs::path(CRASHWAY_TEST_DATA_DIR).parent_path().parent_path() / "src"; }

std::string folderOf(const std::string& path) { return path.substr(0, path.find('/')); }

int rankOf(const std::string& folder) {
  const auto& order = gameFolders();
  const auto it = std::find(order.begin(), order.end(), folder);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

std::vector<Include> readIncludes(const fs::path& root) {
  static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> all;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string from = fs::relative(entry.path(), root).generic_string();
    std::ifstream in(entry.path());
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch m;
      if (std::regex_search(text, m, directive)) all.push_back({from, m[2].str(), m[1].str() == "<", line});
    }
  }
  return all;
}

// A standard library header is a bare name: <vector>, <cstdint>. Anything with a dot or a
// folder (<SDL.h>, <glm/glm.hpp>, <nlohmann/json.hpp>) belongs to another library.
bool isStandardHeader(const std::string& name) { return name.find_first_of("./") == std::string::npos; }

std::string where(const Include& inc) { return inc.from + ":" + std::to_string(inc.line) + " includes " + inc.target; }

bool isInternal(const std::string& path) { return path.find("/internal/") != std::string::npos; }

// Bullet's headers: btBulletDynamicsCommon.h, LinearMath/..., BulletCollision/...
bool isBulletHeader(const std::string& name) {
  return name.rfind("bt", 0) == 0 || name.rfind("LinearMath/", 0) == 0 || name.rfind("Bullet", 0) == 0;
}

// What is wrong with one include, or empty when it keeps the rules.
std::string brokenRule(const Include& inc) {
  const std::string from = folderOf(inc.from);
  if (from == "engine") {
    if (!inc.angled && folderOf(inc.target) != "engine") return where(inc) + ": the engine includes only engine headers";
    const bool header = inc.from.ends_with(".h");
    if (header && !isInternal(inc.from) && inc.angled && isBulletHeader(inc.target))
      return where(inc) + ": a Bullet type reaches only the engine's internal headers";
    // Else game code would reach the internals through it.
    if (header && !isInternal(inc.from) && !inc.angled && isInternal(inc.target))
      return where(inc) + ": only the engine's .cpp files and internal headers include its internals";
    return {};
  }
  const int fromRank = rankOf(from);
  if (fromRank < 0) return {};  // the program (app/) ties everything together
  if (inc.angled) {
    if (!isStandardHeader(inc.target))
      return where(inc) + ": game code reaches other libraries only through engine headers";
    return {};
  }
  const std::string to = folderOf(inc.target);
  if (to == "engine" && isInternal(inc.target))
    return where(inc) + ": game code includes no engine internals";
  if (to == "engine" || to == from) return {};
  const int toRank = rankOf(to);
  if (toRank < 0) return where(inc) + ": game code includes only engine and game headers";
  if (toRank > fromRank) return where(inc) + ": " + from + " is below " + to;
  return {};
}

// A circle of includes among the files of src/, as "a -> b -> a", or empty.
std::string findCircle(const std::vector<Include>& includes, const fs::path& root) {
  std::map<std::string, std::vector<std::string>> next;
  for (const auto& inc : includes)
    if (!inc.angled && fs::exists(root / inc.target)) next[inc.from].push_back(inc.target);
  std::map<std::string, int> state;  // 1 on the current walk, 2 finished
  std::vector<std::string> walk;
  std::string circle;
  const auto visit = [&](auto& self, const std::string& file) -> void {
    state[file] = 1;
    walk.push_back(file);
    for (const auto& to : next[file]) {
      if (!circle.empty()) return;
      if (state[to] == 1) {
        for (auto it = std::find(walk.begin(), walk.end(), to); it != walk.end(); ++it) circle += *it + " -> ";
        circle += to;
        return;
      }
      if (state[to] == 0) self(self, to);
    }
    walk.pop_back();
    state[file] = 2;
  };
  for (const auto& [file, _] : next)
    if (circle.empty() && state[file] == 0) visit(visit, file);
  return circle;
}

TEST(IncludeRules, EveryIncludeOfTheSourceTreeKeepsTheLayers) {
  const auto includes = readIncludes(sourceRoot());
  ASSERT_GT(includes.size(), 100u) << "no sources found under " << sourceRoot();
  std::vector<std::string> broken;
  std::map<std::string, int> brokenByFolder = {{"engine", 0}};
  for (const auto& folder : gameFolders()) brokenByFolder[folder] = 0;
  for (const auto& inc : includes)
    if (std::string why = brokenRule(inc); !why.empty()) {
      broken.push_back(why);
      ++brokenByFolder[folderOf(inc.from)];
    }
  std::string counts = "includes that break the rules, by folder:";
  for (const auto& [folder, n] : brokenByFolder) counts += " " + folder + " " + std::to_string(n);
  std::cout << counts << "\n";
  EXPECT_TRUE(broken.empty()) << [&] {
    std::string all;
    for (const auto& b : broken) all += b + "\n";
    return all;
  }();
}

TEST(IncludeRules, NoHeaderIsPartOfACircle) {
  const auto includes = readIncludes(sourceRoot());
  EXPECT_EQ(findCircle(includes, sourceRoot()), "");
}

// The rules themselves, on includes that must and must not pass.
struct RuleCase {
  const char* from;
  const char* target;
  bool angled;
  bool allowed;
};

class IncludeRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(IncludeRule, JudgesOneInclude) {
  const RuleCase& c = GetParam();
  EXPECT_EQ(brokenRule({c.from, c.target, c.angled, 1}).empty(), c.allowed) << c.from << " -> " << c.target;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IncludeRule,
    ::testing::Values(RuleCase{"engine/scene/scene.cpp", "engine/core/log.h", false, true},
                      RuleCase{"engine/scene/scene.cpp", "flow/game_controller.h", false, false},
                      RuleCase{"engine/scene/scene.cpp", "state/game_state.h", false, false},
                      RuleCase{"engine/physics/internal/physics_world.cpp", "btBulletDynamicsCommon.h", true, true},
                      RuleCase{"engine/physics/internal/box_shapes.h", "LinearMath/btVector3.h", true, true},
                      RuleCase{"engine/physics/rigid_body.h", "btBulletDynamicsCommon.h", true, false},
                      RuleCase{"engine/physics/collider.h", "BulletCollision/CollisionShapes/btBoxShape.h", true, false},
                      RuleCase{"racers/coins.cpp", "engine/physics/internal/box_shapes.h", false, false},
                      RuleCase{"racers/coins.cpp", "engine/physics/box_collider.h", false, true},
                      RuleCase{"engine/physics/rigid_body.h", "engine/physics/internal/box_shapes.h", false, false},
                      RuleCase{"engine/physics/rigid_body.cpp", "engine/physics/internal/box_shapes.h", false, true},
                      RuleCase{"racers/coins.cpp", "vector", true, true},
                      RuleCase{"racers/coins.cpp", "glm/glm.hpp", true, false},
                      RuleCase{"menus/open_links.cpp", "SDL.h", true, false},
                      RuleCase{"flow/level_script.cpp", "racers/player_script.h", false, true},
                      RuleCase{"menus/scene_load_visibility.cpp", "state/game_state.h", false, true},
                      RuleCase{"menus/scene_load_visibility.cpp", "flow/game_controller.h", false, false},
                      RuleCase{"racers/coins.cpp", "state/race_flow.h", false, true},
                      RuleCase{"racers/coins.cpp", "flow/level_script.h", false, false},
                      RuleCase{"ads/adcontrol.cpp", "flow/race_flow.h", false, false},
                      RuleCase{"racers/coins.cpp", "flow/game_controller.h", false, false},
                      RuleCase{"flow/level_script.cpp", "racers/course.h", false, true},
                      RuleCase{"state/game_state.cpp", "racers/coins.h", false, false},
                      // One layer up is as wrong as many.
                      RuleCase{"state/saved_progress.cpp", "menus/game_settings.h", false, false},
                      RuleCase{"racers/coins.cpp", "garage/characters.h", false, false},
                      RuleCase{"ads/adcontrol.cpp", "flow/game_controller.h", false, false},
                      RuleCase{"flow/game_controller.cpp", "game/register_game.h", false, false},
                      RuleCase{"flow/game_controller.cpp", "app/runtime.h", false, false},
                      RuleCase{"app/runtime.cpp", "game/register_game.h", false, true}));

}  // namespace

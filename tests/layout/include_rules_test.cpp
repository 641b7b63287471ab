// The include picture of src/: the engine knows nothing of the game, the game reaches
// third-party libraries only through engine headers, and a game folder includes only the ones
// below it, with no exception: where the game's design makes a lower part call up, the
// contract it calls lives below it (state/race_flow.h, racers/course.h). The engine shows the
// rest of the tree the headers src/engine/public_headers.txt lists: game code includes only
// those listed for it, the program, the game's tests and the benchmarks those listed for
// assembling a world as well, and every other engine header lies under an internal/ folder
// that only the engine and its own tests include; only internal headers (and the engine's .cpp
// files) include Bullet. No header takes part in a circle of includes, and no folder does:
// the engine's folders too include one another in one direction only.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
  std::string from;  // path under src/, or under the repository for tests/, bench/, fuzz/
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

fs::path repositoryRoot() { return fs::path(CRASHWAY_TEST_DATA_DIR).parent_path().parent_path(); }
fs::path sourceRoot() { return repositoryRoot() / "src"; }

std::string folderOf(const std::string& path) { return path.substr(0, path.find('/')); }

int rankOf(const std::string& folder) {
  const auto& order = gameFolders();
  const auto it = std::find(order.begin(), order.end(), folder);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

// Every include of the .h and .cpp files under `root`, their paths relative to `root` with
// `prefix` in front.
std::vector<Include> readIncludes(const fs::path& root, const std::string& prefix = "") {
  static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> all;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string from = prefix + fs::relative(entry.path(), root).generic_string();
    std::ifstream in(entry.path());
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch m;
      if (std::regex_search(text, m, directive)) all.push_back({from, m[2].str(), m[1].str() == "<", line});
    }
  }
  return all;
}

// The engine's face as src/engine/public_headers.txt lists it: the headers game code may
// include, and those the program that assembles a world may include besides.
struct Face {
  std::set<std::string> game;
  std::set<std::string> program;
  std::vector<std::string> faults;  // entries listed twice, or outside any part
  bool listed(const std::string& header) const { return game.count(header) || program.count(header); }
};

Face readFace(const fs::path& file) {
  Face face;
  std::ifstream in(file);
  std::set<std::string>* part = nullptr;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (text.empty() || text[0] == '#') continue;
    if (text == "[game]") {
      part = &face.game;
    } else if (text == "[program]") {
      part = &face.program;
    } else if (!part) {
      face.faults.push_back("line " + std::to_string(line) + ": " + text + " comes before [game] or [program]");
    } else if (face.listed(text)) {
      face.faults.push_back("line " + std::to_string(line) + ": " + text + " is listed already");
    } else {
      part->insert(text);
    }
  }
  return face;
}

const Face& engineFace() {
  static const Face face = readFace(sourceRoot() / "engine" / "public_headers.txt");
  return face;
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

// What is wrong with an include of the engine's own, or empty when it keeps the rules.
std::string brokenEngineRule(const Include& inc, const Face& face) {
  if (!inc.angled && folderOf(inc.target) != "engine") return where(inc) + ": the engine includes only engine headers";
  const bool header = inc.from.ends_with(".h");
  if (!header || isInternal(inc.from)) return {};
  if (inc.angled && isBulletHeader(inc.target)) return where(inc) + ": a Bullet type reaches only the engine's internal headers";
  if (inc.angled) return {};
  // Else code outside the engine would reach them through it.
  if (isInternal(inc.target)) return where(inc) + ": only the engine's .cpp files and internal headers include its internals";
  if (face.game.count(inc.from) && !face.game.count(inc.target))
    return where(inc) + ": a header game code may include includes only such headers";
  return {};
}

// Tests, benchmarks and fuzzers: the engine's own tests may look inside it, the rest may not.
std::string brokenOutsideRule(const Include& inc) {
  if (inc.angled || folderOf(inc.target) != "engine" || !isInternal(inc.target)) return {};
  if (inc.from.rfind("tests/engine/", 0) == 0) return {};
  return where(inc) + ": only the engine's own tests include its internals";
}

// What is wrong with one include, or empty when it keeps the rules.
std::string brokenRule(const Include& inc, const Face& face) {
  const std::string from = folderOf(inc.from);
  if (from == "engine") return brokenEngineRule(inc, face);
  if (from == "tests" || from == "bench" || from == "fuzz") return brokenOutsideRule(inc);
  const std::string to = inc.angled ? std::string() : folderOf(inc.target);
  const int fromRank = rankOf(from);
  if (fromRank < 0) {  // the program (app/) ties everything together, through the engine's face
    if (to == "engine" && !face.listed(inc.target))
      return where(inc) + ": the program includes only the engine's listed headers";
    return {};
  }
  if (inc.angled) {
    if (!isStandardHeader(inc.target))
      return where(inc) + ": game code reaches other libraries only through engine headers";
    return {};
  }
  if (to == "engine") {
    if (!face.game.count(inc.target))
      return where(inc) + ": game code includes only the engine headers listed for it (engine/public_headers.txt)";
    return {};
  }
  if (to == from) return {};
  const int toRank = rankOf(to);
  if (toRank < 0) return where(inc) + ": game code includes only engine and game headers";
  if (toRank > fromRank) return where(inc) + ": " + from + " is below " + to;
  return {};
}

// The includes among the files of src/ (not those of other libraries).
std::vector<Include> localIncludes(const std::vector<Include>& includes, const fs::path& root) {
  std::vector<Include> local;
  for (const auto& inc : includes)
    if (!inc.angled && fs::exists(root / inc.target)) local.push_back(inc);
  return local;
}

// A circle of includes among the files of src/, as "a -> b -> a", or empty.
std::string findCircle(const std::vector<Include>& local) {
  std::map<std::string, std::vector<std::string>> next;
  for (const auto& inc : local) next[inc.from].push_back(inc.target);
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

// The folder a file of src/ belongs to: a game folder, app, or one of the engine's folders
// (engine/physics for engine/physics/internal/...; "engine" for the files at its top).
std::string unitOf(const std::string& path) {
  if (folderOf(path) != "engine") return folderOf(path);
  const auto second = path.find('/', 7);
  return second == std::string::npos ? "engine" : path.substr(0, second);
}

// The includes that close a circle of folders: from a folder to one that, through its own
// includes, comes back to it.
std::vector<Include> includesInFolderCircles(const std::vector<Include>& local) {
  std::map<std::string, std::set<std::string>> next;
  for (const auto& inc : local)
    if (unitOf(inc.from) != unitOf(inc.target)) next[unitOf(inc.from)].insert(unitOf(inc.target));
  const auto reaches = [&](const std::string& from, const std::string& to) {
    std::set<std::string> seen = {from};
    std::vector<std::string> todo = {from};
    while (!todo.empty()) {
      const std::string at = todo.back();
      todo.pop_back();
      if (at == to) return true;
      for (const auto& n : next[at])
        if (seen.insert(n).second) todo.push_back(n);
    }
    return false;
  };
  std::vector<Include> circling;
  for (const auto& inc : local)
    if (unitOf(inc.from) != unitOf(inc.target) && reaches(unitOf(inc.target), unitOf(inc.from))) circling.push_back(inc);
  return circling;
}

std::string lines(const std::vector<std::string>& all) {
  std::string text;
  for (const auto& a : all) text += a + "\n";
  return text;
}

// Every include of src/, and those of the tests, benchmarks and fuzzers that name a file of src/.
std::vector<Include> treeIncludes() {
  std::vector<Include> all = readIncludes(sourceRoot());
  for (const char* outside : {"tests", "bench", "fuzz"})
    for (const auto& inc : readIncludes(repositoryRoot() / outside, std::string(outside) + "/"))
      if (inc.angled || fs::exists(sourceRoot() / inc.target)) all.push_back(inc);
  return all;
}

TEST(IncludeRules, EveryIncludeOfTheSourceTreeKeepsTheLayers) {
  const auto includes = treeIncludes();
  ASSERT_GT(includes.size(), 100u) << "no sources found under " << sourceRoot();
  std::vector<std::string> broken;
  std::map<std::string, int> brokenByFolder = {{"engine", 0}, {"app", 0}, {"tests", 0}, {"bench", 0}, {"fuzz", 0}};
  for (const auto& folder : gameFolders()) brokenByFolder[folder] = 0;
  for (const auto& inc : includes)
    if (std::string why = brokenRule(inc, engineFace()); !why.empty()) {
      broken.push_back(why);
      ++brokenByFolder[folderOf(inc.from)];
    }
  std::string counts = "includes that break the rules, by folder:";
  for (const auto& [folder, n] : brokenByFolder) counts += " " + folder + " " + std::to_string(n);
  std::cout << counts << "\n";
  EXPECT_TRUE(broken.empty()) << lines(broken);
}

TEST(IncludeRules, EveryEngineHeaderIsOnTheEnginesFaceOrInternal) {
  const Face& face = engineFace();
  EXPECT_TRUE(face.faults.empty()) << lines(face.faults);
  EXPECT_FALSE(face.game.empty());
  EXPECT_FALSE(face.program.empty());
  std::vector<std::string> wrong;
  for (const auto& entry : fs::recursive_directory_iterator(sourceRoot() / "engine")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
    const std::string header = fs::relative(entry.path(), sourceRoot()).generic_string();
    if (!isInternal(header) && !face.listed(header))
      wrong.push_back(header + " is neither listed in engine/public_headers.txt nor under an internal/ folder");
  }
  for (const auto* part : {&face.game, &face.program})
    for (const auto& header : *part) {
      if (!fs::exists(sourceRoot() / header)) wrong.push_back(header + " is listed but missing");
      if (isInternal(header)) wrong.push_back(header + " is listed but internal");
    }
  EXPECT_TRUE(wrong.empty()) << lines(wrong);
}

TEST(IncludeRules, NoHeaderIsPartOfACircle) {
  EXPECT_EQ(findCircle(localIncludes(readIncludes(sourceRoot()), sourceRoot())), "");
}

TEST(IncludeRules, NoFolderIsPartOfACircle) {
  const auto local = localIncludes(readIncludes(sourceRoot()), sourceRoot());
  std::map<std::string, int> byFolder;
  for (const auto& inc : local) byFolder[unitOf(inc.from)] += 0;
  std::vector<std::string> circling;
  for (const auto& inc : includesInFolderCircles(local)) {
    circling.push_back(where(inc));
    ++byFolder[unitOf(inc.from)];
  }
  std::string counts = "includes in a circle of folders, by folder:";
  for (const auto& [folder, n] : byFolder) counts += " " + folder + " " + std::to_string(n);
  std::cout << counts << "\n";
  EXPECT_GT(byFolder.count("engine/scene"), 0u) << "the engine's folders were not told apart";
  EXPECT_TRUE(circling.empty()) << lines(circling);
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
  EXPECT_EQ(brokenRule({c.from, c.target, c.angled, 1}, engineFace()).empty(), c.allowed) << c.from << " -> " << c.target;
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
                      // The engine's face: what game code may include, what only the program may.
                      RuleCase{"racers/coins.cpp", "engine/world.h", false, false},
                      RuleCase{"flow/game_controller.cpp", "engine/data/scene_loader.h", false, false},
                      RuleCase{"app/runtime.cpp", "engine/world.h", false, true},
                      RuleCase{"app/runtime.cpp", "engine/scene/scene.h", false, true},
                      RuleCase{"app/runtime.cpp", "engine/physics/internal/physics_world.h", false, false},
                      RuleCase{"engine/scene/scene.h", "engine/world.h", false, false},
                      RuleCase{"engine/world.h", "engine/scene/scene.h", false, true},
                      RuleCase{"tests/support/test_world.h", "engine/world.h", false, true},
                      RuleCase{"tests/flow/race_end_test.cpp", "engine/physics/internal/box_shapes.h", false, false},
                      RuleCase{"bench/reload_bench.cpp", "engine/physics/internal/physics_world.h", false, false},
                      RuleCase{"tests/engine/physics/box_shapes_test.cpp", "engine/physics/internal/box_shapes.h", false, true},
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

// Circles of folders, on small made-up trees: the includes each closes (none when there is no
// circle), though no file of them is in a circle of its own.
struct FolderCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> includes;
  std::vector<std::string> circling;  // "from -> target" of each include in a circle
};

class FolderCircle : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderCircle, FindsTheIncludesThatCloseIt) {
  std::vector<Include> local;
  for (const auto& [from, target] : GetParam().includes) local.push_back({from, target, false, 1});
  ASSERT_EQ(findCircle(local), "");
  std::vector<std::string> found;
  for (const auto& inc : includesInFolderCircles(local)) found.push_back(inc.from + " -> " + inc.target);
  EXPECT_EQ(found, GetParam().circling);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderCircle,
    ::testing::Values(
        FolderCase{"OneWayIsAllowed",
                   {{"engine/scene/scene.h", "engine/objects/entity.h"}, {"engine/objects/entity.cpp", "engine/objects/entity.h"}},
                   {}},
        FolderCase{"TwoFoldersThatIncludeEachOtherAreRefused",
                   {{"engine/scene/scene.h", "engine/objects/entity.h"}, {"engine/objects/entity.cpp", "engine/scene/scene.h"}},
                   {"engine/scene/scene.h -> engine/objects/entity.h", "engine/objects/entity.cpp -> engine/scene/scene.h"}},
        FolderCase{"ACircleThroughThreeFoldersIsRefused",
                   {{"engine/scene/scene.h", "engine/sched/tween.h"},
                    {"engine/sched/tween.h", "engine/objects/entity.h"},
                    {"engine/objects/entity.cpp", "engine/scene/scene.h"},
                    {"engine/scene/scene.h", "engine/core/log.h"}},
                   {"engine/scene/scene.h -> engine/sched/tween.h", "engine/sched/tween.h -> engine/objects/entity.h",
                    "engine/objects/entity.cpp -> engine/scene/scene.h"}},
        FolderCase{"AnInternalFolderBelongsToItsModule",
                   {{"engine/physics/internal/box_shapes.cpp", "engine/render/camera.h"},
                    {"engine/render/camera.cpp", "engine/physics/rigid_body.h"}},
                   {"engine/physics/internal/box_shapes.cpp -> engine/render/camera.h",
                    "engine/render/camera.cpp -> engine/physics/rigid_body.h"}},
        FolderCase{"FilesAtTheEnginesTopAreOneFolder",
                   {{"engine/world.h", "engine/scene/scene.h"}, {"engine/scene/scene.cpp", "engine/stand_in_services.h"}},
                   {"engine/world.h -> engine/scene/scene.h", "engine/scene/scene.cpp -> engine/stand_in_services.h"}}),
    [](const ::testing::TestParamInfo<FolderCase>& c) { return std::string(c.param.name); });

}  // namespace

// Included files written to make the loader work without end: a file that includes itself, a
// few files that include each other eight times over, more entities or text than any scene
// needs. Each is one content error naming where it stopped, found without building it all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/recorder.h"
#include "engine/data/scene_loader.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;

class IncludeBomb : public ::testing::Test {
 protected:
  IncludeBomb() {
    testing_support::registerRecorder(registry);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~IncludeBomb() override { fs::remove_all(dir); }

  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  std::string at(const std::string& name) const { return (dir / name).string(); }
  engine::SceneLoadResult load(const engine::SceneLoadLimits& limits = {}) {
    return engine::loadSceneFile(dir / "main.json", registry, limits);
  }

  // An entity whose children are `copies` includes of `file`.
  static std::string including(const std::string& name, const std::string& file, int copies) {
    std::string children;
    for (int i = 0; i < copies; ++i) children += std::string(i ? ", " : "") + R"({"include": ")" + file + R"("})";
    return R"({"name": ")" + name + R"(", "children": [)" + children + "]}";
  }

  engine::Registry registry;
  fs::path dir = fs::temp_directory_path() / ("crashway-includes-" + std::to_string(::getpid()));
};

struct Cycle {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // name, text ("main.json" first)
  std::string where;                                        // the file and pointer of the include
  std::vector<std::string> chain;                           // the files of the chain, in order
};

TEST_F(IncludeBomb, AFileIncludedInsideItselfIsAnErrorNamingTheChain) {
  const Cycle cases[] = {
      {"eight times itself, as children",
       {{"main.json", R"({"scene": [{"include": "self.json"}]})"}, {"self.json", including("E", "self.json", 8)}},
       "self.json: /children/0/include",
       {"self.json", "self.json"}},
      {"through another file, at the top",
       {{"main.json", R"({"include": ["a.json"], "scene": []})"},
        {"a.json", R"({"include": ["b.json"]})"},
        {"b.json", R"({"include": ["a.json"]})"}},
       "b.json: /include/0",
       {"a.json", "b.json", "a.json"}},
      {"the main file",
       {{"main.json", R"({"include": ["main.json"], "scene": []})"}},
       "main.json: /include/0",
       {"main.json", "main.json"}},
      {"by another spelling of its path",
       {{"main.json", R"({"scene": [{"include": "./sub/../self.json"}]})"},
        {"self.json", including("E", "./self.json", 2)}},
       "./sub/../self.json: /children/0/include",
       {"./sub/../self.json", "./sub/.././self.json"}},
  };
  fs::create_directories(dir / "sub");
  for (const Cycle& c : cases) {
    for (const auto& [name, text] : c.files) write(name, text);
    const auto result = load();
    ASSERT_FALSE(result.errors.empty()) << c.name;
    std::string chain;
    for (const std::string& file : c.chain) chain += (chain.empty() ? "" : " -> ") + at(file);
    const std::string expected = at(c.where.substr(0, c.where.find(':'))) + c.where.substr(c.where.find(':')) +
                                 ": \"" + at(c.chain.back()) + "\" includes itself: " + chain;
    EXPECT_EQ(result.errors.front(), expected) << c.name;
    EXPECT_LE(result.errors.size(), 8u) << c.name << ": " << result.errors.back();
  }
}

// No file includes itself, but five files that each include the next eight times would make
// 8^5 copies of the last one.
TEST_F(IncludeBomb, FilesIncludingEachOtherOverAndOverStopAtTheBoundOfIncludes) {
  for (int level = 0; level < 5; ++level)
    write("f" + std::to_string(level) + ".json", including("E", "f" + std::to_string(level + 1) + ".json", 8));
  write("f5.json", R"({"name": "Leaf"})");
  write("main.json", R"({"scene": [{"include": "f0.json"}]})");
  const auto result = load();
  ASSERT_EQ(result.errors.size(), 1u) << result.errors.back();
  EXPECT_NE(result.errors[0].find("the scene follows more than 2000 includes in all"), std::string::npos)
      << result.errors[0];
}

struct Bound {
  const char* name;
  engine::SceneLoadLimits within, beyond;
  const char* error;
};

// A scene of 1 + 3 x 4 entities in four files, main.json and piece.json of 200 bytes each;
// piece.json is read once however often it is included.
TEST_F(IncludeBomb, EachBoundOfTheWholeLoadIsOneErrorJustBeyondIt) {
  std::string piece = R"({"name": "P", "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})";
  piece += std::string(200 - piece.size(), ' ');
  std::string main = R"({"scene": [)" + including("Root", "piece.json", 4) + "]}";
  main += std::string(200 - main.size(), ' ');
  write("piece.json", piece);
  write("main.json", main);
  const Bound cases[] = {
      {"includes", {.includes = 4}, {.includes = 3}, "the scene follows more than 3 includes in all"},
      {"entities", {.entities = 17}, {.entities = 16}, "the scene has more than 16 entities"},
      {"bytes", {.bytes = 400}, {.bytes = 399}, "the scene and its included files hold more than 399 bytes of text"},
      {"bytes of the main file", {.bytes = 400}, {.bytes = 199}, "the scene holds more than 199 bytes of text"},
  };
  for (const Bound& c : cases) {
    const auto fine = load(c.within);
    EXPECT_TRUE(fine.ok()) << c.name << ": " << (fine.errors.empty() ? "" : fine.errors.front());
    if (fine.ok()) {
      EXPECT_EQ(fine.asset->scene.nodes.size(), 17u) << c.name;
    }
    const auto refused = load(c.beyond);
    ASSERT_EQ(refused.errors.size(), 1u) << c.name << ": " << refused.errors.back();
    EXPECT_NE(refused.errors[0].find(c.error), std::string::npos) << c.name << ": " << refused.errors[0];
  }
}

TEST_F(IncludeBomb, AChainOfIncludesNestsNoDeeperThanSixteenFiles) {
  for (int file = 0; file < 17; ++file) write("d" + std::to_string(file) + ".json", R"({"include": ["d)" + std::to_string(file + 1) + R"(.json"]})");
  write("d17.json", "{}");
  write("main.json", R"({"include": ["d0.json"], "scene": []})");
  const auto result = load();
  ASSERT_EQ(result.errors.size(), 1u) << result.errors.back();
  EXPECT_EQ(result.errors[0], at("d14.json") + ": /include/0: includes nest deeper than 16 files");
}

// The same piece in two places is no cycle: each place gets its own copy.
TEST_F(IncludeBomb, OneFileIncludedInTwoPlacesIsBuiltTwice) {
  write("piece.json", R"({"name": "P", "components": [{"type": "Recorder", "peer": "Left"}]})");
  write("main.json", R"({"scene": [)" + including("Left", "piece.json", 1) + ", " + including("Right", "piece.json", 1) +
                         "]}");
  const auto result = load();
  ASSERT_TRUE(result.ok()) << result.errors.front();
  ASSERT_EQ(result.asset->scene.nodes.size(), 4u);
  EXPECT_EQ(result.asset->scene.nodes[1].name, "P");
  EXPECT_EQ(result.asset->scene.nodes[3].name, "P");
  EXPECT_EQ(result.asset->scene.nodes[3].parent, 2);
}

}  // namespace

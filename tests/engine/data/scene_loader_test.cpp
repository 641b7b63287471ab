// Broken scene files: every content error names the file, the JSON location and the fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/recorder.h"
#include "engine/data/events.h"
#include "engine/data/scene_loader.h"
#include "support/test_world.h"

namespace {

using testing_support::Journal;
using testing_support::Recorder;

// Loads small scenes against a registry of two component types, Recorder and the NeedsThree below,
// and checks either the exact error text or the built result. NeedsThree supplies what Recorder is
// not used for here: a list with a minimum length and an event list set from JSON. Broken scenes
// are loaded as text, included ones from a temporary directory, and the valid one runs in a
// TestWorld, where firing its events writes to the shared Journal. The fixture empties that
// journal before each test.
class NeedsThree : public engine::Component {
 public:
  // The minimum counts entries, not different entities, so a scene may name "A" three times to
  // satisfy it.
  std::vector<engine::EntityRef> items;
  engine::CustomEvents onGo;
  // The strings are the keys a scene file uses, and they come back in error pointers. minCount
  // applies to the field named just before it. It also covers a missing key: a list of one entry
  // is reported at /items, but with no list at all the error points to the component itself.
  static void describe(engine::TypeBuilder<NeedsThree>& t) {
    t.field("items", &NeedsThree::items).minCount(3).field("onGo", &NeedsThree::onGo);
  }
};

class SceneLoader : public ::testing::Test {
 protected:
  SceneLoader() {
    testing_support::registerRecorder(registry);
    // This name is what "type" in the JSON must match; the C++ class name plays no part in the
    // lookup.
    registry.add<NeedsThree>("NeedsThree");
    Journal::lines().clear();
  }
  std::vector<std::string> errorsOf(const std::string& text) {
    return engine::loadSceneText(text, "bad.json", registry).errors;
  }
  engine::Registry registry;
};

// The error is the whole expected message, file name included, so a change of wording in the
// loader shows up here.
struct BrokenCase {
  const char* json;
  const char* error;
};

TEST_F(SceneLoader, ReportsEachBrokenFileWithLocationAndCause) {
  // Most cases hold a single fault, so the first error must be that fault. The first text is 11
  // characters long, hence the end of input at column 12. 4294967296 is 2^32, just past what 32
  // bits can hold. For an event whose target lacks the component, the error stands at the target,
  // not at the component name.
  const BrokenCase cases[] = {
      {R"({"scene": [)", "bad.json: parse error at line 1, column 12: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
      {R"({"scene": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "bad.json: /scene/0/components/0/type: unknown component type \"Nope\""},
      {R"({"scene": [{"name": "A", "components": [{"type": "Recorder", "lable": "x"}]}]})",
       "bad.json: /scene/0/components/0/lable: Recorder has no field \"lable\""},
      {R"({"scene": [{"name": "A", "components": [{"type": "Recorder", "recordFrames": 1}]}]})",
       "bad.json: /scene/0/components/0/recordFrames: expected a bool, got an integer"},
      {R"({"scene": [{"name": "A", "components": [{"type": "Recorder", "numbers": [1, 2.5]}]}]})",
       "bad.json: /scene/0/components/0/numbers/1: expected an integer, got a number"},
      {R"({"scene": [{"name": "A", "components": [{"type": "Recorder", "numbers": [4294967296]}]}]})",
       "bad.json: /scene/0/components/0/numbers/0: integer 4294967296 does not fit in 32 bits"},
      {R"({"scene": [{"name": "A", "components": [{"type": "Recorder", "peer": "A/Missing"}]}]})",
       "bad.json: /scene/0/components/0/peer: no entity at \"A/Missing\": nothing named \"Missing\" under \"A\""},
      {R"({"scene": [{"name": "A", "components": [{"type": "Recorder", "other": "B"}]}, {"name": "B"}]})",
       "bad.json: /scene/0/components/0/other: \"B\" has no Recorder component"},
      {R"({"scene": [{"name": "A", "components": [{"type": "Recorder", "peer": "B"}]}, {"name": "B"}, {"name": "B"}]})",
       "bad.json: /scene/0/components/0/peer: path \"B\" is ambiguous: more than one \"B\" under the scene root"},
      {R"({"scene": [{"name": "A", "components": [{"type": "NeedsThree", "items": ["A"]}]}]})",
       "bad.json: /scene/0/components/0/items: \"items\" needs at least 3 entries, has 1"},
      {R"({"scene": [{"name": "A", "components": [{"type": "NeedsThree"}]}]})",
       "bad.json: /scene/0/components/0: NeedsThree needs \"items\" with at least 3 entries"},
      {R"({"scene": [{"name": "A", "components": [{"type": "NeedsThree", "items": ["A","A","A"],
           "onGo": [{"target": "A", "component": "Recorder", "method": "Ping"}]}]}]})",
       "bad.json: /scene/0/components/0/onGo/0/target: \"A\" has no Recorder component"},
      {R"({"scene": [{"name": "A", "components": [{"type": "Recorder"}, {"type": "NeedsThree", "items": ["A","A","A"],
           "onGo": [{"target": "A", "component": "Recorder", "method": "Pong"}]}]}]})",
       "bad.json: /scene/0/components/1/onGo/0/method: no method \"Pong\" on Recorder"},
      {R"({"scene": [{"name": "A", "components": [{"type": "Recorder"}, {"type": "NeedsThree", "items": ["A","A","A"],
           "onGo": [{"target": "A", "component": "Recorder", "method": "Say", "arg": 3}]}]}]})",
       "bad.json: /scene/0/components/1/onGo/0/arg: expected a string, got an integer"},
      {R"({"scene": [{"name": "A", "position": [1, 2]}]})", "bad.json: /scene/0/position: expected [x, y, z], got an array"},
      {R"({"scene": [{"name": "A", "colour": 1}]})", "bad.json: /scene/0/colour: unknown entity key \"colour\""},
      {R"({"scene": [{"components": []}]})", "bad.json: /scene/0/name: an entity needs a non-empty \"name\" without '/'"},
      {R"({"scenes": []})", "bad.json: /scenes: unknown top-level key \"scenes\""},
      {R"({"scene": [{"name": "A", "components": [{"type": "Recorder", "peer": "$/X"}]}]})",
       "bad.json: /scene/0/components/0/peer: \"$\" paths only work inside templates"},
      {R"({"templates": {"T": {"name": "T", "components": [{"type": "Recorder", "peer": "$/Nope"}]}}, "scene": []})",
       "bad.json: /templates/T/components/0/peer: no entity at \"$/Nope\": nothing named \"Nope\" under \"T\""},
  };
  for (const auto& c : cases) {
    auto errors = errorsOf(c.json);
    ASSERT_FALSE(errors.empty()) << c.json;
    // A wrong message doesn't stop the loop, so one run shows all the cases whose text differs.
    EXPECT_EQ(errors.front(), c.error) << c.json;
  }
}

TEST_F(SceneLoader, AValidFileBuildsWithEventListsThatCallInOrder) {
  testing_support::TestWorld w(registry);
  // B starts inactive and comes after A, which already refers to it. The three calls differ on
  // purpose: one with a string, one without a component that acts on the entity itself, and one
  // without an argument.
  w.loadText(R"({"scene": [
      {"name": "A", "components": [{"type": "Recorder", "label": "a"},
        {"type": "NeedsThree", "items": ["A", "B", "A"], "onGo": [
          {"target": "A", "component": "Recorder", "method": "Say", "arg": "one"},
          {"target": "B", "method": "SetActive", "arg": true},
          {"target": "A", "component": "Recorder", "method": "Ping"}]}]},
      {"name": "B", "active": false, "components": [{"type": "Recorder", "label": "b"}]}]})");
  auto* n = w.scene->findPath("A")->get<NeedsThree>();
  ASSERT_EQ(n->items.size(), 3u);
  // The path must resolve to the very entity in the scene, even though B is declared later in the
  // file.
  EXPECT_EQ(n->items[1].get(), w.scene->findPath("B"));
  // Drops whatever was noted while the scene was loaded, so that only lines caused by invoke() are
  // compared.
  Journal::lines().clear();
  n->onGo.invoke();
  // SetActive wakes and enables B before the next call runs, so b's two lines stand between Say
  // and Ping. Calls put off until later would change this order.
  EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"a.Say:one", "b.wake", "b.enable", "a.Ping@0"}));
}

TEST_F(SceneLoader, IncludedFilesReportTheirOwnNameAndMergeTemplates) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("crashway-loader-" + std::to_string(::getpid()));
  fs::create_directories(dir / "levels");
  std::ofstream(dir / "cars.json") << R"({"templates": {"Car": {"name": "Car"}}})";
  std::ofstream(dir / "levels" / "one.json") << R"({"name": "One", "components": [{"type": "Recorder", "label": 5}]})";
  // The two forms of include differ: the top-level list brings in templates, while the one among
  // the children is replaced by the entity that is the root of its file.
  std::ofstream(dir / "main.json") << R"({"include": ["cars.json"], "scene": [{"name": "L", "children": [{"include": "levels/one.json"}]}]})";
  auto r = engine::loadSceneFile(dir / "main.json", registry);
  ASSERT_EQ(r.errors.size(), 1u);
  // The pointer starts again at the root of the included file, so it has no /scene or /children
  // part from main.json.
  EXPECT_EQ(r.errors[0], (dir / "levels" / "one.json").string() + ": /components/0/label: expected a string, got an integer");

  // "L" exists only in main.json, so this loads only if paths are resolved against the assembled
  // scene rather than within the included file.
  std::ofstream(dir / "levels" / "one.json") << R"({"name": "One", "components": [{"type": "Recorder", "peer": "L"}]})";
  r = engine::loadSceneFile(dir / "main.json", registry);
  // The asset is read below, so a failed load has to end the test here.
  ASSERT_TRUE(r.ok()) << r.errors.front();
  EXPECT_NE(r.asset->findTemplate("Car"), nullptr);
  // The two nodes are L and One; the template Car is found by name and is not counted among the
  // scene's nodes.
  EXPECT_EQ(r.asset->scene.nodes.size(), 2u);

  std::ofstream(dir / "main.json") << R"({"include": ["main.json"], "scene": []})";
  r = engine::loadSceneFile(dir / "main.json", registry);
  ASSERT_FALSE(r.ok());
  const std::string main = (dir / "main.json").string();
  // The file is its own first link, so the chain is just main -> main, and the error stands at the
  // include entry that closes it.
  EXPECT_EQ(r.errors.front(), main + ": /include/0: \"" + main + "\" includes itself: " + main + " -> " + main);
  fs::remove_all(dir);
}

TEST_F(SceneLoader, MissingFileIsAClearError) {
  auto r = engine::loadSceneFile("/nonexistent/scene.json", registry);
  ASSERT_EQ(r.errors.size(), 1u);
  // Nothing was parsed, so the message has the path but no JSON pointer.
  EXPECT_EQ(r.errors[0], "/nonexistent/scene.json: cannot read the scene file");
}

}  // namespace

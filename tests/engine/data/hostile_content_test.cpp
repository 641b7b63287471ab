// Scene files written to break the loader: numbers beyond every range, nesting beyond any
// level design, and files with faults in both passes. Each is a content error that names the
// file and the JSON location, never an exception or a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/recorder.h"
#include "engine/data/scene_loader.h"
#include "support/test_world.h"

namespace {

// Each test hands the loader one bad scene and compares the error text it gives back, down to the
// JSON pointer. Text cases go through errorsOf, which loads them as "bad.json" and keeps only the
// errors; the test of included files writes real files to a temporary directory and calls
// loadSceneFile. Both use the fixture's registry, where Recorder is registered first, since a
// scene naming it would otherwise fail with an unknown component type instead.
class HostileContent : public ::testing::Test {
 protected:
  HostileContent() { testing_support::registerRecorder(registry); }
  std::vector<std::string> errorsOf(const std::string& text) {
    return engine::loadSceneText(text, "bad.json", registry).errors;
  }
  engine::Registry registry;
};

// The argument is pasted raw between the brackets, so it may hold several elements: "1, 340..."
// makes two, and the fault is then expected at numbers/1.
std::string withNumbers(const std::string& numbers) {
  return R"({"scene": [{"name": "A", "components": [{"type": "Recorder", "numbers": [)" + numbers + "]}]}]}";
}

TEST_F(HostileContent, NumbersBeyondTheirRangeAreErrorsAtTheirPlace) {
  // A number too large for a double is quoted as written (1e400), while one that fits a double but
  // not a float is printed anew (1e39 becomes 1e+39). Integers beyond 64 bits, such as 2^128, also
  // appear in floating form. The label case shows that the range fault wins over the wrong type.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"scene": [{"name": "A", "position": [0, 1e400, 0]}]})",
       "bad.json: /scene/0/position/1: number 1e400 is beyond the range of a double"},
      {R"({"scene": [{"name": "A", "position": [1e39, 0, 0]}]})",
       "bad.json: /scene/0/position/0: number 1e+39 is beyond the range of a float"},
      {R"({"scene": [{"name": "A", "scale": [1, 1, -3.5e38]}]})",
       "bad.json: /scene/0/scale/2: number -3.5e+38 is beyond the range of a float"},
      {R"({"scene": [{"name": "A", "layer": 18446744073709551615}]})",
       "bad.json: /scene/0/layer: integer 18446744073709551615 does not fit in 32 bits"},
      {R"({"scene": [{"name": "A", "layer": 9223372036854775808}]})",
       "bad.json: /scene/0/layer: integer 9223372036854775808 does not fit in 32 bits"},
      {withNumbers("1, 340282366920938463463374607431768211456"),
       "bad.json: /scene/0/components/0/numbers/1: integer 3.402823669209385e+38 does not fit in 32 bits"},
      {withNumbers("-99999999999999999999999"),
       "bad.json: /scene/0/components/0/numbers/0: integer -9.999999999999999e+22 does not fit in 32 bits"},
      {R"({"scene": [{"name": "A", "components": [{"type": "Recorder", "label": -1e999}]}]})",
       "bad.json: /scene/0/components/0/label: number -1e999 is beyond the range of a double"},
      {R"({"templates": {"T~/x": {"name": "T", "position": [1e400]}}, "scene": []})",
       "bad.json: /templates/T~0~1x/position/0: number 1e400 is beyond the range of a double"},
  };
  for (const auto& [json, error] : cases) {
    auto errors = errorsOf(json);
    // front() needs a non-empty list, so a case that loads without error ends the test here.
    ASSERT_FALSE(errors.empty()) << json;
    EXPECT_EQ(errors.front(), error) << json;
  }
}

TEST_F(HostileContent, TwentyThousandNestedChildrenAreTooDeep) {
  std::string text = R"({"scene": [)";
  constexpr int kLevels = 20000;
  // Every entity opens two containers, its object and its children array, so the limit of 256 is
  // reached after about 128 of the 20000 entities.
  for (int i = 0; i < kLevels; ++i) text += R"({"name": "E", "children": [)";
  for (int i = 0; i < kLevels; ++i) text += "]}";
  // All brackets are closed, so depth is the only fault in the text and a syntax error can't stand
  // in for it.
  text += "]}";
  auto errors = errorsOf(text);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("bad.json: /scene/0/children/0/children/0/")) << errors[0].substr(0, 80);
  EXPECT_NE(errors[0].find(": too deep: containers nest more than 256 levels"), std::string::npos)
      << errors[0].substr(errors[0].size() - 80);
}

TEST_F(HostileContent, DeepArraysOutsideEntitiesAreTooDeepToo) {
  auto errors = errorsOf(R"({"scene": [], "templates": )" + std::string(5000, '[') + std::string(5000, ']') + "}");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("too deep"), std::string::npos) << errors[0].substr(0, 80);
}

// Each file stays well inside the container limit, but included files stack their levels.
TEST_F(HostileContent, EntitiesNestedAcrossIncludedFilesAreTooDeep) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("crashway-deep-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The innermost text lands in the children array of the last entity; an empty string leaves that
  // array empty.
  auto nested = [](int levels, const std::string& innermost) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name": "E", "children": [)";
    text += innermost;
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
  };
  // part0 includes part1 and part1 includes part2, which ends the chain. At 90 entities each, a
  // file has about 180 nested containers, under 256, but the three together reach 270 entity
  // levels, over 200. The first two use up 180, so the limit falls inside part2.
  for (int file = 0; file < 3; ++file) {
    const std::string next = file < 2 ? R"({"include": "part)" + std::to_string(file + 1) + R"(.json"})" : "";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(dir / ("part" + std::to_string(file) + ".json")) << nested(90, next);
  }
  std::ofstream(dir / "main.json") << R"({"scene": [{"include": "part0.json"}]})";
  auto r = engine::loadSceneFile(dir / "main.json", registry);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_TRUE(r.errors[0].starts_with((dir / "part2.json").string() + ": /children/0/")) << r.errors[0].substr(0, 120);
  EXPECT_NE(r.errors[0].find(": too deep: entities nest more than 200 levels"), std::string::npos);

  std::ofstream(dir / "part1.json") << nested(90, "");  // 180 levels in two files load
  EXPECT_TRUE(engine::loadSceneFile(dir / "main.json", registry).ok());
  fs::remove_all(dir);
}

TEST_F(HostileContent, StructureAndFieldErrorsAreReportedInOneRun) {
  auto errors = errorsOf(R"({"scene": [
      {"name": "A", "colour": 1, "components": [{"type": "Recorder", "label": 5}]},
      {"name": "B", "components": [{"type": "Nope"}, {"type": "Recorder", "peer": "Missing"}]}]})");
  // Errors come in order of pass, not of place: the unknown key and type first, then the field
  // faults, which go back to entity 0. The unknown component still counts, so the Recorder after
  // it stays at components/1.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "bad.json: /scene/0/colour: unknown entity key \"colour\"",
                        "bad.json: /scene/1/components/0/type: unknown component type \"Nope\"",
                        "bad.json: /scene/0/components/0/label: expected a string, got an integer",
                        "bad.json: /scene/1/components/1/peer: no entity at \"Missing\": nothing named \"Missing\" "
                        "under the scene root",
                    }));
}

}  // namespace

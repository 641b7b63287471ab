// The end-of-path rules on bare fractions, and how content names them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "engine/data/scene_loader.h"
#include "engine/path/end_of_path.h"
#include "support/test_world.h"

namespace {

using engine::EndOfPath;

struct RuleCase {
  float t;
  EndOfPath rule;
  float expected;
};

// Reverse has a period of 2 and mirrors about 0: -1.25 counts as 1.25, which is 0.75 on the way
// back. NaN and both infinities are expected to give 0, even +inf, under the rules they are paired
// with here.
TEST(EndOfPathRule, MapsEveryFractionIntoTheUnitRange) {
  const float inf = std::numeric_limits<float>::infinity();
  const RuleCase cases[] = {
      {0.25f, EndOfPath::Loop, 0.25f},   {1.0f, EndOfPath::Loop, 0.0f},      {1.1f, EndOfPath::Loop, 0.1f},
      {-0.1f, EndOfPath::Loop, 0.9f},    {-2.25f, EndOfPath::Loop, 0.75f},   {-1e-9f, EndOfPath::Loop, 0.0f},
      {1.0f, EndOfPath::Reverse, 1.0f},  {1.1f, EndOfPath::Reverse, 0.9f},   {2.0f, EndOfPath::Reverse, 0.0f},
      {2.1f, EndOfPath::Reverse, 0.1f},  {-0.1f, EndOfPath::Reverse, 0.1f},  {-1.25f, EndOfPath::Reverse, 0.75f},
      {-1e-9f, EndOfPath::Reverse, 0.0f}, {1.1f, EndOfPath::Stop, 1.0f},     {-0.1f, EndOfPath::Stop, 0.0f},
      {0.6f, EndOfPath::Stop, 0.6f},     {std::nanf(""), EndOfPath::Loop, 0.0f}, {inf, EndOfPath::Reverse, 0.0f},
      {-inf, EndOfPath::Stop, 0.0f},
  };
  for (const RuleCase& c : cases) {
    float got = engine::applyEndOfPath(c.t, c.rule);
    // The tolerance would let a result slip just outside the unit range, so the bounds are checked
    // exactly below.
    EXPECT_NEAR(got, c.expected, 1e-5f) << "t " << c.t << " rule " << static_cast<int>(c.rule);
    EXPECT_GE(got, 0.0f);
    EXPECT_LE(got, 1.0f);
    // In float, 1 - 1e-9 rounds to 1, so wrapping a tiny negative fraction could land on the
    // excluded end.
    if (c.rule == EndOfPath::Loop) {
      EXPECT_LT(got, 1.0f) << "loop never reaches 1: t " << c.t;
    }
  }
}

class RuleHolder : public engine::Component {
 public:
  // Neither good case below names Loop, so a field the loader left untouched fails the test.
  EndOfPath rule = EndOfPath::Loop;
  static void describe(engine::TypeBuilder<RuleHolder>& t) { t.field("rule", &RuleHolder::rule); }
};

TEST(EndOfPathRule, ContentNamesItByNumberOrWordAndAnythingElseIsAnError) {
  engine::Registry registry;
  registry.add<RuleHolder>("RuleHolder");
  // The value is pasted in as raw JSON, so a word must bring its own quotes.
  auto sceneWith = [](const std::string& value) {
    return R"({"scene": [{"name": "Ball", "components": [{"type": "RuleHolder", "rule": )" + value + "}]}]}";
  };
  const std::pair<const char*, EndOfPath> good[] = {{"1", EndOfPath::Reverse}, {"\"stop\"", EndOfPath::Stop}};
  for (const auto& [text, rule] : good) {
    testing_support::TestWorld world(registry);
    world.loadText(sceneWith(text));
    EXPECT_EQ(world.scene->findPath("Ball")->get<RuleHolder>()->rule, rule) << text;
  }
  // Words are case-sensitive, and 1.0 is refused although the integer 1 is accepted.
  for (const char* bad : {"3", "-1", "\"Loop\"", "1.0", "null"}) {
    auto r = engine::loadSceneText(sceneWith(bad), "rule.json", registry);
    ASSERT_EQ(r.errors.size(), 1u) << bad;
    // rfind from position 0 can match only at the start, so this checks a prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(r.errors.front().rfind("rule.json: /scene/0/components/0/rule: expected an end-of-path rule", 0), 0u)
        << r.errors.front();
  }
}

}  // namespace

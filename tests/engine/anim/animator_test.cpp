// The animator: clip events, transitions, play, freezing and misnamed content.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/register_anim.h"
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "support/test_world.h"

namespace {

using engine::Animator;
using engine::Vec3;
using testing_support::TestWorld;

// Stands in for a hammer's script: counts the animation's ground hits.
class Striker : public engine::Component {
 public:
  int hits = 0;
  // Makes Hit switch off the very animator that is calling it, to test a change in the middle of a
  // frame.
  bool switchesAnimatorOff = false;
  // Animation events name their method as text, so Hit must be registered under the name the scene
  // uses.
  static void describe(engine::TypeBuilder<Striker>& t) { t.method("Hit", &Striker::Hit); }
  void Hit() {
    ++hits;
    if (switchesAnimatorOff) entity().get<Animator>()->setEnabled(false);
  }
};

// Idle moves the hammer's root and hits at 0.5 s of each 1 s loop; Swing turns the head once.
const char* const kScene = R"({
  "animations": {"Hammer": {
    "parameters": {"Run": false, "Direction": 1.0},
    "start": "Idle",
    "states": {
      "Idle": {"loop": true, "clip": {"length": 1,
        "tracks": [{"property": "position", "keys": [
          {"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [2, 4, 0]}, {"time": 1, "value": [6, 0, 0]}]}],
        "events": [{"time": 0.5, "method": "Hit"}]}},
      "Swing": {"clip": {"length": 0.5, "tracks": [{"target": "Head", "property": "rotation", "keys": [
        {"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [90, 0, 0]}]}]}},
      "SwingBack": {}
    },
    "transitions": [
      {"from": "Idle", "to": "Swing", "when": "Run", "is": true},
      {"from": "*", "to": "SwingBack", "when": "Direction", "below": 0},
      {"from": "Swing", "to": "Idle", "when": "Run", "is": false}
    ]}},
  "scene": [
    {"name": "Hammer", "components": [{"type": "Animator", "controller": "Hammer"}, {"type": "Striker"}],
     "children": [{"name": "Head"}]},
    {"name": "Bare", "components": [{"type": "Animator", "controller": "Hammer"}]}
  ]})";

// Gives each test a fresh world with the scene above, and pointers to the hammer's parts. The
// registry is declared before the world, so it is filled before the scene loads and outlives the
// world built on it.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    engine::registerAnimation(registry);
    registry.add<Striker>("Striker");
  }
  void SetUp() override { load(); }

  // Tests may call this again to start over: it replaces the world, so the pointers into the old
  // one must all be fetched anew, as they are here.
  void load() {
    world = std::make_unique<TestWorld>(registry);
    world->loadText(kScene);
    root = world->scene->findPath("Hammer");
    ASSERT_NE(root, nullptr);
    head = root->findChild("Head");
    anim = root->get<Animator>();
    striker = root->get<Striker>();
  }
  // Frames of 0.25 s make four to a loop and are exact in binary floating point, so the tests can
  // compare poses for equality.
  void run(int frames, float dt = 0.25f) { world->run(frames, dt); }

  engine::Registry registry;
  std::unique_ptr<TestWorld> world;
  engine::Entity* root = nullptr;
  engine::Entity* head = nullptr;
  Animator* anim = nullptr;
  Striker* striker = nullptr;
};

TEST_F(AnimatorTest, AnEventFiresOnceEachTimePlaybackPassesIt) {
  struct Step {
    float dt;
    int hits;
  };
  // The clock reads 0.25, 0.5, 0.75, 1.0, 1.5 and 4.5 s after the steps. The last one passes the
  // hits at 2.5, 3.5 and 4.5 s, which takes the count from 2 to 5.
  const Step steps[] = {
      {0.25f, 0}, {0.25f, 1},  // lands on the event at 0.5 s
      {0.25f, 1}, {0.25f, 1},  // wraps at 1 s
      {0.5f, 2},               // the second loop's hit
      {3.0f, 5},               // one long frame through three more loops hits three times
  };
  for (const auto& s : steps) {
    run(1, s.dt);
    EXPECT_EQ(striker->hits, s.hits) << "at game time " << world->scene->time().gameTime;
  }
}

// A sixtieth of a second is not exact in a float, so thirty of them need not add up to exactly
// 0.5; the event must still not slip to frame 31.
TEST_F(AnimatorTest, AtSixtyFramesASecondTheHalfSecondEventFiresInFrameThirty) {
  world->run(29);
  EXPECT_EQ(striker->hits, 0);
  world->run(1);
  EXPECT_EQ(striker->hits, 1);
}

TEST_F(AnimatorTest, FrozenPlaybackFiresNothingKeepsItsPoseAndResumesWhereItStopped) {
  struct Freezer {
    const char* what;
    std::function<void(bool frozen)> set;
  };
  // The lambdas capture the fixture and read its pointers when called, so they still reach the
  // right objects after load() has replaced the world.
  const Freezer freezers[] = {
      {"speed 0", [this](bool f) { anim->speed = f ? 0.0f : 1.0f; }},
      {"animator switched off", [this](bool f) { anim->setEnabled(!f); }},
      {"entity switched off", [this](bool f) { root->setActive(!f); }},
      {"game paused", [this](bool f) { world->scene->time().timeScale = f ? 0.0f : 1.0f; }},
  };
  for (const auto& f : freezers) {
    // A new world for each way of freezing, so that no hit or frozen state carries over from the
    // previous one.
    load();
    run(1);
    f.set(true);
    // Eight frames are 2 s, enough for two hits if playback went on.
    run(8);
    EXPECT_EQ(striker->hits, 0) << f.what;
    EXPECT_EQ(root->localPosition(), Vec3(1, 2, 0)) << f.what;
    f.set(false);
    // Playback stopped at 0.25 s, so a single frame reaches 0.5 s: the event and its key's pose,
    // with none of the frozen time made up.
    run(1);
    EXPECT_EQ(striker->hits, 1) << f.what;
    EXPECT_EQ(root->localPosition(), Vec3(2, 4, 0)) << f.what;
  }
}

TEST_F(AnimatorTest, AnEventThatSwitchesTheAnimatorOffEndsTheFrameAtThatEvent) {
  striker->switchesAnimatorOff = true;
  run(1, 3.0f);  // would pass the hit three times
  EXPECT_EQ(striker->hits, 1);
  // The pose is the one at the event, 0.5 s. The other 2.5 s of the long frame are dropped.
  EXPECT_EQ(root->localPosition(), Vec3(2, 4, 0));
  anim->setEnabled(true);
  // Goes on from 0.5 s to 0.75 s, halfway between (2, 4, 0) and (6, 0, 0). The event at 0.5 s has
  // been dealt with and does not fire again.
  run(1);
  EXPECT_EQ(striker->hits, 1);
  EXPECT_EQ(root->localPosition(), Vec3(4, 2, 0));
}

TEST_F(AnimatorTest, TransitionsFollowParametersInTheNextFrame) {
  run(10);
  EXPECT_EQ(anim->currentState(), "Idle");
  anim->setBool("Run", true);
  // Setting a parameter changes no state by itself; transitions are looked at when a frame runs.
  EXPECT_EQ(anim->currentState(), "Idle");
  run(1);
  EXPECT_EQ(anim->currentState(), "Swing");
  // Four frames last 1 s, twice the length of the Swing clip.
  run(4);  // a non-looping clip holds its last pose
  EXPECT_EQ(head->localRotation(), engine::quatFromEuler(Vec3(90, 0, 0)));
  anim->setBool("Run", false);
  run(1);
  EXPECT_EQ(anim->currentState(), "Idle");
  // The only transition that uses Direction starts from "*", so it applies in Idle too. SwingBack
  // has no clip, yet can be entered like any other state.
  anim->setFloat("Direction", -1.0f);
  run(3);  // "from any state" leaves the target state alone once there
  EXPECT_EQ(anim->currentState(), "SwingBack");
}

TEST_F(AnimatorTest, PlayStartsTheStateOverFromItsStart) {
  run(3);
  EXPECT_EQ(root->localPosition(), Vec3(4, 2, 0));
  EXPECT_EQ(striker->hits, 1);
  anim->play("Idle");
  // One frame after play the pose is that of 0.25 s. Had Idle gone on from 0.75 s, it would have
  // wrapped to (0, 0, 0).
  run(1);
  EXPECT_EQ(root->localPosition(), Vec3(1, 2, 0));
  run(1);
  EXPECT_EQ(striker->hits, 2);  // the restarted pass hits again

  anim->setBool("Run", true);  // keeps Swing from turning back to Idle
  anim->play("Swing");
  run(2);
  EXPECT_EQ(head->localRotation(), engine::quatFromEuler(Vec3(90, 0, 0)));
  // With speed 0 no time passes in the next frame, so it shows the pose play() starts from: the
  // head goes from 90 degrees back to 0.
  anim->speed = 0.0f;
  anim->play("Swing");
  run(1);
  EXPECT_EQ(head->localRotation(), engine::quatFromEuler(Vec3(0, 0, 0)));
  anim->speed = 1.0f;
  run(1);
  // One frame covers 0.25 s of the 0.5 s clip, half of the 90 degree turn.
  EXPECT_EQ(head->localRotation(), engine::quatFromEuler(Vec3(45, 0, 0)));
}

TEST_F(AnimatorTest, PlaybackLandsExactlyOnTheKeys) {
  // One pose for each 0.25 s frame. Between keys they are halfway points, such as (1, 2, 0)
  // between (0, 0, 0) and (2, 4, 0).
  const Vec3 expected[] = {{1, 2, 0}, {2, 4, 0}, {4, 2, 0}, {0, 0, 0} /* wrapped to the first key */, {1, 2, 0}};
  for (const Vec3& v : expected) {
    run(1);
    EXPECT_EQ(root->localPosition(), v) << "at game time " << world->scene->time().gameTime;
  }
}

TEST(SampleTrack, EndsOfEachStretchAreTheKeysThemselves) {
  engine::Track track;
  track.keys = {{0.1f, Vec3(0.1f)}, {0.3f, Vec3(0.7f)}, {0.7f, Vec3(0.3f)}};
  struct Case {
    float t;
    Vec3 value;
  };
  // Values that floats cannot hold exactly, so only the keys' own values come out exact.
  const Case cases[] = {
      {0.0f, Vec3(0.1f)}, {0.1f, Vec3(0.1f)}, {0.3f, Vec3(0.7f)}, {0.7f, Vec3(0.3f)}, {2.0f, Vec3(0.3f)},
      {std::numeric_limits<float>::quiet_NaN(), Vec3(0.1f)},  // no stretch holds it: the first key
  };
  for (const auto& c : cases) EXPECT_EQ(engine::sampleTrack(track, c.t), c.value) << "t = " << c.t;
  // Halfway between the keys at 0.3 s and 0.7 s the value is interpolated from 0.7 and 0.3, so a
  // small rounding error is allowed here, unlike at the keys.
  EXPECT_NEAR(engine::sampleTrack(track, 0.5f).x, 0.5f, 1e-6f);
}

// Playback keeps where it sampled last; wherever the next time lies (the same stretch, the next
// one, far ahead, back at the start, outside the keys), the value is the one a search finds.
TEST(SampleTrack, WhereTheLastSampleLayChangesNoValue) {
  engine::Track track;
  // Some neighbouring keys hold equal values and others differ widely, so both flat and steep
  // stretches are sampled.
  track.keys = {{0.0f, Vec3(0, 0, 75)}, {0.4f, Vec3(0, 0, 75)}, {0.5f, Vec3(0, 0, -27.98f)},
                {0.9f, Vec3(0, 0, -27.98f)}, {1.7f, Vec3(1, 2, 75)}, {3.0f, Vec3(0, 0, 75)}};
  const float times[] = {0.0f,  0.01f, 0.39f, 0.4f,  0.45f, 0.5f,   0.51f, 2.9f, 3.0f, 3.5f, 0.1f, 1.69f,
                         1.7f,  0.45f, -1.0f, 0.2f,  0.9f,  0.899f, 2.99f, 0.0f, 1e-9f, 2.0f, 0.6f, 0.5f};
  // Carried from call to call: sampleTrack starts from it and writes back the stretch it used.
  std::size_t stretch = 0;
  for (float t : times) {
    const Vec3 kept = engine::sampleTrack(track, t, &stretch);
    // The call without a remembered stretch serves as the reference.
    EXPECT_TRUE(engine::sameBits(kept, engine::sampleTrack(track, t))) << "t = " << t;
    // A stretch runs from key i to key i + 1, so with six keys the index may be 4 at most, even
    // for times before the first key or after the last.
    EXPECT_LT(stretch + 1, track.keys.size());
  }
  // A sweep through the loop frame by frame, as playback goes.
  for (int frame = 0; frame < 400; ++frame) {
    // 400 frames reach 6.65 s, well past the last key at 3 s, so the sweep also covers a long stay
    // beyond the end.
    const float t = static_cast<float>(frame) * (1.0f / 60.0f);
    EXPECT_TRUE(engine::sameBits(engine::sampleTrack(track, t, &stretch), engine::sampleTrack(track, t))) << "t = " << t;
  }
  // An index beyond this track's keys must not be used to read them.
  stretch = 99;  // a stretch from a longer track of another clip
  EXPECT_TRUE(engine::sameBits(engine::sampleTrack(track, 1.0f, &stretch), engine::sampleTrack(track, 1.0f)));
  // The time 1.0 lies between the keys at 0.9 and 1.7 s, which are numbers 3 and 4, so the
  // unusable index has been replaced by 3.
  EXPECT_EQ(stretch, 3u);
}

// Content with a wrong name must neither stop the game nor flood the log. Each name is used
// wrongly at least once, and the exact warning must then be in the log one time.
TEST_F(AnimatorTest, UnknownNamesWarnOncePerAnimatorAndChangeNothing) {
  engine::Log& log = world->log;
  anim->setBool("Jump", true);
  anim->setBool("Jump", false);
  // The third use of the unknown name: it reads as false and adds no further warning.
  EXPECT_FALSE(anim->getBool("Jump"));
  EXPECT_EQ(log.count("Animator of \"Hammer\": no bool parameter \"Jump\""), 1);

  EXPECT_EQ(anim->getFloat("Spin"), 0.0f);
  EXPECT_EQ(log.count("Animator of \"Hammer\": no float parameter \"Spin\""), 1);

  anim->setBool("Direction", true);
  EXPECT_EQ(log.count("Animator of \"Hammer\": \"Direction\" is not a bool parameter"), 1);
  // The refused bool has left the float parameter at its initial value.
  EXPECT_EQ(anim->getFloat("Direction"), 1.0f);

  anim->play("Fly");
  EXPECT_EQ(log.count("Animator of \"Hammer\": no state \"Fly\" to play"), 1);
  EXPECT_EQ(anim->currentState(), "Idle");

  // "Bare" has no Striker for the hit and no Head for the swing.
  auto* bare = world->scene->findPath("Bare")->get<Animator>();
  // In 2.5 s Bare passes the hit three times, at 0.5, 1.5 and 2.5 s, but warns once.
  run(10);
  EXPECT_EQ(log.count("Animator of \"Bare\": no component has a method \"Hit\" without arguments for an animation event"), 1);
  // Takes Bare into Swing, the state whose track looks for the missing Head.
  bare->setBool("Run", true);
  run(3);
  EXPECT_EQ(log.count("Animator of \"Bare\": no entity \"Head\" to animate"), 1);

  engine::Entity* loose = world->scene->createEntity("Loose");
  // An animator with no controller at all: it has no state to be in, so its current state stays
  // empty and play finds nothing.
  auto* empty = loose->add<Animator>();
  empty->setBool("Run", true);
  empty->play("Idle");
  run(1);
  EXPECT_EQ(empty->currentState(), "");
  EXPECT_EQ(log.count("Animator of \"Loose\": no state \"Idle\" to play"), 1);
}

// Loads scene text without running a world, since broken controllers are found during loading.
// Only the animation types are registered, because the scenes here use no others.
class AnimationContent : public ::testing::Test {
 protected:
  AnimationContent() { engine::registerAnimation(registry); }
  // The first error of a scene with one controller "H" (given as JSON) on one animator.
  std::string firstError(const std::string& controller, const std::string& animatorField = "\"H\"") {
    // Both arguments are pasted in as raw JSON, so a controller's name has to bring its own
    // quotes, as the default does.
    const std::string text = R"({"animations": {"H": )" + controller +
                             R"(}, "scene": [{"name": "A", "components": [{"type": "Animator", "controller": )" +
                             animatorField + "}]}]}";
    auto errors = engine::loadSceneText(text, "bad.json", registry).errors;
    // Returning a text for the error-free case makes a fault that went unnoticed show up as a
    // readable mismatch.
    return errors.empty() ? std::string("no error") : errors.front();
  }
  engine::Registry registry;
};

TEST_F(AnimationContent, BrokenControllersAreReportedWhereTheFaultIs) {
  struct Case {
    const char* controller;
    const char* error;
  };
  // Each message gives the file, the path to the fault inside the JSON and the reason. Paths count
  // from 0, so keys/1 is the second key; its time equals the first one's, which is refused just as
  // a falling time would be.
  const Case cases[] = {
      {R"({"start": "Idle"})", "bad.json: /animations/H: an animation controller needs \"states\""},
      {R"({"start": "Run", "states": {"Idle": {}}})", "bad.json: /animations/H/start: no state named \"Run\""},
      {R"({"start": "Idle", "states": {"Idle": {"loop": true}}})",
       "bad.json: /animations/H/states/Idle: a looping state needs a clip longer than 0 s"},
      {R"({"start": "Idle", "states": {"Idle": {"clip": {"length": 1, "tracks": [{"property": "colour", "keys": []}]}}}})",
       "bad.json: /animations/H/states/Idle/clip/tracks/0/property: expected \"position\", \"rotation\" or \"scale\", got \"colour\""},
      {R"({"start": "Idle", "states": {"Idle": {"clip": {"length": 1, "tracks": [{"property": "scale", "keys": [
           {"time": 0.5, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 2, 2]}]}]}}}})",
       "bad.json: /animations/H/states/Idle/clip/tracks/0/keys/1/time: key times must rise from one key to the next"},
      {R"({"start": "Idle", "states": {"Idle": {"clip": {"length": 1, "events": [{"time": 1.5, "method": "Hit"}]}}}})",
       "bad.json: /animations/H/states/Idle/clip/events/0/time: time 1.500000 lies outside the clip (0 to 1.000000 s)"},
      {R"({"start": "Idle", "states": {"Idle": {}}, "transitions": [{"from": "Walk", "to": "Idle", "when": "Run", "is": true}]})",
       "bad.json: /animations/H/transitions/0/from: no state named \"Walk\""},
      {R"({"parameters": {"Direction": 1}, "start": "Idle", "states": {"Idle": {}, "Swing": {}},
           "transitions": [{"from": "Idle", "to": "Swing", "when": "Direction", "is": true}]})",
       "bad.json: /animations/H/transitions/0/is: \"Direction\" is a float parameter: compare it with \"above\" or \"below\""},
      {R"({"parameters": {"Run": "yes"}, "start": "Idle", "states": {"Idle": {}}})",
       "bad.json: /animations/H/parameters/Run: a parameter's initial value is a bool or a number, got a string"},
  };
  // The whole message is compared, so a change of wording in the loader has to be repeated in this
  // table.
  for (const auto& c : cases) EXPECT_EQ(firstError(c.controller), c.error) << c.controller;

  // Here the controller itself is sound and the animator asks for another name, so the path leads
  // to the component's field instead of the animations.
  EXPECT_EQ(firstError(R"({"start": "Idle", "states": {"Idle": {}}})", "\"Nope\""),
            "bad.json: /scene/0/components/0/controller: no entry \"Nope\" in \"animations\"");
}

}  // namespace

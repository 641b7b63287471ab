// Buttons and hold areas driven through the input queue, as the headless runner drives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/scene/recorder.h"
#include "engine/ui/button.h"
#include "engine/ui/hold_area.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/ui_input.h"
#include "support/test_world.h"

namespace {

using testing_support::Journal;
using testing_support::TestWorld;

// A start button and a move control whose event lists report to "Listener"; "Clock" records
// its per-frame calls so the journal shows where in the frame the widgets' callbacks ran.
const char* const kScene = R"({"scene": [
  {"name": "Canvas", "children": [
    {"name": "Go", "components": [{"type": "Button",
      "onClick": [{"target": "Listener", "component": "Recorder", "method": "Ping"}]}]},
    {"name": "Move", "components": [{"type": "HoldArea",
      "onPress": [{"target": "Listener", "component": "Recorder", "method": "Say", "arg": "press"}],
      "onRelease": [{"target": "Listener", "component": "Recorder", "method": "Say", "arg": "release"}]}]}]},
  {"name": "Listener", "components": [{"type": "Recorder", "label": "L"}]},
  {"name": "Clock", "components": [{"type": "Recorder", "label": "F", "recordFrames": true}]}]})";

// Gives each test a loaded scene that has already run its first frame, with an empty journal. The
// registry is declared before the world because the world is built from it and must be destroyed
// first; the types are registered in the constructor body, in time for the load in SetUp.
class WidgetInput : public ::testing::Test {
 protected:
  WidgetInput() {
    engine::registerUi(registry);
    testing_support::registerRecorder(registry);
  }
  void SetUp() override {
    world.loadText(kScene);
    // Gets the start-up callbacks over with before the journal is cleared, and makes the next
    // frame number 2, which the "L.Ping@2" check relies on.
    world.run(1);
    Journal::lines().clear();
  }
  engine::Scene& scene() { return *world.scene; }
  // Looked up on each call, so the pointer belongs to the scene loaded now; a test that loads the
  // scene again must not keep an older one.
  engine::Button* go() { return scene().findPath("Canvas/Go")->get<engine::Button>(); }
  engine::HoldArea* move() { return scene().findPath("Canvas/Move")->get<engine::HoldArea>(); }
  // Matches by prefix because a Ping line ends in a frame number that the caller need not know.
  static int linesFrom(const std::string& prefix) {
    const auto& l = Journal::lines();
    return static_cast<int>(std::count_if(l.begin(), l.end(), [&](const std::string& s) { return s.starts_with(prefix); }));
  }

  engine::Registry registry;
  TestWorld world{registry};
};

TEST_F(WidgetInput, QueuedActionsRunInTheInputPhaseOfTheNextFrame) {
  ASSERT_TRUE(engine::clickByPath(scene(), "Canvas/Go"));
  ASSERT_TRUE(engine::pressByPath(scene(), "Canvas/Move"));
  EXPECT_TRUE(Journal::lines().empty());
  EXPECT_FALSE(move()->isHeld());
  world.run(1);
  // Stops the test here if lines are missing, since the checks below index the journal directly.
  ASSERT_GE(Journal::lines().size(), 3u);
  // Frame 2, in the order queued, before any per-frame call.
  EXPECT_EQ(Journal::lines()[0], "L.Ping@2");
  EXPECT_EQ(Journal::lines()[1], "L.Say:press");
  // The press is known to be at index 1 by now, so a missing "F.frame" would give -1 and fail this
  // check too.
  EXPECT_LT(Journal::indexOf("L.Say:press"), Journal::indexOf("F.frame"));

  Journal::lines().clear();
  ASSERT_TRUE(engine::releaseByPath(scene(), "Canvas/Move"));
  // Queuing the release leaves the hold as it was; only the frame that follows ends it.
  EXPECT_TRUE(move()->isHeld());
  world.run(1);
  EXPECT_EQ(Journal::lines().front(), "L.Say:release");
  EXPECT_FALSE(move()->isHeld());
}

TEST_F(WidgetInput, EachPressGetsAtMostOneRelease) {
  engine::HoldArea* hold = move();
  hold->release();  // not held: nothing to release
  hold->press();
  hold->press();  // already held
  hold->release();
  hold->release();
  hold->press();
  // Switches off the parent rather than the control itself, so the hold must also end when an
  // ancestor is hidden.
  scene().findPath("Canvas")->setActive(false);  // hidden while held: the hold is forgotten
  EXPECT_FALSE(hold->isHeld());
  hold->release();
  // Of three presses and four releases, the second press and the first, third and fourth releases
  // leave no line. Hiding the canvas adds none either, so the last press has no release to match
  // it.
  EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"L.Say:press", "L.Say:release", "L.Say:press"}));
}

TEST_F(WidgetInput, OnlyAnActiveEnabledInteractableButtonClicks) {
  struct Case {
    const char* what;
    std::function<void(engine::Button&)> prepare;
    int pings;
  };
  const Case cases[] = {
      {"as loaded", [](engine::Button&) {}, 1},
      {"switched off", [](engine::Button& b) { b.setEnabled(false); }, 0},
      {"entity hidden", [](engine::Button& b) { b.entity().parent()->setActive(false); }, 0},
      {"not interactable", [](engine::Button& b) { b.interactable = false; }, 0},
  };
  for (const auto& c : cases) {
    // Loads the scene afresh because the previous case changed its button or canvas, then drops
    // whatever the load recorded.
    world.loadText(kScene);
    Journal::lines().clear();
    c.prepare(*go());
    // Clicks the widget directly instead of through the queue, so no frame has to run before
    // counting.
    go()->click();
    EXPECT_EQ(linesFrom("L.Ping"), c.pings) << c.what;
  }
}

TEST_F(WidgetInput, AMissingEntityOrWidgetIsAWarningAndNothingIsQueued) {
  struct Case {
    bool (*action)(engine::Scene&, std::string_view);
    const char* path;
    const char* warning;
  };
  const Case cases[] = {
      {engine::clickByPath, "Canvas/Stop", "Cannot click \"Canvas/Stop\": no entity has that path"},
      {engine::pressByPath, "Canvas/Go", "Cannot press \"Canvas/Go\": it has no HoldArea"},
      {engine::releaseByPath, "Listener", "Cannot release \"Listener\": it has no HoldArea"},
      {engine::clickByPath, "Canvas/Move", "Cannot click \"Canvas/Move\": it has no Button"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.action(scene(), c.path)) << c.path;
    EXPECT_EQ(world.log.count(c.warning), 1) << c.warning;
  }
  // Runs a frame so that an action queued by mistake would show up. The prefix "L." leaves out the
  // lines Clock records in that frame, which start with "F.".
  world.run(1);
  EXPECT_EQ(linesFrom("L."), 0);
}

}  // namespace

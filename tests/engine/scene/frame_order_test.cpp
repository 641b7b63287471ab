// The frame and lifecycle order the game's behaviour depends on.
#include <gtest/gtest.h>

#include "engine/scene/recorder.h"
#include "support/test_world.h"

namespace {

using testing_support::Journal;
using testing_support::Recorder;
using testing_support::TestWorld;

// The journal is one static list for the whole process, so lines from an earlier test must be
// cleared. Each test builds its own world from the registry, which outlives it. A Recorder without
// a label writes its lines as "R".
class FrameOrder : public ::testing::Test {
 protected:
  FrameOrder() {
    testing_support::registerRecorder(registry);
    Journal::lines().clear();
  }
  engine::Registry registry;
};

TEST_F(FrameOrder, ComponentSwitchedOnInAFirstFrameGetsItsOwnAfterThatCallInTheSamePhase) {
  TestWorld w(registry);
  w.loadText(R"({"scene": [
    {"name": "A", "components": [{"type": "Recorder", "label": "A", "switchOnInFirstFrame": "B", "recordFrames": true}]},
    {"name": "B", "active": false, "components": [{"type": "Recorder", "label": "B"}]}]})");
  EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"A.wake", "A.enable"}));
  w.run(1);
  // B wakes and is enabled inside A's first-frame call, between its begin and end. B's own first
  // frame waits until A's has returned but still comes before A.frame. B has no frame lines
  // because it does not set recordFrames.
  std::vector<std::string> expected = {"A.wake",  "A.enable",    "A.first.begin", "B.wake",
                                       "B.enable", "A.first.end", "B.first.begin", "B.first.end",
                                       "A.frame",  "A.after"};
  EXPECT_EQ(Journal::lines(), expected);
}

TEST_F(FrameOrder, PhysicsStepsComeBeforePerFrameCallsAndFollowScaledTime) {
  TestWorld w(registry);
  w.loadText(R"({"scene": [{"name": "A", "components": [{"type": "Recorder", "recordFrames": true}]}]})");
  // Gets the wake and first-frame lines out of the way, so the journal below holds one ordinary
  // frame.
  w.run(1, 0.02f);
  Journal::lines().clear();
  w.run(1, 0.02f);
  EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"R.physics", "R.frame", "R.after"}));

  Journal::lines().clear();
  w.run(60);  // one second at 60 fps
  // A step is 0.02 s, so one second gives 50 steps over 60 frames: some frames run no step at all.
  EXPECT_EQ(Journal::count("R.physics"), 50);
  EXPECT_EQ(Journal::count("R.frame"), 60);

  Journal::lines().clear();
  w.run(1, 1.0f);  // a hitch: at most 8 steps in one frame
  EXPECT_EQ(Journal::count("R.physics"), 8);
}

// After a hitch the scene runs its 8 steps and owes nothing more: the next frames step at the
// normal pace instead of catching up on the rest of the hitch.
TEST_F(FrameOrder, AHitchPastEightStepsDropsTheRestOfItsBacklog) {
  TestWorld w(registry);
  w.loadText(R"({"scene": [{"name": "A", "components": [{"type": "Recorder", "recordFrames": true}]}]})");
  w.run(1, 0.02f);
  Journal::lines().clear();
  w.run(1, 1.0f);  // 50 steps' worth of time
  ASSERT_EQ(Journal::count("R.physics"), 8);
  Journal::lines().clear();
  w.run(1, 0.02f);
  // If the backlog were kept, 50 - 8 = 42 steps would still be owed and this frame would run 8
  // again instead of 1.
  EXPECT_EQ(Journal::count("R.physics"), 1);
}

TEST_F(FrameOrder, AQuarterTenthWaitLastsTwoFramesAt60) {
  TestWorld w(registry);
  w.loadText(R"({"scene": [{"name": "A", "components": [{"type": "Recorder"}]}]})");
  w.run(1);
  Journal::lines().clear();
  w.scene->roots()[0]->get<Recorder>()->startRoutine("Steps");  // frame 1 has run: starts "at" frame 1
  w.run(6);
  // One frame of 1/60 s is too short for the wait and two are enough. Each wait counts from the
  // frame the last step ran on, so the gap stays at two frames: 1, 3, 5, 7.
  EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"R.step@1", "R.step@3", "R.step@5", "R.step@7"}));
}

TEST_F(FrameOrder, TimeScaleZeroFreezesWaitsDelaysAndPhysics) {
  TestWorld w(registry);
  w.loadText(R"({"scene": [{"name": "A", "components": [{"type": "Recorder", "recordFrames": true}]}]})");
  w.run(1);
  auto* r = w.scene->roots()[0]->get<Recorder>();
  r->invoke("Ping", 0.1f);
  r->startRoutine("Steps");
  w.scene->time().timeScale = 0.0f;
  // Also drops the line of the first step, which ran inside startRoutine.
  Journal::lines().clear();
  w.run(120);
  EXPECT_EQ(Journal::count("R.physics"), 0);
  EXPECT_EQ(Journal::count("R.frame"), 120);
  // rfind with position 0 tests for a prefix: it returns 0 only if the line starts with that text.
  for (const auto& l : Journal::lines()) EXPECT_TRUE(l.rfind("R.Ping", 0) != 0 && l.rfind("R.step", 0) != 0) << l;
  w.scene->time().timeScale = 1.0f;
  w.run(7);
  // The pause covers frames 2 to 121. The delay of 0.1 s is 6 frames at 1/60 s, so it ends on
  // frame 121 + 6 = 127, one before the last frame run here.
  EXPECT_EQ(Journal::count("R.Ping@127"), 1) << "the delay resumes counting where the pause froze it";
  // Seven frames are about 0.117 s, enough for 5 steps of 0.02 s; time left over from the frame
  // before the pause may add one more.
  EXPECT_GE(Journal::count("R.physics"), 5);
}

TEST_F(FrameOrder, ReloadRequestedMidFrameHappensAfterTheFrameAndDropsPendingWork) {
  TestWorld w(registry);
  w.loadText(R"({"scene": [{"name": "A", "components": [{"type": "Recorder", "recordFrames": true}]}]})");
  w.run(1);
  auto* r = w.scene->roots()[0]->get<Recorder>();
  // The raw pointer r must not be used once the reload has destroyed its component; this handle
  // can still be asked.
  engine::Ref<Recorder> before(r);
  int wakes = Recorder::wakes;
  r->invoke("Reload", 0.0f);
  // Ping and the routine are both still pending when the scene is replaced, and must not carry
  // over to the new Recorder.
  r->invoke("Ping", 0.5f);
  r->startRoutine("Steps");
  Journal::lines().clear();
  w.run(1);
  // The frame goes on after the request; teardown disables and destroys, then the new copy wakes.
  EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"R.physics", "R.frame", "R.Reload", "R.after", "R.disable",
                                                         "R.destroy", "R.wake", "R.enable"}));
  EXPECT_FALSE(before) << "handles to the old scene read null";
  EXPECT_EQ(Recorder::wakes, wakes + 1) << "process-wide values survive the reload";
  Journal::lines().clear();
  // One second, well past the 0.5 s after which the dropped Ping would have come.
  w.run(60);
  for (const auto& l : Journal::lines()) EXPECT_TRUE(l.rfind("R.Ping", 0) != 0 && l.rfind("R.step", 0) != 0) << l;
}

TEST_F(FrameOrder, RoutineStoppedInsideItsOwnStepFinishesThatStepOnly) {
  TestWorld w(registry);
  w.loadText(R"({"scene": [{"name": "A", "components": [{"type": "Recorder"}]}]})");
  w.run(1);
  auto* r = w.scene->roots()[0]->get<Recorder>();
  Journal::lines().clear();
  r->startRoutine("StopsItself");
  EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"R.first"})) << "the first step runs inside the start";
  EXPECT_TRUE(r->isRoutineRunning("StopsItself"));
  w.run(5);
  // The second step stops its own routine and still runs to its end. The five frames leave room
  // for a further step, which must not come.
  EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"R.first", "R.second", "R.second-finishes"}));
  EXPECT_FALSE(r->isRoutineRunning("StopsItself"));
}

TEST_F(FrameOrder, DelayedCallsAndRoutinesGoWithTheirComponent) {
  TestWorld w(registry);
  w.loadText(R"({"scene": [{"name": "A", "components": [{"type": "Recorder"}]},
                            {"name": "B", "components": [{"type": "Recorder", "label": "B"}]}]})");
  w.run(1);
  auto* a = w.scene->roots()[0]->get<Recorder>();
  auto* b = w.scene->roots()[1]->get<Recorder>();
  a->invoke("Ping", 0.05f);
  a->startRoutine("Steps");
  // B has the same delay as A, which proves that the call came due in this test: 0.05 s is 3
  // frames after frame 1, so frame 4. A's missing Ping is therefore due to its destruction.
  b->invoke("Ping", 0.05f);
  w.scene->destroy(a->entity());
  Journal::lines().clear();
  w.run(10);
  // The journal was cleared after destroy(), so these lines show that the teardown happens in the
  // following run and not inside the call.
  EXPECT_EQ(Journal::count("R.disable"), 1);
  EXPECT_EQ(Journal::count("R.destroy"), 1);
  EXPECT_EQ(Journal::count("B.Ping@4"), 1);
  for (const auto& l : Journal::lines()) EXPECT_TRUE(l.rfind("R.Ping", 0) != 0 && l.rfind("R.step@", 0) != 0) << l;
}

TEST_F(FrameOrder, TimedDestroyHappensAtTheEndOfTheDueFrameAndHandlesGoNull) {
  TestWorld w(registry);
  w.loadText(R"({"scene": [{"name": "A", "children": [{"name": "Kid", "components": [{"type": "Recorder"}]}]}]})");
  w.run(1);
  engine::Entity* a = w.scene->roots()[0].get();
  engine::EntityRef aRef(a);
  engine::Ref<Recorder> kid(a->child(0)->get<Recorder>());
  w.scene->destroy(*a, 1.0f);
  // The delay of 1 s is 60 frames: after 59 both handles are still valid, and the 60th frame ends
  // with the entity gone.
  w.run(59);
  EXPECT_TRUE(aRef);
  EXPECT_TRUE(kid);
  w.run(1);
  EXPECT_FALSE(aRef);
  EXPECT_FALSE(kid) << "children and their components go with their entity";
  EXPECT_TRUE(w.scene->roots().empty());
}

TEST_F(FrameOrder, DisabledComponentWakesButGetsNoFirstFrameUntilEnabled) {
  TestWorld w(registry);
  w.loadText(R"({"scene": [{"name": "A", "components": [{"type": "Recorder", "enabled": false}]}]})");
  w.run(3);
  EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"R.wake"}));
  // The component wakes only once; enabling it later adds the enable line and the first-frame call
  // it had not yet received.
  w.scene->roots()[0]->get<Recorder>()->setEnabled(true);
  w.run(1);
  EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"R.wake", "R.enable", "R.first.begin", "R.first.end"}));
}

}  // namespace

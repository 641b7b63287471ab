// A full-screen ad takes the screen from the game, as on a phone: while it is up the game's
// frames do not run (game time stands still, nothing the player does reaches the game), the
// ad service keeps being polled so the ad can end, and the game goes on when it has. The
// banner stops nothing.
#include <gtest/gtest.h>

#include "engine/ads/recording_listener.h"
#include "engine/ads/simulated_ad_service.h"
#include "engine/objects/component.h"
#include "engine/stand_in_services.h"
#include "engine/world.h"
#include "support/test_world.h"

namespace {

// Counts the game's frames and physics steps, and notes a back press the game saw.
class FrameWatcher : public engine::Component {
 public:
  int frames = 0;
  int physicsSteps = 0;
  int backPressesSeen = 0;
  void onFrame() override {
    ++frames;
    if (scene().device().backKeyDown()) ++backPressesSeen;
  }
  void onPhysicsStep() override { ++physicsSteps; }
};

const engine::Registry& watcherRegistry() {
  static const engine::Registry* registry = [] {
    auto* r = new engine::Registry;
    r->add<FrameWatcher>("FrameWatcher");
    return r;
  }();
  return *registry;
}

constexpr float kFrame = 1.0f / 60.0f;

TEST(FullScreenAd, HoldsTheGameWhileUpAndDropsWhatThePlayerDidMeanwhile) {
  testing_support::TestWorld w(watcherRegistry());
  auto* watcher = w.scene->createEntity("Watcher")->add<FrameWatcher>();
  test::RecordingListener listener;
  w.ads.addListener(&listener);
  w.run(2);
  ASSERT_EQ(watcher->frames, 2);
  const engine::Time before = w.scene->time();
  const int stepsBefore = watcher->physicsSteps;

  w.ads.setShowing(true);
  bool inputReachedGame = false;
  w.scene->queueInput([&] { inputReachedGame = true; });
  w.device.pressBack();
  w.ads.emitFinish("video", engine::AdResult::Finished);
  w.run(60);

  EXPECT_EQ(watcher->frames, 2);
  EXPECT_EQ(watcher->physicsSteps, stepsBefore);
  EXPECT_EQ(w.scene->time().gameTime, before.gameTime);
  EXPECT_EQ(w.scene->time().frameCount, before.frameCount);
  EXPECT_NEAR(w.scene->time().realTime, before.realTime + 60 * kFrame, 1e-4);  // the ad's clock runs on
  EXPECT_EQ(listener.heard, std::vector<std::string>{"finish:video:Finished"});  // polled all along

  w.ads.setShowing(false);
  w.run(3);
  EXPECT_EQ(watcher->frames, 5);
  EXPECT_GT(watcher->physicsSteps, stepsBefore);
  EXPECT_NEAR(w.scene->time().gameTime, before.gameTime + 3 * kFrame, 1e-6);
  EXPECT_FALSE(inputReachedGame);  // dropped, not delivered late
  EXPECT_EQ(watcher->backPressesSeen, 0);
}

// The real stand-in service end to end: an ad's own time passes while the game's stands still,
// so a headless run gets past it on its own; the banner holds nothing.
TEST(FullScreenAd, SimulatedAdEndsOnItsOwnClockAndTheBannerHoldsNothing) {
  engine::World world(watcherRegistry());
  engine::Scene& scene = world.scene();
  auto* watcher = scene.createEntity("Watcher")->add<FrameWatcher>();
  const auto runFor = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) scene.runFrame(kFrame);
  };

  engine::AdService& ads = scene.ads();
  ads.initialize("1234567", false);
  runFor(3.5);  // started and loaded
  ASSERT_TRUE(ads.isReady("video"));
  ads.showBanner("banner");
  const int framesBeforeBanner = watcher->frames;
  runFor(1.0);
  EXPECT_EQ(watcher->frames, framesBeforeBanner + 60);

  ads.show("video");
  const double gameTimeAtShow = scene.time().gameTime;
  const int framesAtShow = watcher->frames;
  runFor(2.9);  // the stand-in's ad runs 3 s
  EXPECT_TRUE(ads.isShowing());
  EXPECT_EQ(watcher->frames, framesAtShow);
  EXPECT_EQ(scene.time().gameTime, gameTimeAtShow);

  runFor(0.2);
  EXPECT_FALSE(ads.isShowing());
  EXPECT_GT(watcher->frames, framesAtShow);
  EXPECT_LT(scene.time().gameTime - gameTimeAtShow, 0.2);
}

TEST(StandInServices, FillOnlyTheServicesLeftNull) {
  engine::StandInServices standIns;
  engine::Log own;
  engine::Services given;
  given.log = &own;
  const engine::Services full = standIns.complete(given);
  EXPECT_EQ(full.log, &own);
  EXPECT_NE(full.random, nullptr);
  EXPECT_NE(full.prefs, nullptr);
  EXPECT_NE(full.device, nullptr);
  EXPECT_NE(full.audio, nullptr);
  EXPECT_NE(full.ads, nullptr);
}

}  // namespace

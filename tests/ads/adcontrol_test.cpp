// The ad controller against a scripted ad service: start-up and banner, interstitials and
// rewarded videos, what each outcome pays, and a reload handing over to the next controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/adcontrol.h"
#include "engine/core/log.h"
#include "flow/game_controller.h"
#include "state/build_settings.h"
#include "support/game_world.h"

namespace {

using Calls = std::vector<std::string>;

// The game controller is in the scene because it carries out the rewards; the ad controller sits
// on its own entity so that the fixture can find it by path.
constexpr const char* kScene = R"({"scene": [
  {"name": "Game", "components": [{"type": "GameController"}]},
  {"name": "Ads", "components": [{"type": "Adcontrol"}]}
]})";

// A hundredth of a second divides the half-second polling interval evenly, so a test can stop one
// frame before a poll is due.
constexpr float kFrame = 0.01f;
constexpr const char* kFailedWarning = "The ad did not finish due to an error.";

// Each test gets a new fixture and so its own world, with a scripted ad service, log and
// preferences.
class AdControl : public ::testing::Test {
 protected:
  // Loads the scene and runs the frame in which the controller starts the service.
  void start(bool serviceInitialised) {
    // Set before the scene runs, because the controller asks the service whether it is ready
    // during that first frame.
    world.ads.setInitialized(serviceInitialised);
    world.loadText(kScene);
    world.run(1, kFrame);
  }
  // Looked up afresh at each call, so after a reload it yields the new scene's controller. It
  // needs a loaded scene, as the result is dereferenced unchecked.
  game::Adcontrol& controller() const { return *world.scene->findPath("Ads")->get<game::Adcontrol>(); }
  static std::string initializeCall() { return "initialize(" + std::string(game::kAdGameId) + ", false)"; }

  testing_support::GameWorld world;
};

TEST_F(AdControl, BannerGoesUpInsideShowBannerWhenTheServiceIsReady) {
  start(true);
  // With the service ready, the banner is shown before its position is set: the wait for the
  // service ends at once, inside showBanner.
  EXPECT_EQ(world.ads.calls(), (Calls{initializeCall(), "addListener", "isInitialized()", "showBanner(banner)",
                                      "setBannerPosition(BottomCenter)"}));

  world.ads.clearCalls();
  controller().showBanner();
  EXPECT_EQ(world.ads.calls(), (Calls{"isInitialized()", "showBanner(banner)", "setBannerPosition(BottomCenter)"}));
}

TEST_F(AdControl, BannerWaitsForTheServiceAskingEveryHalfSecond) {
  start(false);
  // With the service not ready, the position is set straight away and showing the banner is left
  // to the waiting routine.
  EXPECT_EQ(world.ads.calls(), (Calls{initializeCall(), "addListener", "isInitialized()", "setBannerPosition(BottomCenter)"}));

  world.ads.clearCalls();
  // 0.49 seconds stays just short of the next poll, and the 0.01 that follows completes the half
  // second.
  world.runFor(0.49, kFrame);
  EXPECT_TRUE(world.ads.calls().empty());
  world.runFor(0.01, kFrame);
  EXPECT_EQ(world.ads.calls(), Calls{"isInitialized()"});

  world.ads.clearCalls();
  world.ads.setInitialized(true);
  // The service became ready between polls, so the banner goes up at the next one. The position is
  // not set a second time.
  world.runFor(0.5, kFrame);
  EXPECT_EQ(world.ads.calls(), (Calls{"isInitialized()", "showBanner(banner)"}));

  world.ads.clearCalls();
  world.runFor(2.0, kFrame);
  EXPECT_TRUE(world.ads.calls().empty()) << "the banner routine ends once the banner is up";
}

TEST_F(AdControl, ShowsWhatIsReadyThroughItsRegisteredMethods) {
  struct Case {
    const char* method;
    const char* readyPlacement;
    Calls calls;
    const char* info;  // empty: nothing logged
  };
  // In the first four rows one placement is ready, and each method must ask about its own: a ready
  // rewarded video does not make showAd show anything, nor does a ready plain video satisfy
  // ShowRewardedVideo.
  const Case cases[] = {
      {"showAd", "video", {"isReady(video)", "show()"}, ""},
      {"showAd", "rewardedVideo", {"isReady(video)"}, ""},
      {"ShowRewardedVideo", "rewardedVideo", {"isReady(rewardedVideo)", "show(rewardedVideo)"}, ""},
      {"ShowRewardedVideo", "video", {"isReady(rewardedVideo)"},
       "Rewarded video is not ready at the moment! Please try again later!"},
      {"hideBanner", "", {"hideBanner(false)"}, ""},
  };
  start(true);
  for (const Case& c : cases) {
    // The cases share one world, so readiness, recorded calls and log are cleared each time to
    // keep the exact comparisons to the current case.
    world.ads.setReady("video", false);
    world.ads.setReady("rewardedVideo", false);
    if (*c.readyPlacement) world.ads.setReady(c.readyPlacement, true);
    world.ads.clearCalls();
    world.log.clear();

    // Called by registered name, the way content reaches it, so a missing or renamed registration
    // fails here too.
    const engine::MethodInfo* method = controller().type()->method(c.method);
    ASSERT_NE(method, nullptr) << c.method;
    method->call(controller(), {});

    EXPECT_EQ(world.ads.calls(), c.calls) << c.method << " with " << c.readyPlacement << " ready";
    if (*c.info) {
      ASSERT_EQ(world.log.lines().size(), 1u) << c.method;
      EXPECT_EQ(world.log.lines()[0].level, engine::LogLevel::Info);
      EXPECT_EQ(world.log.lines()[0].text, c.info);
    } else {
      EXPECT_TRUE(world.log.lines().empty()) << c.method;
    }
  }
}

TEST_F(AdControl, OnlyAFullyWatchedRewardedVideoPays) {
  struct Case {
    const char* placement;
    engine::AdResult result;
    int rewardType;
    bool warned;
    bool paid;  // type 0: 900 coins; type 1: the level is skipped and the scene reloads
  };
  using engine::AdResult;
  // A failure warns for either placement and pays nothing, a skip is silent, and a finished plain
  // video pays nothing whichever reward type is set.
  const Case cases[] = {
      {"rewardedVideo", AdResult::Failed, 0, true, false},
      {"video", AdResult::Failed, 1, true, false},
      {"rewardedVideo", AdResult::Skipped, 0, false, false},
      {"video", AdResult::Skipped, 0, false, false},
      {"video", AdResult::Finished, 0, false, false},
      {"video", AdResult::Finished, 1, false, false},
      {"rewardedVideo", AdResult::Finished, 0, false, true},
      {"rewardedVideo", AdResult::Finished, 1, false, true},
  };
  for (const Case& c : cases) {
    // A new world for each case keeps one case's coins, log and scene reload out of the next.
    testing_support::GameWorld caseWorld;
    caseWorld.ads.setInitialized(true);
    caseWorld.loadText(kScene);
    caseWorld.run(1, kFrame);
    caseWorld.prefs.setInt("Coins", 1200);
    // Mode and reward type are static and outlive a world, so each case sets its own.
    game::GameController::GameMode = 0;
    game::GameController::RewardType = c.rewardType;
    caseWorld.log.clear();
    const std::uint64_t loads = caseWorld.scene->loadCount();

    caseWorld.ads.emitFinish(c.placement, c.result);
    // The reload is carried out at the end of a frame, so one frame must run before the load count
    // can show a skipped level.
    caseWorld.run(1, kFrame);

    const std::string label = std::string(c.placement) + " result " + std::to_string(static_cast<int>(c.result)) +
                              " reward type " + std::to_string(c.rewardType);
    EXPECT_EQ(caseWorld.log.count(kFailedWarning), c.warned ? 1 : 0) << label;
    if (c.warned) {
      EXPECT_EQ(caseWorld.log.lines().front().level, engine::LogLevel::Warning) << label;
    }
    // 1200 coins plus the 900 of the reward make 2100, so a reward paid twice, giving 3000, would
    // not match.
    const bool coinsPaid = caseWorld.prefs.getInt("Coins", 0) == 2100;
    const bool levelSkipped = caseWorld.scene->loadCount() > loads;
    // Both effects are checked in every case, so a coin reward that also skipped the level, or a
    // skip that also paid coins, would fail.
    EXPECT_EQ(coinsPaid, c.paid && c.rewardType == 0) << label;
    EXPECT_EQ(levelSkipped, c.paid && c.rewardType == 1) << label;
    if (!c.warned && !c.paid) {
      EXPECT_TRUE(caseWorld.log.lines().empty()) << label;
    }
  }
}

TEST_F(AdControl, ReloadHandsTheServiceToTheNextSceneController) {
  start(true);
  world.ads.clearCalls();
  world.scene->requestReload(0);
  world.run(2, kFrame);  // torn down and rebuilt at the end of the first, started in the second

  ASSERT_FALSE(world.ads.calls().empty());
  // The old controller must stop listening before the new one registers, so its removal has to be
  // the first call after the reload.
  EXPECT_EQ(world.ads.calls().front(), "removeListener");
  EXPECT_EQ(game::Adcontrol::instace.get(), &controller());
  EXPECT_TRUE(world.ads.isListening(&controller()));

  // Only one controller hears what the service says next.
  world.log.clear();
  world.ads.emitFinish("rewardedVideo", engine::AdResult::Failed);
  world.run(1, kFrame);
  // Exactly one warning is expected: two would mean the old controller still listens, none that
  // the new one does not.
  EXPECT_EQ(world.log.count(kFailedWarning), 1);
}

// A scene without an ad controller follows one that had it: its next race, retry, home and
// reward buttons find no controller instead of one in the scene that has gone.
TEST(AdControlHandle, IsClearedWhenItsSceneGoes) {
  {
    // The inner block destroys this world at its closing brace, so the check after it sees the
    // handle once the scene has gone.
    testing_support::GameWorld world;
    world.loadText(kScene);
    world.run(1, kFrame);
    ASSERT_NE(game::Adcontrol::instace.get(), nullptr);
  }
  EXPECT_EQ(game::Adcontrol::instace.get(), nullptr);

  // A second scene with a game controller but no ad controller must leave the handle null after it
  // has started.
  testing_support::GameWorld next;
  next.loadText(R"({"scene": [{"name": "Game", "components": [{"type": "GameController"}]}]})");
  next.run(1, kFrame);
  EXPECT_EQ(game::Adcontrol::instace.get(), nullptr);
}

}  // namespace

/*
 * Drives the simulated ad service by hand through its whole life: start-up, loading, showing,
 * ending and reloading, plus the banner and the copying of its state. No real time passes: each
 * test hands update() an absolute clock reading in seconds, which must not run backwards. Calls
 * such as show() change the service's state at once, but their news waits for the next update(),
 * where the recording listener writes it down. Tests therefore check the state right after a call
 * and the listener after an update.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <functional>
#include <utility>
#include <vector>

#include "engine/ads/recording_listener.h"
#include "engine/ads/simulated_ad_service.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Started at 0 s: initialised at 1 s, full-screen placements loaded at 3 s, an ad with an
// automatic outcome ends 3 s after it started.
engine::SimulatedAdConfig timings() {
  // Whole seconds keep the sums easy, and the readings in the tests below follow from them: an ad
  // shown at 3 s ends at 6 s and its placement is loaded again at 8 s.
  engine::SimulatedAdConfig config;
  config.initSeconds = 1.0;
  config.loadSeconds = 2.0;
  config.showSeconds = 3.0;
  return config;
}

using Ads = engine::SimulatedAdService;

// Returns the clock reading at which every placement has just become ready.
double startAndLoad(Ads& ads) {
  // Steps to each change in turn: 1.0 s ends the initialisation, and 1.0 + 2.0 = 3.0 s ends the
  // loading. Callers go on from the returned reading.
  ads.initialize("1234567", false);
  ads.update(1.0);
  ads.update(3.0);
  return 3.0;
}

class SimulatedAds : public ::testing::Test {
 protected:
  // The listener is a member declared after the service, but both exist by the time this body
  // runs. Adding it here lets a test hear the very first news.
  SimulatedAds() { ads.addListener(&listener); }

  // Hides the free function of the same name, hence the leading colons in the call. Clearing the
  // recorded lines leaves a test with only the news it causes itself.
  void startAndLoad() {
    ::startAndLoad(ads);
    listener.heard.clear();
  }

  Ads ads{timings()};
  test::RecordingListener listener;
};

TEST_F(SimulatedAds, InitialisationAndLoadingTakeTheirTime) {
  ads.initialize("1234567", false);
  ads.update(0.99);
  EXPECT_FALSE(ads.isInitialized());
  EXPECT_THAT(listener.heard, IsEmpty());

  ads.update(1.0);
  EXPECT_TRUE(ads.isInitialized());
  // The banner needs no loading time: it is ready with the initialisation, 2 s before the
  // full-screen placements.
  EXPECT_TRUE(ads.isReady("banner"));
  EXPECT_FALSE(ads.isReady("video"));

  ads.update(2.99);
  EXPECT_FALSE(ads.isReady("video"));
  EXPECT_FALSE(ads.isReady("rewardedVideo"));

  ads.update(3.0);
  EXPECT_TRUE(ads.isReady("video"));
  EXPECT_TRUE(ads.isReady("rewardedVideo"));
  EXPECT_THAT(listener.heard, ElementsAre("ready:banner", "ready:video", "ready:rewardedVideo"));
}

// Every scene load initialises again; neither a pending start nor a finished one restarts.
TEST_F(SimulatedAds, InitializingAgainKeepsTheServiceAsItIs) {
  ads.initialize("1234567", false);
  ads.update(0.6);
  // Were the start-up to begin again here at 0.6 s, it would end at 1.6 s; being initialised at
  // 1.0 s shows that the first call still counts.
  ads.initialize("1234567", false);
  ads.update(1.0);
  EXPECT_TRUE(ads.isInitialized());

  ads.update(3.0);
  listener.heard.clear();
  ads.initialize("1234567", false);
  // Far beyond a second start-up and load, which would have announced the placements again.
  ads.update(10.0);
  EXPECT_TRUE(ads.isInitialized());
  EXPECT_TRUE(ads.isReady("video"));
  EXPECT_THAT(listener.heard, IsEmpty());
}

// A build without its game id must say so, not start silently.
TEST_F(SimulatedAds, EmptyGameIdIsReportedAndStartsNothing) {
  ads.initialize("", false);
  ads.update(10.0);
  EXPECT_FALSE(ads.isInitialized());
  ASSERT_EQ(listener.heard.size(), 1u);
  EXPECT_THAT(listener.heard[0], StartsWith("error:"));
}

TEST_F(SimulatedAds, AutomaticOutcomeEndsTheAdAfterItsDurationAndThePlacementReloads) {
  startAndLoad();
  ads.setAutoOutcome(engine::AdResult::Finished);

  ads.show("rewardedVideo");
  // The ad is already on screen, but its start is heard only at the next update.
  EXPECT_THAT(listener.heard, IsEmpty());
  EXPECT_EQ(ads.showingPlacement(), "rewardedVideo");
  EXPECT_FALSE(ads.isReady("rewardedVideo"));

  ads.update(3.1);
  EXPECT_THAT(listener.heard, ElementsAre("start:rewardedVideo"));
  ads.update(5.99);
  EXPECT_EQ(listener.heard.size(), 1u);

  ads.update(6.0);
  EXPECT_THAT(listener.heard, ElementsAre("start:rewardedVideo", "finish:rewardedVideo:Finished"));
  EXPECT_FALSE(ads.isShowing());
  // The reload is counted from the end of the ad: 6.0 + 2.0 = 8.0 s.
  ads.update(7.99);
  EXPECT_FALSE(ads.isReady("rewardedVideo"));
  ads.update(8.0);
  EXPECT_TRUE(ads.isReady("rewardedVideo"));
  EXPECT_EQ(listener.heard.back(), "ready:rewardedVideo");
}

TEST_F(SimulatedAds, WithoutAutomaticOutcomeTheAdWaitsForThePlayer) {
  startAndLoad();

  ads.show();
  // Long past the ad's 3 s: with no automatic outcome set, running out of time does not end it.
  ads.update(100.0);
  EXPECT_THAT(listener.heard, ElementsAre("start:video"));
  EXPECT_EQ(ads.showingPlacement(), "video");

  ads.resolveShowing(engine::AdResult::Skipped);
  // Resolving takes the ad off the screen at once, while the finish line waits for the update
  // below.
  EXPECT_EQ(listener.heard.size(), 1u);
  EXPECT_FALSE(ads.isShowing());
  ads.update(100.1);
  EXPECT_THAT(listener.heard, ElementsAre("start:video", "finish:video:Skipped"));
}

TEST_F(SimulatedAds, TheTimeLeftCountsDownTheAdsLengthAndStopsAtZero) {
  startAndLoad();
  EXPECT_DOUBLE_EQ(ads.showingSecondsLeft(), 0.0);  // nothing on screen
  ads.show();
  EXPECT_DOUBLE_EQ(ads.showingSecondsLeft(), 3.0);
  // The ad began at 3.0 s and lasts 3 s, so at 4.0 s there are 2 s left. At 10.0 s the plain
  // difference would be -4, which is held at 0.
  ads.update(4.0);
  EXPECT_DOUBLE_EQ(ads.showingSecondsLeft(), 2.0);
  ads.update(10.0);
  EXPECT_DOUBLE_EQ(ads.showingSecondsLeft(), 0.0);  // run out, still waiting for the player
  EXPECT_TRUE(ads.isShowing());
  ads.resolveShowing(engine::AdResult::Finished);
  EXPECT_DOUBLE_EQ(ads.showingSecondsLeft(), 0.0);
}

TEST(SimulatedAdService, ShowThatCannotPlayReportsAnErrorThenFailureAtTheNextUpdate) {
  struct Case {
    const char* why;
    // A plain function pointer suffices, since the setups capture nothing. The reading returned
    // lets the test's next update move forward from wherever the setup stopped.
    double (*setup)(Ads&);  // returns the clock reading it left the service at
    std::string placement;
  };
  const Case cases[] = {
      {"before initialisation", [](Ads&) { return 0.0; }, "video"},
      {"still loading",
       [](Ads& s) {
         s.initialize("1234567", false);
         s.update(1.0);
         return 1.0;
       },
       "video"},
      {"unknown placement", [](Ads& s) { return startAndLoad(s); }, "interstitial"},
      {"banner placement", [](Ads& s) { return startAndLoad(s); }, "banner"},
      {"another ad on screen",
       [](Ads& s) {
         startAndLoad(s);
         s.show("video");
         // Delivers the first ad's start now, before the test's listener is added.
         s.update(3.5);
         return 3.5;
       },
       "rewardedVideo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Ads service{timings()};
    test::RecordingListener listener;
    const double now = c.setup(service);
    // Added only after the setup, so the two lines expected below come from the refused show
    // alone.
    service.addListener(&listener);

    service.show(c.placement);
    EXPECT_THAT(listener.heard, IsEmpty());
    service.update(now + 0.1);
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_THAT(listener.heard[0], StartsWith("error:Cannot show '" + c.placement + "'"));
    // A refused show still ends with a finish, so a game waiting for the ad's end is not left
    // waiting.
    EXPECT_EQ(listener.heard[1], "finish:" + c.placement + ":Failed");
  }
}

TEST_F(SimulatedAds, BannerShowsOnlyOnceInitialisedAndComesBackAfterHiding) {
  ads.showBanner("banner");
  ads.setBannerPosition(engine::BannerPosition::BottomCenter);
  ads.initialize("1234567", false);
  ads.update(1.0);
  EXPECT_FALSE(ads.bannerVisible());  // the early request is not remembered

  ads.showBanner("banner");
  EXPECT_TRUE(ads.bannerVisible());
  // The position set before initialisation was kept, although the request to show was not.
  EXPECT_EQ(ads.bannerPosition(), engine::BannerPosition::BottomCenter);

  ads.hideBanner(false);
  EXPECT_FALSE(ads.bannerVisible());
  ads.showBanner("banner");
  EXPECT_TRUE(ads.bannerVisible());
}

TEST_F(SimulatedAds, BannerOfAFullScreenPlacementIsRefused) {
  startAndLoad();
  ads.showBanner("video");
  EXPECT_FALSE(ads.bannerVisible());
  ads.update(3.1);
  // One error and no finish line, unlike a refused full-screen show.
  ASSERT_EQ(listener.heard.size(), 1u);
  EXPECT_THAT(listener.heard[0], StartsWith("error:"));
}

}  // namespace

// A recorded race starts with the ads where they stood: a second service resumed from the
// first's moment (mid-showing, news waiting) goes on exactly as the first does.
TEST_F(SimulatedAds, AServiceResumedFromAMomentGoesOnAsTheOriginal) {
  startAndLoad();
  ads.setAutoOutcome(engine::AdResult::Skipped);
  ads.setBannerPosition(engine::BannerPosition::BottomCenter);
  ads.showBanner("banner");
  ads.show("rewardedVideo");  // its start is news not yet delivered

  Ads copy{timings()};
  test::RecordingListener copyListener;
  copy.addListener(&copyListener);
  ASSERT_TRUE(copy.resume(ads.moment()));
  EXPECT_TRUE(copy.isShowing());
  EXPECT_TRUE(copy.bannerVisible());
  EXPECT_EQ(copy.bannerPosition(), engine::BannerPosition::BottomCenter);
  // One reading for each piece of news: the waiting start, the end at 3 + 3 = 6 s and the reload
  // at 8 s.
  for (double t : {3.5, 6.0, 8.0}) {
    ads.update(t);
    copy.update(t);
  }
  EXPECT_EQ(copyListener.heard, listener.heard);
  // Comparing with a fixed list as well rules out two listeners that agree because both heard
  // nothing.
  EXPECT_THAT(copyListener.heard, ElementsAre("start:rewardedVideo", "finish:rewardedVideo:Skipped", "ready:rewardedVideo"));
}

TEST_F(SimulatedAds, AMomentThatDoesNotFitIsRefusedAndChangesNothing) {
  startAndLoad();
  using Moment = Ads::Moment;
  const Moment good = ads.moment();
  const std::vector<std::pair<const char*, std::function<void(Moment&)>>> broken = {
      {"a placement too few", [](Moment& m) { m.slots.pop_back(); }},
      {"an unknown start-up state", [](Moment& m) { m.init = 3; }},
      {"an unknown load state", [](Moment& m) { m.slots[0].state = 7; }},
      {"an ad on screen past the placements", [](Moment& m) { m.showing = 9; }},
      {"a showing placement with no ad on screen", [](Moment& m) { m.slots[1].state = 3; }},
      {"an unknown automatic outcome", [](Moment& m) { m.autoOutcome = 5; }},
      {"an unknown banner position", [](Moment& m) { m.bannerPosition = -1; }},
      {"news of an unknown kind", [](Moment& m) { m.news.push_back({static_cast<engine::AdNotifier::Kind>(9), "x"}); }},
  };
  for (const auto& [what, breakIt] : broken) {
    // Each case spoils one thing in its own copy of a good moment, so a refusal can have only that
    // cause.
    Moment m = good;
    breakIt(m);
    Ads fresh{timings()};
    EXPECT_FALSE(fresh.resume(m)) << what;
    // The good moment comes from an initialised service, so a partly applied one would show up
    // here.
    EXPECT_FALSE(fresh.isInitialized()) << what;
  }
}

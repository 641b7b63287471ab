// Presses, releases and clicks from the mouse or fingers, as the window hands them on.
#include <gtest/gtest.h>

#include <optional>

#include "app/window/ad_overlay.h"
#include "app/window/pointer_input.h"
#include "engine/ads/simulated_ad_service.h"
#include "engine/ui/register_ui.h"
#include "support/test_world.h"

namespace {

using engine::Vec2;

// "Go" switches "Flag" off when clicked; "Move" is held; "Cover" lies over the right half of
// "Go" (a panel on top of it); "Go" has an "Icon" inside it.
const char* const kScene = R"({"scene": [
  {"name": "Canvas", "children": [
    {"name": "Go", "position": [0, 0, 0], "components": [{"type": "RectTransform", "size": [200, 100]},
      {"type": "Button", "onClick": [{"target": "Flag", "method": "SetActive", "arg": false}]}], "children": [
      {"name": "Icon", "position": [-50, 0, 0], "components": [{"type": "RectTransform", "size": [40, 40]}, {"type": "Image"}]}]},
    {"name": "Move", "position": [0, -400, 0], "components": [{"type": "RectTransform", "size": [720, 300]}, {"type": "HoldArea"}]},
    {"name": "Cover", "position": [75, 0, 0], "components": [{"type": "RectTransform", "size": [50, 100]}, {"type": "Image"}]}]},
  {"name": "Flag"}]})";

// With the scene's sizes taken about their centres, Go spans x -100 to 100, Icon x -70 to -30 and
// Cover x 50 to 100. So x = -80 is on Go but clear of both its icon and the cover.
const Vec2 kOnGo{-80, 0};
const Vec2 kOnIcon{-50, 0};
const Vec2 kOnCover{75, 0};
const Vec2 kOnMove{0, -400};
const Vec2 kNowhere{0, 500};

class PointerInput : public ::testing::Test {
 protected:
  // Runs once the members are built and before SetUp, so the UI component types are registered by
  // the time the scene text that names them is loaded.
  PointerInput() { engine::registerUi(registry); }
  void SetUp() override { world.loadText(kScene); }

  // Laid out afresh on each call, because tests move entities and switch them on and off between
  // presses.
  std::vector<app::Widget> widgets() { return app::layoutWidgets(*world.scene); }
  // The frame at the end is needed: a click takes effect in the next frame's input phase, not in
  // up() itself.
  void tap(Vec2 down, Vec2 up, app::PointerId id = app::kMousePointer) {
    input.down(id, down, widgets());
    input.up(id, up, widgets());
    world.run(1);
  }
  // Go's onClick switches Flag off and nothing in the scene switches it back on, so one click
  // keeps this true until a test resets the flag.
  bool clicked() { return !world.scene->findPath("Flag")->activeSelf(); }
  engine::HoldArea& move() { return *world.scene->findPath("Canvas/Move")->get<engine::HoldArea>(); }

  // Members are built in the order declared: world needs registry, and input needs both world's
  // scene and ads.
  engine::Registry registry;
  testing_support::TestWorld world{registry};
  engine::SimulatedAdService ads;
  app::PointerInput input{*world.scene, ads};
};

TEST_F(PointerInput, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
  const struct {
    Vec2 down, up;
    bool clicks;
  } cases[] = {
      {kOnGo, kOnGo, true},
      {kOnIcon, kOnGo, true},  // the icon belongs to the button
      {kOnGo, kNowhere, false},
      {kNowhere, kOnGo, false},
      {kOnCover, kOnCover, false},  // the cover is on top
      {kOnGo, kOnCover, false},
  };
  for (const auto& c : cases) {
    // Without this, a click from an earlier case would still show in the later ones.
    world.scene->findPath("Flag")->setActive(true);
    tap(c.down, c.up);
    EXPECT_EQ(clicked(), c.clicks) << c.down.x << "," << c.down.y << " -> " << c.up.x << "," << c.up.y;
  }
}

TEST_F(PointerInput, TheClickRunsInTheNextFramesInputPhase) {
  input.down(app::kMousePointer, kOnGo, widgets());
  input.up(app::kMousePointer, kOnGo, widgets());
  EXPECT_FALSE(clicked());
  world.run(1);
  EXPECT_TRUE(clicked());
}

TEST_F(PointerInput, AHoldLastsUntilThatPointerLiftsWhereverItIsThen) {
  input.down(7, kOnMove, widgets());
  input.down(8, kOnGo, widgets());  // a second finger elsewhere
  world.run(1);
  EXPECT_TRUE(move().isHeld());
  // Lifting finger 8 must not end the hold that finger 7 owns.
  input.up(8, kOnGo, widgets());
  world.run(1);
  EXPECT_TRUE(move().isHeld());
  input.up(7, kNowhere, widgets());
  world.run(1);
  EXPECT_FALSE(move().isHeld());
}

TEST_F(PointerInput, LosingThePointersLetsGoWithoutClicking) {
  input.down(1, kOnMove, widgets());
  input.down(2, kOnGo, widgets());
  world.run(1);
  input.cancelAll();
  // Press and release of pointer 2 were both on Go, which would be a click had cancelAll not
  // dropped the press in between.
  input.up(2, kOnGo, widgets());
  world.run(1);
  EXPECT_FALSE(move().isHeld());
  EXPECT_FALSE(clicked());
}

TEST_F(PointerInput, AFingerRestingWhereTheHoldAreaAppearsPressesItAndLiftingReleases) {
  // Kept outside the lambda below because the layout callback returns a reference, which must stay
  // valid after the callback has returned.
  std::vector<app::Widget> laidOut;
  const auto pressAppeared = [&] {
    input.pressAppearedHolds([&]() -> const std::vector<app::Widget>& { return laidOut = widgets(); });
    world.run(1);
  };
  move().entity().setActive(false);  // the countdown: no move control yet
  // With the area inactive this press lands on no control, so the finger stays free to be taken up
  // when the area appears.
  input.down(1, kOnMove, widgets());
  world.run(1);
  pressAppeared();
  EXPECT_FALSE(move().isHeld());
  move().entity().setActive(true);
  pressAppeared();
  EXPECT_TRUE(move().isHeld()) << "the finger held through the countdown drives";
  input.up(1, kOnMove, widgets());
  world.run(1);
  EXPECT_FALSE(move().isHeld());

  // A finger that pressed a button keeps to it, whatever appears under it later.
  move().entity().setActive(false);
  input.down(2, kOnGo, widgets());
  // At the origin Move spans y -150 to 150 and so covers kOnGo, where finger 2 still rests.
  world.scene->findPath("Canvas/Move")->setLocalPosition({0, 0, 0});  // now over the button
  move().entity().setActive(true);
  pressAppeared();
  EXPECT_FALSE(move().isHeld());
}

// Keeps how each ad ended, in order. The other callbacks stay empty because the test asks only for
// the result.
struct Outcomes : engine::AdListener {
  void onAdReady(const std::string&) override {}
  void onAdError(const std::string&) override {}
  void onAdStart(const std::string&) override {}
  void onAdFinish(const std::string& placement, engine::AdResult result) override {
    finished.emplace_back(placement, result);
  }
  std::vector<std::pair<std::string, engine::AdResult>> finished;
};

TEST_F(PointerInput, AFullScreenAdTakesEveryPressAndItsButtonsEndIt) {
  Outcomes outcomes;
  ads.addListener(&outcomes);
  ads.initialize("game", true);
  ads.update(10.0);  // initialised and loaded
  const app::AdOverlayLayout overlay = app::adOverlayLayout();
  const struct {
    Vec2 down, up;
    std::optional<engine::AdResult> result;
  } cases[] = {
      {overlay.watchButton.centre(), overlay.watchButton.centre(), engine::AdResult::Finished},
      {overlay.skipButton.centre(), overlay.skipButton.centre(), engine::AdResult::Skipped},
      {overlay.skipButton.centre(), overlay.watchButton.centre(), std::nullopt},
      {kOnGo, kOnGo, std::nullopt},  // the game's button lies under the ad
  };
  double now = 10.0;
  for (const auto& c : cases) {
    // Leaves only this case's ad to be counted, so the size check of 1 also catches an ad reported
    // twice.
    outcomes.finished.clear();
    ads.show("rewardedVideo");
    ASSERT_TRUE(ads.isShowing());
    tap(c.down, c.up);
    EXPECT_FALSE(clicked());
    ads.update(now += 10.0);
    if (c.result) {
      ASSERT_EQ(outcomes.finished.size(), 1u);
      EXPECT_EQ(outcomes.finished[0].second, *c.result);
    } else {
      EXPECT_TRUE(outcomes.finished.empty());
      // The presses left the ad up, so it is ended by hand for the next case to start without one.
      // The outcome this records is dropped by the clear at the top of the loop.
      ads.resolveShowing(engine::AdResult::Skipped);
      ads.update(now += 10.0);
    }
  }
  // The listener is a local passed by pointer, while ads is a fixture member that outlives it.
  ads.removeListener(&outcomes);
}

TEST_F(PointerInput, TheBannerSwallowsPressesOnWhatLiesUnderIt) {
  ads.initialize("game", true);
  ads.update(10.0);
  ads.setBannerPosition(engine::BannerPosition::BottomCenter);
  ads.showBanner("banner");
  ASSERT_TRUE(ads.bannerVisible());
  const Vec2 onBoth{0, -540};  // the banner's strip over the lower edge of the move control
  // Confirms the point is under the banner. Move spans y -550 to -250, so -540 is on it too, and
  // the missing hold below can only come from the banner.
  ASSERT_TRUE(app::bannerRect(engine::BannerPosition::BottomCenter).contains(onBoth));
  input.down(3, onBoth, widgets());
  world.run(1);
  EXPECT_FALSE(move().isHeld());
  input.up(3, onBoth, widgets());
  // A new finger at y -300 shows that Move still answers while the banner is up, so the banner
  // blocks just its own strip.
  input.down(4, {0, -300}, widgets());  // the part of the move control above the banner
  world.run(1);
  EXPECT_TRUE(move().isHeld());
}

}  // namespace

// The full-screen ad's card: what it says, and that its two choices never overlap.
#include <gtest/gtest.h>

#include "app/window/ad_overlay.h"
#include "state/game_state.h"

namespace {

// Checks the ad card's wording and geometry through plain functions, with no window open. The
// reward line depends on the static GameState::RewardType, so the first test sets it case by case
// and resets the state before asking for the plain video line. The second takes one layout and
// tests its rectangles against each other and against adChoiceAt.
TEST(AdOverlay, TheCardSaysWhatKindOfAdPlaysAndHowLongItHasLeft) {
  // A rewarded video's card says what it pays: the reward the player chose.
  const std::pair<int, const char*> rewards[] = {{0, "Rewarded video: Watch it to the end for +900 coins"},
                                                 {1, "Rewarded video: Watch it to the end to skip this level"},
                                                 {7, "Rewarded video: Watch it to the end for your reward"}};
  for (const auto& [type, line] : rewards) {
    game::GameState::RewardType = type;
    EXPECT_EQ(app::adKindLine("rewardedVideo"), line) << type;
  }
  game::GameState::resetGameState();
  EXPECT_EQ(app::adKindLine("video"), "Video");
  // Seconds are rounded up: 2.2 left reads 3, and 0.01 still reads 1 rather than 0.
  const std::pair<double, const char*> times[] = {
      {3.0, "Ends in 3 s"}, {2.2, "Ends in 3 s"}, {0.01, "Ends in 1 s"}, {0.0, "The ad has ended"}, {-1.0, "The ad has ended"}};
  for (const auto& [left, line] : times) EXPECT_EQ(app::adTimeLine(left), line) << left;
}

TEST(AdOverlay, EveryPartOfTheCardLiesOnItAndTheChoicesApart) {
  const app::AdOverlayLayout l = app::adOverlayLayout();
  for (const app::CanvasRect& r : {l.title, l.picture, l.kind, l.timeLeft, l.watchButton, l.skipButton}) {
    EXPECT_TRUE(l.card.contains(r.min) && l.card.contains(r.max));
    EXPECT_TRUE(l.screen.contains(r.min) && l.screen.contains(r.max));
  }
  // Canvas y grows upwards, so the skip button lies wholly below the watch button, without even a
  // shared edge.
  EXPECT_LT(l.skipButton.max.y, l.watchButton.min.y);
  EXPECT_EQ(app::adChoiceAt(l.watchButton.centre()), app::AdChoice::WatchToEnd);
  EXPECT_EQ(app::adChoiceAt(l.skipButton.centre()), app::AdChoice::Skip);
  EXPECT_EQ(app::adChoiceAt(l.title.centre()), app::AdChoice::None);
}

}  // namespace

// How notifications reach listeners, whichever service queued them. Driven through the fake,
// whose emit calls queue notifications directly.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/ads/fake_ad_service.h"
#include "engine/ads/recording_listener.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The emit calls only queue; update hands the notifications out. The second update must add
// nothing, which shows that delivered notifications leave the queue.
TEST(AdDelivery, QueuedNotificationsArriveAtTheNextUpdateInOrder) {
  engine::FakeAdService ads;
  test::RecordingListener listener;
  ads.addListener(&listener);

  ads.emitReady("video");
  ads.emitStart("video");
  ads.emitFinish("video", engine::AdResult::Finished);
  EXPECT_THAT(listener.heard, IsEmpty());

  ads.update(0.0);
  EXPECT_THAT(listener.heard, ElementsAre("ready:video", "start:video", "finish:video:Finished"));
  ads.update(0.1);
  EXPECT_EQ(listener.heard.size(), 3u);
}

// The leaving listener is registered first, so it drops out while the list is being walked and the
// one behind it must not be skipped. Both notifications are queued before the update, so the
// second has to respect a removal made during the first.
TEST(AdDelivery, ListenerRemovingItselfHearsNothingMoreWhileOthersStillHear) {
  engine::FakeAdService ads;
  test::RecordingListener leaving, staying;
  leaving.afterEach = [&] { ads.removeListener(&leaving); };
  ads.addListener(&leaving);
  ads.addListener(&staying);

  ads.emitStart("rewardedVideo");
  ads.emitFinish("rewardedVideo", engine::AdResult::Finished);
  ads.update(0.0);

  EXPECT_THAT(leaving.heard, ElementsAre("start:rewardedVideo"));
  EXPECT_THAT(staying.heard, ElementsAre("start:rewardedVideo", "finish:rewardedVideo:Finished"));
}

// A scene reload inside a callback destroys the old controller; it must not be called even
// for the notification being delivered. Under AddressSanitizer a call would be reported.
TEST(AdDelivery, ListenerDestroyedByAnotherDuringDeliveryIsNeverCalled) {
  engine::FakeAdService ads;
  test::RecordingListener first, last;
  // Registered between the other two, so its turn is still to come when the first listener
  // destroys it.
  auto doomed = std::make_unique<test::RecordingListener>();
  first.afterEach = [&] {
    // The hook runs after both notifications, and by the second the pointer is empty.
    // Unregistering comes before the reset, as the service would otherwise hold a dangling
    // pointer.
    if (doomed) {
      ads.removeListener(doomed.get());
      doomed.reset();
    }
  };
  ads.addListener(&first);
  ads.addListener(doomed.get());
  ads.addListener(&last);

  ads.emitFinish("video", engine::AdResult::Skipped);
  ads.emitReady("video");
  ads.update(0.0);

  EXPECT_EQ(first.heard.size(), 2u);
  EXPECT_THAT(last.heard, ElementsAre("finish:video:Skipped", "ready:video"));
}

TEST(AdDelivery, ListenerAddedDuringDeliveryStartsWithTheNextNotification) {
  engine::FakeAdService ads;
  test::RecordingListener first, late;
  // Late joins while the first notification is being delivered, so it misses that one and hears
  // the second, though both belong to the same update.
  first.afterEach = [&] { ads.addListener(&late); };
  ads.addListener(&first);

  ads.emitReady("video");
  ads.emitReady("rewardedVideo");
  ads.update(0.0);

  EXPECT_THAT(late.heard, ElementsAre("ready:rewardedVideo"));
}

TEST(AdDelivery, NotificationQueuedByACallbackWaitsForTheNextUpdate) {
  engine::FakeAdService ads;
  test::RecordingListener listener;
  listener.afterEach = [&] {
    // Only the first notification heard queues an error. When the error itself arrives the count
    // is 2, so the chain ends instead of feeding every later update.
    if (listener.heard.size() == 1) ads.emitError("no fill");
  };
  ads.addListener(&listener);

  ads.emitReady("video");
  ads.update(0.0);
  EXPECT_THAT(listener.heard, ElementsAre("ready:video"));
  ads.update(0.1);
  EXPECT_THAT(listener.heard, ElementsAre("ready:video", "error:no fill"));
}

TEST(FakeAdService, WritesDownEveryCallAndAnswersAsTold) {
  engine::FakeAdService ads;
  test::RecordingListener listener;
  // Sets the answers in advance. Only "rewardedVideo" is made ready, so "video" must answer false.
  ads.setInitialized(true);
  ads.setReady("rewardedVideo", true);

  ads.initialize("1234567", false);
  ads.addListener(&listener);
  EXPECT_TRUE(ads.isInitialized());
  EXPECT_FALSE(ads.isReady("video"));
  EXPECT_TRUE(ads.isReady("rewardedVideo"));
  ads.show();
  ads.show("rewardedVideo");
  ads.showBanner("banner");
  ads.setBannerPosition(engine::BannerPosition::BottomCenter);
  ads.hideBanner(false);
  EXPECT_TRUE(ads.isListening(&listener));
  ads.removeListener(&listener);
  EXPECT_FALSE(ads.isListening(&listener));
  ads.update(0.0);

  // The list holds the service calls in order, with their arguments. The setters, isListening and
  // update are absent from it, so a test can prepare and inspect the fake without disturbing the
  // record. A show without a placement stays distinct from one with a name.
  EXPECT_THAT(ads.calls(),
              ElementsAre("initialize(1234567, false)", "addListener", "isInitialized()",
                          "isReady(video)", "isReady(rewardedVideo)", "show()",
                          "show(rewardedVideo)", "showBanner(banner)",
                          "setBannerPosition(BottomCenter)", "hideBanner(false)",
                          "removeListener"));
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/device/device.h"

namespace {

TEST(HeadlessDevice, BackPressBetweenFramesIsSeenDuringTheNextFrameOnly) {
  engine::HeadlessDevice device;
  device.beginFrame();
  device.pressBack();
  EXPECT_FALSE(device.backKeyDown());  // not in the frame already under way

  device.beginFrame();
  EXPECT_TRUE(device.backKeyDown());
  EXPECT_TRUE(device.backKeyDown());  // for the whole frame, however often it is read

  device.beginFrame();
  EXPECT_FALSE(device.backKeyDown());
}

TEST(HeadlessDevice, HeldKeysOutlastFramesUntilReleased) {
  engine::HeadlessDevice device;
  device.setKeyHeld(engine::Key::A, true);
  device.beginFrame();
  device.beginFrame();
  EXPECT_TRUE(device.keyHeld(engine::Key::A));
  EXPECT_FALSE(device.keyHeld(engine::Key::Space));

  device.setKeyHeld(engine::Key::A, false);
  EXPECT_FALSE(device.keyHeld(engine::Key::A));
}

}  // namespace

// The keys the game reads in the window. SDL's key codes are the characters themselves for
// printable keys and for Escape.
#include <gtest/gtest.h>

#include "app/window/sdl_device.h"

namespace {

constexpr std::int32_t kEscape = 27;
constexpr std::int32_t kA = 'a';

TEST(SdlDevice, TheBackKeyCountsForTheFrameAfterItsEventOnly) {
  app::SdlDevice device;
  device.beginFrame();
  device.keyEvent(kEscape, true, false);
  EXPECT_FALSE(device.backKeyDown());  // not in the frame already under way
  EXPECT_TRUE(device.keyHeld(engine::Key::Escape));
  device.beginFrame();
  EXPECT_TRUE(device.backKeyDown());
  device.beginFrame();  // still held, but it went down last frame
  EXPECT_FALSE(device.backKeyDown());
  device.keyEvent(kEscape, true, true);  // the system's auto-repeat
  device.beginFrame();
  EXPECT_FALSE(device.backKeyDown());
  device.keyEvent(kEscape, false, false);
  EXPECT_FALSE(device.keyHeld(engine::Key::Escape));
}

TEST(SdlDevice, KeysStayHeldAcrossFramesUntilTheyComeUp) {
  app::SdlDevice device;
  device.keyEvent(kA, true, false);
  device.beginFrame();
  EXPECT_TRUE(device.keyHeld(engine::Key::A));
  EXPECT_FALSE(device.keyHeld(engine::Key::Left));
  EXPECT_FALSE(device.backKeyDown());  // only Escape and the phone's back button are "back"
  device.keyEvent(kA, false, false);
  EXPECT_FALSE(device.keyHeld(engine::Key::A));
}

}  // namespace

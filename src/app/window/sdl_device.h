#pragma once
// The phone (or desktop) as the game sees it in the window front end. A desktop cannot buzz:
// vibrate() counts, and rumbles the game pads when any is plugged in; links go to the system
// browser through SDL, never a shell; the back key is Escape on a keyboard and the back button
// on Android (a game pad's B comes in through pressBack).
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "app/script.h"
#include "engine/core/log.h"
#include "engine/device/device.h"

namespace app {

class SdlDevice final : public engine::Device, public ScriptKeys {
 public:
  void openUrl(const std::string& url) override;
  void quit() override { quitRequested_ = true; }
  bool backKeyDown() const override { return backDown_; }
  bool keyHeld(engine::Key key) const override { return held_.contains(key); }

  // Where openUrl reports a link the system would not open.
  void setLog(engine::Log* log) { log_ = log; }
  // A back key read from the window's events since the last frame began goes down for this
  // frame only.
  void beginFrame() override {
    backDown_ = backPending_;
    backPending_ = false;
  }
  // A key of the window went down or up (SDL key code; repeat: the system's auto-repeat).
  // Read between frames; the back key counts from the next frame boundary.
  void keyEvent(std::int32_t keycode, bool down, bool repeat);
  // A script's presses (and a game pad's B), played with the window's events: the back key
  // for the next frame, a key held until the script lets it go.
  void pressBack() override { backPending_ = true; }
  void setKeyHeld(engine::Key key, bool held) override;
  // Where a vibration goes besides the count: the rumble of the game pads, when any is there.
  void setRumble(std::function<void()> rumble) { rumble_ = std::move(rumble); }

  int vibrationCount() const { return vibrations_; }
  bool quitRequested() const { return quitRequested_; }

 protected:
  void buzz() override {
    ++vibrations_;
    if (rumble_) rumble_();
  }

 private:
  engine::Log* log_ = nullptr;
  int vibrations_ = 0;
  bool quitRequested_ = false;
  bool backPending_ = false;
  bool backDown_ = false;
  std::set<engine::Key> held_;
  std::function<void()> rumble_;
};

}  // namespace app

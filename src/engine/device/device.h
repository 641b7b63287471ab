#pragma once
// What the game asks of the phone itself: buzz, open a store page in the browser, quit, and
// the keys it reads (the back key, plus keyboard keys used while testing on a desktop).
#include <set>
#include <string>
#include <vector>

namespace engine {

enum class Key { A, Escape, Space, Left, Right, Up, Down };

class Device {
 public:
  virtual ~Device() = default;
  // A short buzz, unless the player has switched vibration off.
  void vibrate() {
    if (vibrationOn_) buzz();
  }
  // The player's setting; on until set.
  void setVibrationOn(bool on) { vibrationOn_ = on; }
  bool vibrationOn() const { return vibrationOn_; }
  // Hands the link to the platform's browser as it is; never through a shell.
  virtual void openUrl(const std::string& url) = 0;
  // Asks the program to end after the current frame.
  virtual void quit() = 0;
  // The back key went down during the input step of this frame. Holding it does not repeat.
  virtual bool backKeyDown() const = 0;
  virtual bool keyHeld(Key key) const = 0;
  // The frame boundary, called by the scene at the start of every frame before input is
  // read: a back press made since the last boundary goes down for this frame only.
  virtual void beginFrame() = 0;

 protected:
  // The platform's buzz, for a vibration the player allows.
  virtual void buzz() = 0;

 private:
  bool vibrationOn_ = true;
};

// The device of headless runs and tests: nothing leaves the process; every request is
// written down, and scripts and tests press the keys.
//
// Frames: the scene calls beginFrame() at the start of each frame, before input is read. A
// pressBack() made before that (between frames, or during the previous frame) makes
// backKeyDown() true for the whole of that one frame and false again from the next
// beginFrame(). Held keys stay held across frames until released with setKeyHeld(key, false).
// The back key and Key::Escape are separate here; mapping one to the other is the window
// front end's business.
class HeadlessDevice final : public Device {
 public:
  void openUrl(const std::string& url) override { openedUrls_.push_back(url); }
  void quit() override { quitRequested_ = true; }
  bool backKeyDown() const override { return backDownThisFrame_; }
  bool keyHeld(Key key) const override { return held_.contains(key); }

  void beginFrame() override {
    backDownThisFrame_ = backPressPending_;
    backPressPending_ = false;
  }
  void pressBack() { backPressPending_ = true; }
  void setKeyHeld(Key key, bool held) {
    if (held) {
      held_.insert(key);
    } else {
      held_.erase(key);
    }
  }

  // Vibrations the player felt (none while vibration is switched off).
  int vibrationCount() const { return vibrations_; }
  // Every link asked for, in order, exactly as given.
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  bool quitRequested() const { return quitRequested_; }

 protected:
  void buzz() override { ++vibrations_; }

 private:
  int vibrations_ = 0;
  std::vector<std::string> openedUrls_;
  bool quitRequested_ = false;
  bool backPressPending_ = false;
  bool backDownThisFrame_ = false;
  std::set<Key> held_;
};

}  // namespace engine

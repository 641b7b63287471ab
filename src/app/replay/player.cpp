/*
 * Drives the runtime frame by frame from recorded races. startRace loads the scene and
 * sceneCleared restores the recorded start in the middle of that load; playFrame then gives inputs
 * and runs a frame, frameEnd checks the digest inside it, and frameDone moves on to the next frame
 * or race. The cursors for frame, input and digest advance together and go back to 0 with each
 * race. Any mismatch goes through diverge, which sets done_ and so stops the rest.
 */
#include "app/replay/player.h"

#include <cstdio>

#include "app/replay/key_bits.h"
#include "app/replay/race_digest.h"
#include "app/replay/race_prefs.h"
#include "app/replay/start_state.h"
#include "app/replay/widget_place.h"
#include "app/runtime.h"
#include "app/script.h"
#include "engine/ads/simulated_ad_service.h"
#include "engine/objects/entity.h"
#include "engine/ui/button.h"
#include "engine/ui/hold_area.h"

namespace app::replay {

Player::Player(Replay replay, Runtime& runtime, ScriptKeys& keys)
    : replay_(std::move(replay)), runtime_(runtime), scene_(runtime.scene()), prefs_(*runtime.playbackPrefs()), keys_(keys) {
  // Must come before startRace, whose load relies on sceneCleared being called on this object.
  scene_.addSystem(*this);
  // Races without frames are skipped here and in frameDone, since nextFrameLength and playFrame
  // index frameLengths without a check.
  std::size_t first = 0;
  while (first < replay_.races.size() && replay_.races[first].frameLengths.empty()) ++first;
  if (first == replay_.races.size()) {
    done_ = true;
  } else {
    startRace(first);
  }
}

Player::~Player() { scene_.removeSystem(*this); }

float Player::nextFrameLength() const { return done_ ? 0.0f : race().frameLengths[frame_]; }

void Player::startRace(std::size_t index) {
  raceIndex_ = index;
  frame_ = 0;
  nextInput_ = 0;
  nextDigest_ = 0;
  elapsed_ = 0.0;
  pendingStart_ = &race().start;
  scene_.load(0);  // the restore happens in sceneCleared, between the teardown and the build
  pendingStart_ = nullptr;
}

void Player::sceneCleared() {
  // A scene cleared outside startRace has no start to restore and is left alone.
  if (!pendingStart_) return;
  std::string error;
  prefs_.startWith(pendingStart_->prefs);
  if (!restoreStart(*pendingStart_, scene_, runtime_.random(), runtime_.ads(), error)) diverge("the race cannot start: " + error);
}

void Player::playFrame() {
  // Relies on inputs sorted by frame: one with another frame number holds back all behind it. A
  // failed input sets done_ and ends the loop.
  while (!done_ && nextInput_ < race().inputs.size() && race().inputs[nextInput_].frame == frame_)
    giveInput(race().inputs[nextInput_++]);
  if (done_) return;
  runtime_.runFrame(race().frameLengths[frame_]);
  frameDone();
}

void Player::giveInput(const Input& in) {
  switch (in.kind) {
    case InputKind::Keys:
      // Every key is set, so a cleared bit lets its key go. A value of 5 has bits 0 and 2 set and
      // holds A and Space.
      for (std::size_t i = 0; i < kKeys.size(); ++i) keys_.setKeyHeld(kKeys[i], (in.value >> i) & 1u);
      if (in.value & kBackKeyBit) keys_.pressBack();
      return;
    case InputKind::Ad:
      if (!runtime_.ads().isShowing()) return diverge("the player ended an ad that is not on screen");
      runtime_.ads().resolveShowing(static_cast<engine::AdResult>(in.value));
      return;
    case InputKind::Progress:
      scene_.prefs().setInt(in.key, in.number);
      return;
    case InputKind::Press:
    case InputKind::Release:
    case InputKind::Click: break;
  }
  engine::Entity* e = entityAt(scene_, in.widget);
  if (in.kind == InputKind::Click) {
    engine::Button* button = e ? e->get<engine::Button>() : nullptr;
    if (!button) return diverge("the button the player clicked is not there");
    // The click runs later from the queue, so it holds a Ref and does nothing if the button is
    // gone by then.
    scene_.queueInput([target = engine::Ref<engine::Button>(button)] {
      if (engine::Button* live = target.get()) live->click();
    });
    return;
  }
  engine::HoldArea* hold = e ? e->get<engine::HoldArea>() : nullptr;
  if (!hold) return diverge("the control the player held is not there");
  const bool press = in.kind == InputKind::Press;
  scene_.queueInput([target = engine::Ref<engine::HoldArea>(hold), press] {
    if (engine::HoldArea* live = target.get()) press ? live->press() : live->release();
  });
}

// At the end of a frame, before a reload it asked for: the scene still stands as recorded.
void Player::frameEnd() {
  if (done_ || pendingStart_) return;
  // Added before the comparison, so a difference is reported with the time at the end of its
  // frame.
  elapsed_ += race().frameLengths[frame_];
  if (nextDigest_ >= race().digests.size() || race().digests[nextDigest_].frame != frame_) return;
  const Digest& expected = race().digests[nextDigest_++];
  const std::string parts = differingParts(expected.parts, digestRace(viewRace(scene_)));
  if (!parts.empty()) diverge(parts);
}

void Player::frameDone() {
  if (done_) return;
  if (++frame_ < race().frameLengths.size()) return;
  std::size_t next = raceIndex_ + 1;
  while (next < replay_.races.size() && replay_.races[next].frameLengths.empty()) ++next;
  if (next == replay_.races.size()) {
    done_ = true;
  } else {
    startRace(next);
  }
}

void Player::diverge(const std::string& what) {
  // The first difference is kept, as later ones may just follow from it.
  if (divergence_) return;
  char at[32];
  std::snprintf(at, sizeof at, "%.1f", elapsed_);
  const std::string race = replay_.races.size() > 1 ? " in race " + std::to_string(raceIndex_ + 1) : "";
  divergence_ = "replay diverged" + race + " at " + at + " s: " + what;
  done_ = true;
}

std::string Player::verdict() const { return divergence_ ? *divergence_ : "replay matches"; }

}  // namespace app::replay

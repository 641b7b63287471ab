#pragma once
// Plays an animation controller (animation_controller.h) on its entity and the entity's
// descendants: racers run and dance, hammers swing and call HammerTouchesGroud when they hit.
//
// Each frame, in the per-frame phase: the first transition whose condition holds switches
// state (at most one a frame, also while speed is 0), then playback moves on by the scaled frame
// time x speed, firing the events it passes, and the pose of the current clip is written to
// the animated entities' local transforms.
// - An event fires once each time playback passes its time: again on every loop, and once per
//   pass when one long frame runs through a looping clip several times (up to 32 loops; a
//   longer hitch drops the rest). A non-looping clip holds its last pose and fires nothing more.
// - speed 0 (or below) freezes time and events; a switched-off animator does nothing at all
//   and keeps its pose, and carries on from where it stopped when switched back on.
// - If an event plays another state, switches the animator off or sets speed 0, playback stops
//   at that event for the rest of the frame.
// - A copy of an animator (a cloned racer) starts over in its controller's start state.
// - Unknown parameter, state, method or entity names are warned about once per animator and
//   otherwise ignored: the game runs on with a misnamed animation.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_controller.h"
#include "engine/objects/component.h"
#include "engine/data/registry.h"

namespace engine {

using AnimationControllerPtr = std::shared_ptr<const AnimationController>;

// A field naming an entry of the "animations" section; null for none.
template <>
struct FieldTraits<AnimationControllerPtr> : PlainFieldTraits<AnimationControllerPtr> {
  static std::optional<AnimationControllerPtr> load(const JsonValue& v, LoadContext& ctx) {
    if (v.isNull()) return AnimationControllerPtr();
    auto r = ctx.resource(v, kAnimationSection);
    if (!r) return std::nullopt;
    return std::static_pointer_cast<const AnimationController>(r);
  }
};

class Animator : public Component {
 public:
  // Fields "controller" and "speed"; methods "Play", "SetTrue" and "SetFalse" for event lists.
  static void describe(TypeBuilder<Animator>& t);

  // Playback rate: 1 plays in game time, 0 freezes.
  float speed = 1.0f;

  const AnimationControllerPtr& controller() const { return controller_; }
  // Another controller starts over: parameters at their initial values, in its start state.
  void setController(AnimationControllerPtr c) { controller_ = std::move(c); }

  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;  // false for an unknown name
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;  // 0 for an unknown name
  // Jumps to the start of a state, the one playing included.
  void play(std::string_view state);
  // Empty without a controller.
  std::string currentState() const;

  void Play(const std::string& state) { play(state); }
  void SetTrue(const std::string& parameter) { setBool(parameter, true); }
  void SetFalse(const std::string& parameter) { setBool(parameter, false); }

  void onFrame() override;

 private:
  // Where this animator is in its controller. Rebuilt whenever the controller changes, which
  // content may do behind the setter (the loader and clones write the field directly).
  struct Playback {
    AnimationControllerPtr bound;
    std::vector<ParameterValue> values;
    int state = -1;
    double time = 0.0;          // seconds into the current clip
    std::size_t nextEvent = 0;  // the first event of this pass not fired yet
    bool finished = false;      // a non-looping clip has reached its end
    bool poseDirty = true;
    std::uint64_t generation = 0;  // changes whenever a state starts
    std::vector<EntityRef> targets;
    // Per track of the clip playing: the stretch between keys it was sampled in last, and for
    // a rotation track the angles it gave last and their turn.
    struct TrackMemo {
      std::size_t stretch = 0;
      Vec3 euler{0.0f};
      Quat turn{1, 0, 0, 0};
      bool known = false;
    };
    std::vector<TrackMemo> tracks;
  };

  Playback& playback() const;
  ParameterValue* parameter(std::string_view name, bool wantBool) const;
  void enter(Playback& p, int state);
  void followTransitions(Playback& p);
  bool advanceWithinPass(Playback& p, double seconds);
  void advance(Playback& p, double seconds);
  void fire(const ClipEvent& e);
  void applyPose(Playback& p);
  Entity* target(Playback& p, int index);
  static Quat turnFor(Playback::TrackMemo& memo, Vec3 euler);
  void warnOnce(const std::string& what) const;

  AnimationControllerPtr controller_;
  mutable Playback playback_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine

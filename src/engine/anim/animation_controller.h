#pragma once
// An animation controller as content describes it: parameters, states with keyframed clips and
// the transitions between them. One controller is shared by every animator that names it (all
// the hammers of a level swing with the same controller); the per-animator playback lives in
// the Animator.
//
// Scene file form, in the top-level section "animations":
//   "animations": {
//     "Hammer": {
//       "parameters": {"Run": false, "Direction": 1.0},  // a bool or a float, by the default's type
//       "start": "Idle",                                   // the state an animator begins in
//       "states": {
//         "Idle":  {"clip": <clip>, "loop": true},         // "loop" defaults to false;
//         "Swing": {"clip": <clip>}                        // no "clip": a state that moves nothing
//       },
//       "transitions": [                                   // checked in order, every frame
//         {"from": "Idle", "to": "Swing", "when": "Run", "is": true},
//         {"from": "*", "to": "Idle", "when": "Run", "is": false},   // "*": from any other state
//         {"from": "Idle", "to": "SwingBack", "when": "Direction", "below": 0}  // or "above"
//       ]
//     }
//   }
//   <clip> = {"length": 1.2,                               // seconds
//             "tracks": [{"target": "Head",                // path below the animator's entity;
//                                                          //   "" is the entity itself
//                         "property": "rotation",          // "position", "rotation" or "scale"
//                         "keys": [{"time": 0, "value": [0, 0, 0]},       // local values; rotation
//                                  {"time": 0.6, "value": [90, 0, 0]}]}], //   in Euler degrees
//             "events": [{"time": 0.6, "method": "HammerTouchesGroud"}]}
// Between keys values move linearly (rotations too, angle by angle, so a key may turn past 180
// degrees); before the first key a track holds the first value, after the last the last.
// An event calls the named method, which takes no argument, on the first component of the
// animator's entity whose type registers it.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// The scene file section that holds controllers.
inline constexpr std::string_view kAnimationSection = "animations";

struct Keyframe {
  float time = 0.0f;
  Vec3 value{0.0f};
};

enum class AnimatedProperty { Position, Rotation, Scale };

struct Track {
  int target = 0;  // index into AnimationController::targets
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<Keyframe> keys;  // at least one, times strictly rising
};

struct ClipEvent {
  float time = 0.0f;
  std::string method;
};

struct Clip {
  float length = 0.0f;
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;  // sorted by time
};

struct AnimationState {
  std::string name;
  Clip clip;
  bool loop = false;
};

using ParameterValue = std::variant<bool, float>;

struct Parameter {
  std::string name;
  ParameterValue initial;
};

struct Condition {
  enum class Test { IsTrue, IsFalse, Above, Below };
  int parameter = 0;
  Test test = Test::IsTrue;
  float threshold = 0.0f;

  bool holds(const std::vector<ParameterValue>& values) const;
};

struct Transition {
  int from = -1;  // -1: from any state but the target
  int to = 0;
  Condition when;
};

struct AnimationController {
  std::vector<Parameter> parameters;
  std::vector<AnimationState> states;
  std::vector<Transition> transitions;
  std::vector<std::string> targets;  // distinct entity paths the tracks move
  int start = 0;

  // -1 when there is no such name.
  int findState(std::string_view name) const;
  int findParameter(std::string_view name) const;
};

// The value of a track at time t. `stretch`, when given, is where the last sample of this track
// lay between its keys: tried first and kept up to date, it spares the search while playback
// stays in one stretch. The value is the same with it or without it.
Vec3 sampleTrack(const Track& track, float t, std::size_t* stretch = nullptr);

}  // namespace engine

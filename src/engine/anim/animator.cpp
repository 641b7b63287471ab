#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/objects/entity.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {
// A long hitch on a short looping clip would otherwise replay hundreds of hammer hits in one
// frame; past this many loops the rest of the frame's time is dropped.
constexpr int kMaxLoopsPerFrame = 32;
// Whether playback moved on to `to` has reached the moment `at`. The same slack as waits:
// thirty 1/60 s frames must reach an event at 0.5 s.
bool reached(double to, double at) { return at <= to + Time::kEpsilon; }
}  // namespace

void Animator::describe(TypeBuilder<Animator>& t) {
  t.field("controller", &Animator::controller_)
      .field("speed", &Animator::speed)
      .method("Play", &Animator::Play)
      .method("SetTrue", &Animator::SetTrue)
      .method("SetFalse", &Animator::SetFalse);
}

Animator::Playback& Animator::playback() const {
  if (playback_.bound == controller_) return playback_;
  const std::uint64_t generation = playback_.generation + 1;
  playback_ = Playback();
  playback_.generation = generation;
  playback_.bound = controller_;
  if (controller_) {
    for (const Parameter& p : controller_->parameters) playback_.values.push_back(p.initial);
    playback_.state = controller_->start;
    playback_.targets.resize(controller_->targets.size());
  }
  return playback_;
}

void Animator::warnOnce(const std::string& what) const {
  if (!warned_.insert(what).second) return;
  log().warning("Animator of \"" + entity().path() + "\": " + what);
}

ParameterValue* Animator::parameter(std::string_view name, bool wantBool) const {
  Playback& p = playback();
  const int i = p.bound ? p.bound->findParameter(name) : -1;
  const char* kind = wantBool ? "bool" : "float";
  if (i < 0) {
    warnOnce(std::string("no ") + kind + " parameter \"" + std::string(name) + "\"");
    return nullptr;
  }
  ParameterValue& v = p.values[static_cast<std::size_t>(i)];
  if (std::holds_alternative<bool>(v) != wantBool) {
    warnOnce("\"" + std::string(name) + "\" is not a " + kind + " parameter");
    return nullptr;
  }
  return &v;
}

void Animator::setBool(std::string_view name, bool value) {
  if (ParameterValue* v = parameter(name, true)) *v = value;
}

bool Animator::getBool(std::string_view name) const {
  const ParameterValue* v = parameter(name, true);
  return v && std::get<bool>(*v);
}

void Animator::setFloat(std::string_view name, float value) {
  if (ParameterValue* v = parameter(name, false)) *v = value;
}

float Animator::getFloat(std::string_view name) const {
  const ParameterValue* v = parameter(name, false);
  return v ? std::get<float>(*v) : 0.0f;
}

std::string Animator::currentState() const {
  const Playback& p = playback();
  return p.bound ? p.bound->states[static_cast<std::size_t>(p.state)].name : std::string();
}

void Animator::play(std::string_view state) {
  Playback& p = playback();
  const int i = p.bound ? p.bound->findState(state) : -1;
  if (i < 0) {
    warnOnce("no state \"" + std::string(state) + "\" to play");
    return;
  }
  enter(p, i);
}

void Animator::enter(Playback& p, int state) {
  p.state = state;
  p.time = 0.0;
  p.nextEvent = 0;
  p.finished = false;
  p.poseDirty = true;
  ++p.generation;
}

void Animator::onFrame() {
  Playback& p = playback();
  if (!p.bound) return;
  followTransitions(p);
  const double seconds = static_cast<double>(scene().time().frameTime) * static_cast<double>(speed);
  if (seconds > 0.0) {
    if (!advanceWithinPass(p, seconds)) advance(p, seconds);
    p.poseDirty = true;
  }
  if (p.poseDirty) applyPose(p);
}

void Animator::followTransitions(Playback& p) {
  for (const Transition& t : p.bound->transitions) {
    const bool applies = t.from < 0 ? t.to != p.state : t.from == p.state;
    if (applies && t.when.holds(p.values)) {
      enter(p, t.to);
      return;
    }
  }
}

// Most frames move playback on inside the clip's pass and reach no event: what the first round
// of advance() does then, without the rest of it.
bool Animator::advanceWithinPass(Playback& p, double seconds) {
  if (p.finished) return true;
  const Clip& clip = p.bound->states[static_cast<std::size_t>(p.state)].clip;
  const double to = p.time + seconds;
  if (reached(to, clip.length)) return false;
  if (p.nextEvent < clip.events.size() && reached(to, clip.events[p.nextEvent].time)) return false;
  p.time = to;
  return true;
}

void Animator::advance(Playback& p, double seconds) {
  // Events may change the controller: before the first one fires, this one is kept alive
  // until the walk is over (not every frame: a frame without events needs no keeping).
  AnimationControllerPtr keep;
  const AnimationState& state = p.bound->states[static_cast<std::size_t>(p.state)];
  const Clip& clip = state.clip;
  const double length = clip.length;
  const std::uint64_t generation = p.generation;
  double remaining = seconds;
  for (int loop = 0; loop < kMaxLoopsPerFrame && !p.finished; ++loop) {
    const double to = p.time + remaining;
    const bool reachesEnd = reached(to, length);
    while (p.nextEvent < clip.events.size() && (reachesEnd || reached(to, clip.events[p.nextEvent].time))) {
      if (!keep) keep = p.bound;
      const ClipEvent& e = clip.events[p.nextEvent++];
      p.time = std::max(p.time, static_cast<double>(e.time));
      fire(e);
      if (p.generation != generation || !isActiveAndEnabled() || !(speed > 0.0f)) return;
    }
    if (!reachesEnd) {
      p.time = to;
      return;
    }
    if (!state.loop) {
      p.time = length;
      p.finished = true;
      return;
    }
    remaining = std::max(0.0, to - length);
    p.time = 0.0;
    p.nextEvent = 0;
  }
}

void Animator::fire(const ClipEvent& e) {
  for (const auto& c : entity().components()) {
    const ComponentType* type = c->type();
    const MethodInfo* m = type ? type->method(e.method) : nullptr;
    if (m && m->arg == ArgKind::None) {
      m->call(*c, {});
      return;
    }
  }
  warnOnce("no component has a method \"" + e.method + "\" without arguments for an animation event");
}

Entity* Animator::target(Playback& p, int index) {
  EntityRef& ref = p.targets[static_cast<std::size_t>(index)];
  if (Entity* e = ref.get()) return e;
  // Looked up again when missing: a car body swapped under a racer brings a new entity.
  const std::string& path = p.bound->targets[static_cast<std::size_t>(index)];
  Entity* found = entity().findPath(path);
  if (!found) warnOnce("no entity \"" + path + "\" to animate");
  ref = found;
  return found;
}

// A hammer or a cannon holds still for most of its loop, and its track gives the same angles
// frame after frame: the turn they make is the one worked out from them last time.
Quat Animator::turnFor(Playback::TrackMemo& memo, Vec3 euler) {
  if (!memo.known || !sameBits(memo.euler, euler)) {
    memo.euler = euler;
    memo.turn = quatFromEuler(euler);
    memo.known = true;
  }
  return memo.turn;
}

void Animator::applyPose(Playback& p) {
  p.poseDirty = false;
  if (!p.bound) return;
  const Clip& clip = p.bound->states[static_cast<std::size_t>(p.state)].clip;
  const float t = static_cast<float>(p.time);
  if (p.tracks.size() < clip.tracks.size()) p.tracks.resize(clip.tracks.size());
  for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
    const Track& track = clip.tracks[i];
    Entity* e = target(p, track.target);
    if (!e) continue;
    Playback::TrackMemo& memo = p.tracks[i];
    const Vec3 v = sampleTrack(track, t, &memo.stretch);
    switch (track.property) {
      case AnimatedProperty::Position: e->setLocalPosition(v); break;
      case AnimatedProperty::Rotation: e->setLocalRotation(turnFor(memo, v)); break;
      case AnimatedProperty::Scale: e->setLocalScale(v); break;
    }
  }
}

}  // namespace engine

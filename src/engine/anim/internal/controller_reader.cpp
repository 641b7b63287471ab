/*
 * Turns the JSON of one controller into an AnimationController. Parameters and states are read
 * before the start state and the transitions, because those are stored as indices into the lists
 * built first. A fault is reported and clears ok_, the faulty item is skipped, and reading goes on
 * with the rest. The result grows in out_ and is handed out only if ok_ is still true at the end,
 * so a half-read controller never leaves the reader.
 */
#include "engine/anim/internal/controller_reader.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace {

// Reads one controller, reporting every fault it finds rather than stopping at the first, so
// an author fixes a broken file in one round.
class ControllerReader {
 public:
  explicit ControllerReader(LoadContext& ctx) : ctx_(ctx) {}

  // Keep this order: stateIndex and readCondition look names up in out_, so reading transitions
  // any earlier would report good names as unknown. Missing "states" ends the read at once, since
  // each state name after it would only add a false error.
  std::shared_ptr<const AnimationController> read(const JsonValue& v) {
    if (!isObject(v, "an animation controller")) return nullptr;
    allowKeys(v, {"parameters", "start", "states", "transitions"});
    if (v.has("parameters")) readParameters(v.get("parameters"));
    if (!v.has("states")) {
      error(v, "an animation controller needs \"states\"");
      return nullptr;
    }
    readStates(v.get("states"));
    if (!v.has("start")) error(v, "an animation controller needs \"start\": the name of its first state");
    else if (auto s = stateIndex(v.get("start"))) out_->start = *s;
    if (v.has("transitions")) readTransitions(v.get("transitions"));
    if (!ok_) return nullptr;
    return out_;
  }

 private:
  // Clears ok_ together with the report. The FieldTraits loaders get ctx_ and know nothing of ok_,
  // so code that calls them has to clear it itself when they fail.
  void error(const JsonValue& where, const std::string& what) {
    ctx_.error(where, what);
    ok_ = false;
  }

  bool isObject(const JsonValue& v, const char* what) {
    if (v.isObject()) return true;
    error(v, std::string("expected ") + what + " object, got " + v.describe());
    return false;
  }

  bool isArray(const JsonValue& v, const char* what) {
    if (v.isArray()) return true;
    error(v, std::string("expected a list of ") + what + ", got " + v.describe());
    return false;
  }

  void allowKeys(const JsonValue& v, std::initializer_list<std::string_view> allowed) {
    for (const auto& key : v.keys())
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
        error(v.get(key), "unknown key \"" + key + "\"");
  }

  std::optional<float> number(const JsonValue& v) {
    auto n = FieldTraits<float>::load(v, ctx_);
    if (!n) ok_ = false;
    return n;
  }

  // A time within a clip of `length` seconds.
  std::optional<float> clipTime(const JsonValue& v, float length) {
    // Both ends are allowed: in a clip of 2 s, times 0 and 2 pass and 2.5 is refused.
    auto t = number(v);
    if (t && (*t < 0.0f || *t > length)) {
      error(v, "time " + std::to_string(*t) + " lies outside the clip (0 to " + std::to_string(length) + " s)");
      return std::nullopt;
    }
    return t;
  }

  std::optional<std::string> name(const JsonValue& v, const char* what) {
    if (v.isString() && !v.asString().empty()) return v.asString();
    error(v, std::string("expected ") + what + ", got " + v.describe());
    return std::nullopt;
  }

  // Works only once readStates has filled out_. A failure is already reported when this returns,
  // so callers just drop the item.
  std::optional<int> stateIndex(const JsonValue& v) {
    auto n = name(v, "a state name");
    if (!n) return std::nullopt;
    int i = out_->findState(*n);
    if (i < 0) error(v, "no state named \"" + *n + "\"");
    return i < 0 ? std::nullopt : std::optional<int>(i);
  }

  void readParameters(const JsonValue& v) {
    if (!isObject(v, "a parameters")) return;
    for (const auto& key : v.keys()) {
      JsonValue initial = v.get(key);
      // The JSON type of the initial value fixes the parameter's type: false makes a bool
      // parameter, 0 a float one. readCondition later holds each test against that choice.
      if (initial.isBool()) {
        out_->parameters.push_back({key, initial.asBool()});
      } else if (initial.isNumber()) {
        if (auto f = number(initial)) out_->parameters.push_back({key, *f});
      } else {
        error(initial, "a parameter's initial value is a bool or a number, got " + initial.describe());
      }
    }
  }

  void readStates(const JsonValue& v) {
    if (!isObject(v, "a states")) return;
    if (v.size() == 0) error(v, "an animation controller needs at least one state");
    for (const auto& key : v.keys()) {
      JsonValue s = v.get(key);
      AnimationState state;
      state.name = key;
      if (isObject(s, "a state")) {
        allowKeys(s, {"clip", "loop"});
        if (s.has("loop")) {
          // A failed load clears ok_ by hand and leaves state.loop at its default, so the clip
          // below is still checked.
          if (auto loop = FieldTraits<bool>::load(s.get("loop"), ctx_)) state.loop = *loop;
          else ok_ = false;
        }
        if (s.has("clip")) readClip(s.get("clip"), state.clip);
        // Written as "not greater" so that a length that is not a number fails here as well as 0.
        if (state.loop && !(state.clip.length > 0.0f))
          error(s, "a looping state needs a clip longer than 0 s");
      }
      // Kept even when broken, so later references to the state do not add false errors.
      out_->states.push_back(std::move(state));
    }
  }

  // Fills the clip in place. The length has to be known first, as track and event times are
  // checked against it; without a usable one the tracks and events are left unread.
  void readClip(const JsonValue& v, Clip& clip) {
    if (!isObject(v, "a clip")) return;
    allowKeys(v, {"length", "tracks", "events"});
    if (!v.has("length")) {
      error(v, "a clip needs \"length\" in seconds");
      return;
    }
    auto length = number(v.get("length"));
    if (!length) return;
    if (*length < 0.0f) {
      error(v.get("length"), "a clip's length cannot be negative");
      return;
    }
    clip.length = *length;
    if (v.has("tracks")) {
      JsonValue tracks = v.get("tracks");
      if (isArray(tracks, "tracks"))
        for (std::size_t i = 0; i < tracks.size(); ++i) readTrack(tracks.at(i), clip);
    }
    if (v.has("events")) {
      JsonValue events = v.get("events");
      if (isArray(events, "events"))
        for (std::size_t i = 0; i < events.size(); ++i) readEvent(events.at(i), clip);
      // Events may be written in any order, but playback steps through them with a single
      // next-event index, so they must be stored by rising time. The stable sort keeps events of
      // equal time in file order: A at 0.5, B at 0.2, C at 0.5 becomes B, A, C.
      std::stable_sort(clip.events.begin(), clip.events.end(),
                       [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
  }

  std::optional<AnimatedProperty> property(const JsonValue& v) {
    if (v.isString()) {
      const std::string s = v.asString();
      if (s == "position") return AnimatedProperty::Position;
      if (s == "rotation") return AnimatedProperty::Rotation;
      if (s == "scale") return AnimatedProperty::Scale;
    }
    error(v, "expected \"position\", \"rotation\" or \"scale\", got " +
                 (v.isString() ? "\"" + v.asString() + "\"" : v.describe()));
    return std::nullopt;
  }

  // Gives each distinct path one index, shared by the clips of all states. The list only grows at
  // its end, so indices already stored in tracks stay valid: the first path gets 0, a second one
  // 1, and the first asked for again 0.
  int targetIndex(const std::string& path) {
    auto& targets = out_->targets;
    auto it = std::find(targets.begin(), targets.end(), path);
    if (it != targets.end()) return static_cast<int>(it - targets.begin());
    targets.push_back(path);
    return static_cast<int>(targets.size()) - 1;
  }

  void readTrack(const JsonValue& v, Clip& clip) {
    if (!isObject(v, "a track")) return;
    allowKeys(v, {"target", "property", "keys"});
    std::string target;
    if (v.has("target")) {
      JsonValue t = v.get("target");
      if (!t.isString()) {
        error(t, "expected a path below the animated entity (\"\" for the entity itself), got " + t.describe());
        return;
      }
      target = t.asString();
    }
    if (!v.has("property") || !v.has("keys")) {
      error(v, "a track needs \"property\" and \"keys\"");
      return;
    }
    auto prop = property(v.get("property"));
    if (!prop) return;
    Track track;
    track.target = targetIndex(target);
    track.property = *prop;
    // Comparing indices is enough, since targetIndex gives equal paths the same index. One
    // property of one target may have only one track in a clip; otherwise two tracks would set the
    // same value.
    for (const Track& other : clip.tracks)
      if (other.target == track.target && other.property == track.property) {
        error(v, "a second " + v.get("property").asString() + " track for \"" + target + "\" in the same clip");
        return;
      }
    JsonValue keys = v.get("keys");
    if (!isArray(keys, "keys")) return;
    if (keys.size() == 0) {
      error(keys, "a track needs at least one key");
      return;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
      JsonValue k = keys.at(i);
      // A bad key is skipped, not the whole track, so faults in later keys are reported too.
      if (!isObject(k, "a key")) continue;
      allowKeys(k, {"time", "value"});
      if (!k.has("time") || !k.has("value")) {
        error(k, "a key needs \"time\" and \"value\"");
        continue;
      }
      auto time = clipTime(k.get("time"), clip.length);
      auto value = FieldTraits<Vec3>::load(k.get("value"), ctx_);
      if (!value) ok_ = false;
      // Tested only after both were loaded, so a key with a bad time and a bad value reports both
      // at once.
      if (!time || !value) continue;
      // Times must rise strictly, so no stretch between two keys is 0 s long. The comparison is
      // with the last key accepted: of 0, 0.5, 0.5, 0.8 the third is refused and the fourth still
      // passes.
      if (!track.keys.empty() && !(*time > track.keys.back().time)) {
        error(k.get("time"), "key times must rise from one key to the next");
        continue;
      }
      track.keys.push_back({*time, *value});
    }
    // If every key was refused the track is dropped, so a stored track has at least one key.
    if (!track.keys.empty()) clip.tracks.push_back(std::move(track));
  }

  void readEvent(const JsonValue& v, Clip& clip) {
    if (!isObject(v, "an event")) return;
    allowKeys(v, {"time", "method"});
    if (!v.has("time") || !v.has("method")) {
      error(v, "an event needs \"time\" and \"method\"");
      return;
    }
    auto time = clipTime(v.get("time"), clip.length);
    auto method = name(v.get("method"), "a method name");
    if (time && method) clip.events.push_back({*time, *method});
  }

  void readTransitions(const JsonValue& v) {
    if (!isArray(v, "transitions")) return;
    // File order is kept and matters: the animator takes the first transition whose condition
    // holds, so earlier ones win.
    for (std::size_t i = 0; i < v.size(); ++i) readTransition(v.at(i));
  }

  void readTransition(const JsonValue& v) {
    if (!isObject(v, "a transition")) return;
    allowKeys(v, {"from", "to", "when", "is", "above", "below"});
    if (!v.has("from") || !v.has("to") || !v.has("when")) {
      error(v, "a transition needs \"from\", \"to\" and \"when\"");
      return;
    }
    Transition t;
    JsonValue from = v.get("from");
    // "*" is stored as -1, which stands for any state. It is tested before the name lookup, so a
    // state that is itself named "*" cannot be given as "from".
    std::optional<int> fromIndex = from.isString() && from.asString() == "*" ? std::optional<int>(-1) : stateIndex(from);
    auto to = stateIndex(v.get("to"));
    auto when = readCondition(v);
    // All three parts are read before this test, so one bad transition reports each of its faults
    // in one go.
    if (!fromIndex || !to || !when) return;
    // A "*" transition passes, as -1 never equals a state index, so it may lead to the state that
    // is already playing.
    if (*fromIndex == *to) {
      error(v, "a transition cannot lead from a state to itself");
      return;
    }
    t.from = *fromIndex;
    t.to = *to;
    t.when = *when;
    out_->transitions.push_back(t);
  }

  std::optional<Condition> readCondition(const JsonValue& v) {
    // Counts the tests present: "above" with "below" gives 2 and none gives 0, and both are
    // refused. A range therefore cannot be written as one transition.
    const int tests = int(v.has("is")) + int(v.has("above")) + int(v.has("below"));
    if (tests != 1) {
      error(v, "a transition needs exactly one of \"is\" (bool parameters), \"above\" or \"below\" (float parameters)");
      return std::nullopt;
    }
    auto param = name(v.get("when"), "a parameter name");
    if (!param) return std::nullopt;
    Condition c;
    c.parameter = out_->findParameter(*param);
    if (c.parameter < 0) {
      error(v.get("when"), "no parameter named \"" + *param + "\"");
      return std::nullopt;
    }
    // Which kind of value the initial one holds tells the parameter's type.
    const bool isBool = std::holds_alternative<bool>(out_->parameters[static_cast<std::size_t>(c.parameter)].initial);
    if (v.has("is")) {
      if (!isBool) {
        error(v.get("is"), "\"" + *param + "\" is a float parameter: compare it with \"above\" or \"below\"");
        return std::nullopt;
      }
      auto is = FieldTraits<bool>::load(v.get("is"), ctx_);
      if (!is) {
        ok_ = false;
        return std::nullopt;
      }
      c.test = *is ? Condition::Test::IsTrue : Condition::Test::IsFalse;
      return c;
    }
    // Exactly one test is present and it is not "is", so without "above" it must be "below".
    const bool above = v.has("above");
    JsonValue limit = v.get(above ? "above" : "below");
    if (isBool) {
      error(limit, "\"" + *param + "\" is a bool parameter: test it with \"is\"");
      return std::nullopt;
    }
    auto threshold = number(limit);
    if (!threshold) return std::nullopt;
    c.test = above ? Condition::Test::Above : Condition::Test::Below;
    c.threshold = *threshold;
    return c;
  }

  LoadContext& ctx_;
  // Writable only in here; read() returns it as a pointer to const.
  std::shared_ptr<AnimationController> out_ = std::make_shared<AnimationController>();
  bool ok_ = true;
};

}  // namespace

// Each controller needs a new reader, since out_ and ok_ are never reset.
std::shared_ptr<const AnimationController> readAnimationController(const JsonValue& v, LoadContext& ctx) {
  return ControllerReader(ctx).read(v);
}

}  // namespace engine

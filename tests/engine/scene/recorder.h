/*
 * Turns engine callbacks into text lines that a test can compare in order. A Recorder puts its
 * label and a dot before what it saw and appends the result to Journal, one process-wide list that
 * Recorders in different scenes share, so a test clears it before the part it measures.
 * registerRecorder has to run on a registry before scene text naming the type "Recorder" is
 * loaded; describe then supplies the names by which scene data reaches the fields and methods.
 */
#pragma once
// A component that writes each callback it receives to a shared journal, for order tests.
#include <string>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/scene/scene.h"
#include "engine/data/registry.h"
#include "engine/sched/routine.h"

namespace testing_support {

struct Journal {
  static std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
  }
  static void add(std::string s) { lines().push_back(std::move(s)); }
  // Finds the first match by exact text, or gives -1 when there is none. As -1 is below any real
  // index, an order check must also establish that the earlier line exists.
  static int indexOf(const std::string& s) {
    auto& l = lines();
    for (std::size_t i = 0; i < l.size(); ++i)
      if (l[i] == s) return static_cast<int>(i);
    return -1;
  }
  static int count(const std::string& s) {
    int n = 0;
    for (const auto& x : lines()) n += x == s;
    return n;
  }
};

class Recorder : public engine::Component {
 public:
  std::string label = "R";
  // Off by default, so that per-frame lines stay out of journals compared as a whole.
  bool recordFrames = false;
  engine::EntityRef switchOnInFirstFrame;
  engine::EntityRef peer;
  engine::Ref<Recorder> other;
  std::vector<int> numbers;
  inline static int wakes = 0;  // process-wide: survives reloads like the game's statics

  static void describe(engine::TypeBuilder<Recorder>& t) {
    t.field("label", &Recorder::label)
        .field("recordFrames", &Recorder::recordFrames)
        .field("switchOnInFirstFrame", &Recorder::switchOnInFirstFrame)
        .field("peer", &Recorder::peer)
        .field("other", &Recorder::other)
        .field("numbers", &Recorder::numbers)
        .method("Ping", &Recorder::Ping)
        .method("Reload", &Recorder::Reload)
        .method("Say", &Recorder::Say)
        .routine("Steps", &Recorder::Steps)
        .routine("StopsItself", &Recorder::StopsItself);
  }

  void Ping() { add("Ping@" + std::to_string(scene().time().frameCount)); }
  void Reload() {
    add("Reload");
    scene().requestReload(0);
  }
  void Say(const std::string& s) { add("Say:" + s); }

  engine::Routine Steps() {
    engine::WaitSeconds wait{0.025f};
    for (;;) {
      add("step@" + std::to_string(scene().time().frameCount));
      co_await wait;
    }
  }
  engine::Routine StopsItself() {
    add("first");
    co_await engine::NextFrame{};
    add("second");
    // Called from inside the routine's own body: "second-finishes" shows that control came back
    // here after the stop, and "third" would show that the routine was resumed later.
    stopRoutine("StopsItself");
    add("second-finishes");
    co_await engine::NextFrame{};
    add("third");
  }

  void onWake() override {
    ++wakes;
    add("wake");
  }
  void onEnable() override { add("enable"); }
  void onFirstFrame() override {
    // The begin and end lines bracket setActive, so callbacks that it runs at once on the other
    // entity land between them in the journal.
    add("first.begin");
    if (Entity* e = switchOnInFirstFrame.get()) e->setActive(true);
    add("first.end");
  }
  void onPhysicsStep() override {
    if (recordFrames) add("physics");
  }
  void onFrame() override {
    if (recordFrames) add("frame");
  }
  void onAfterFrame() override {
    if (recordFrames) add("after");
  }
  void onDisable() override { add("disable"); }
  void onDestroy() override { add("destroy"); }

 private:
  using Entity = engine::Entity;
  void add(const std::string& what) { Journal::add(label + "." + what); }
};

inline void registerRecorder(engine::Registry& r) { r.add<Recorder>("Recorder"); }

}  // namespace testing_support

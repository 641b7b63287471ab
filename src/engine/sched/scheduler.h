#pragma once
// Delayed calls and stepped routines, both owned by a component and both started by method
// name. They are dropped when their owner goes, and nothing runs for a destroyed owner.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/object.h"
#include "engine/sched/routine.h"

namespace engine {

class Component;

class Scheduler {
 public:
  using MethodCall = std::function<void(Component&, const std::string&)>;

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler() { clear(); }

  void delay(Component& owner, std::string method, double due);
  // Registers the routine, then runs its first step.
  void start(Component& owner, std::string name, Routine routine, double now, std::uint64_t frame);
  void stop(ObjectId owner, std::string_view name);
  bool isRunning(ObjectId owner, std::string_view name) const;

  // The late phase of a frame: due delayed calls in order of due time, then routines whose
  // wait has ended. Anything scheduled while this runs waits for a later frame.
  void runDue(double now, std::uint64_t frame, const MethodCall& call);

  void dropOwner(ObjectId owner);
  void clear();
  std::size_t pendingDelays() const { return delays_.size(); }
  std::size_t runningRoutines() const { return routines_.size(); }

 private:
  struct Delay {
    Ref<Component> owner;
    std::string method;
    double due;
    std::uint64_t seq;
  };
  struct Entry {
    Ref<Component> owner;
    ObjectId ownerId;
    std::string name;
    Routine::Handle handle;
    double due = 0.0;
    std::uint64_t resumeFrame = 0;  // for a one-frame wait
    std::uint64_t seq = 0;          // when the current wait began
    bool stopped = false;
    bool stepping = false;
  };

  // Runs one step and records the wait it ends on; marks the entry stopped once it is over.
  void step(Routine::Handle h, double now, std::uint64_t frame);
  Entry* find(Routine::Handle h);
  void sweep();

  std::vector<Delay> delays_;
  std::vector<Entry> routines_;
  std::uint64_t seq_ = 0;
};

}  // namespace engine

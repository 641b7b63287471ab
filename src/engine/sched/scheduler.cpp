/*
 * Keeps delayed method calls and coroutine routines waiting on game time and runs those that have
 * come due, calls before routines. Both kinds take numbers from one counter, which lets runDue
 * tell work queued before it began from work its own callbacks add. Routines advance through step,
 * and sweep frees those marked stopped.
 */
#include "engine/sched/scheduler.h"

#include <algorithm>

#include "engine/objects/component.h"
#include "engine/sched/time.h"

namespace engine {

void Scheduler::delay(Component& owner, std::string method, double due) {
  delays_.push_back({Ref<Component>(&owner), std::move(method), due, seq_++});
}

Scheduler::Entry* Scheduler::find(Routine::Handle h) {
  for (auto& e : routines_)
    if (e.handle == h) return &e;
  return nullptr;
}

void Scheduler::step(Routine::Handle h, double now, std::uint64_t frame) {
  find(h)->stepping = true;
  auto& p = h.promise();
  p.wait = WaitKind::None;
  h.resume();
  // The list may have grown or shrunk meanwhile, but a stepping entry is never swept.
  Entry& e = *find(h);
  e.stepping = false;
  if (h.done()) {
    e.stopped = true;
    return;
  }
  e.seq = seq_++;
  // A 0.5 s wait begun at 2.0 falls due at 2.5. NextFrame in frame 10 is due at once by time but
  // held until frame 11, so it ends even if game time stands still.
  e.due = p.wait == WaitKind::Seconds ? now + p.seconds : now;
  e.resumeFrame = p.wait == WaitKind::Frame ? frame + 1 : frame;
}

void Scheduler::start(Component& owner, std::string name, Routine routine, double now,
                      std::uint64_t frame) {
  Routine::Handle h = routine.release();
  if (!h) return;
  routines_.push_back({Ref<Component>(&owner), owner.id(), std::move(name), h});
  step(h, now, frame);
  sweep();
}

void Scheduler::stop(ObjectId owner, std::string_view name) {
  for (auto& e : routines_)
    if (e.ownerId == owner && e.name == name) e.stopped = true;
  sweep();
}

bool Scheduler::isRunning(ObjectId owner, std::string_view name) const {
  return std::any_of(routines_.begin(), routines_.end(), [&](const Entry& e) {
    return e.ownerId == owner && e.name == name && !e.stopped;
  });
}

void Scheduler::runDue(double now, std::uint64_t frame, const MethodCall& call) {
  // Work numbered from here on was queued during this pass and waits for the next, so a call that
  // re-queues itself with no delay cannot loop here.
  const std::uint64_t phaseStart = seq_;

  std::vector<Delay> due;
  for (auto it = delays_.begin(); it != delays_.end();) {
    if (it->seq < phaseStart && it->due <= now + Time::kEpsilon) {
      due.push_back(std::move(*it));
      it = delays_.erase(it);
    } else {
      ++it;
    }
  }
  // Calls due at the same time keep the order they were queued in.
  std::stable_sort(due.begin(), due.end(), [](const Delay& a, const Delay& b) { return a.due < b.due; });
  for (auto& d : due)
    if (Component* c = d.owner.get()) call(*c, d.method);

  // Resume by handle: steps may start or stop routines and so reshape the list.
  std::vector<Routine::Handle> ready;
  for (auto& e : routines_) {
    if (e.stopped || e.seq >= phaseStart) continue;
    if (e.due <= now + Time::kEpsilon && e.resumeFrame <= frame) ready.push_back(e.handle);
  }
  for (auto h : ready) {
    // An earlier step may have stopped and freed this routine, so it is looked up again.
    Entry* e = find(h);
    if (!e || e->stopped) continue;
    if (!e->owner) {
      e->stopped = true;
      continue;
    }
    step(h, now, frame);
  }
  sweep();
}

// A routine stopped from inside its own step stays until that step returns, since destroying a
// running coroutine would free the frame it runs on.
void Scheduler::sweep() {
  for (auto it = routines_.begin(); it != routines_.end();) {
    if (it->stopped && !it->stepping) {
      it->handle.destroy();
      it = routines_.erase(it);
    } else {
      ++it;
    }
  }
}

void Scheduler::dropOwner(ObjectId owner) {
  delays_.erase(std::remove_if(delays_.begin(), delays_.end(),
                               [&](const Delay& d) { return d.owner.id() == owner; }),
                delays_.end());
  for (auto& e : routines_)
    if (e.ownerId == owner) e.stopped = true;
  sweep();
}

void Scheduler::clear() {
  delays_.clear();
  for (auto& e : routines_) e.handle.destroy();
  routines_.clear();
}

}  // namespace engine

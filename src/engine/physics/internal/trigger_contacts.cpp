#include "engine/physics/internal/trigger_contacts.h"

#include <algorithm>

#include "engine/objects/entity.h"
#include "engine/physics/collider.h"

namespace engine {
namespace {

using Hook = void (Component::*)(Collider&);

// Re-reads both colliders before each component, as an earlier call may have torn the scene
// down; the entity's component list may grow during the calls.
void callAll(const Ref<Collider>& trigger, const Ref<Collider>& other, Hook hook) {
  for (std::size_t i = 0;; ++i) {
    Collider* t = trigger.get();
    Collider* o = other.get();
    if (!t || !o || i >= t->entity().components().size()) return;
    (t->entity().components()[i].get()->*hook)(*o);
  }
}

}  // namespace

void TriggerContacts::overlap(Collider& trigger, Collider& other) {
  Pair p{Ref<Collider>(&trigger), Ref<Collider>(&other)};
  seen_.push_back({keyOf(p), p});
}

void TriggerContacts::unchanged(const Collider& trigger) { unchanged_.push_back(keyOf(trigger.id())); }

bool TriggerContacts::hasLeft(ObjectId id) const {
  return std::find(left_.begin(), left_.end(), keyOf(id)) != left_.end();
}

bool TriggerContacts::inside(const Key& key) const {
  auto it = std::lower_bound(inside_.begin(), inside_.end(), key, [](const Entry& e, const Key& k) { return e.key < k; });
  return it != inside_.end() && it->key == key;
}

void TriggerContacts::deliver() {
  const auto byKey = [](const Entry& a, const Entry& b) { return a.key < b.key; };
  const auto sameKey = [](const Entry& a, const Entry& b) { return a.key == b.key; };
  // A pair found twice in a step is one pair; both findings name the same two colliders.
  std::sort(seen_.begin(), seen_.end(), byKey);
  seen_.erase(std::unique(seen_.begin(), seen_.end(), sameKey), seen_.end());
  std::sort(unchanged_.begin(), unchanged_.end());
  std::vector<Pair> exits;
  std::vector<Pair> enters;
  // Both lists in key order, so grouped by trigger: the calls go out in that order. A pair
  // of a trigger that overlaps what it did stays.
  next_.clear();
  auto was = inside_.begin();
  auto now = seen_.begin();
  auto same = unchanged_.begin();
  const auto stays = [&](const Entry& e) {
    while (same != unchanged_.end() && *same < e.key.first) ++same;
    return same != unchanged_.end() && *same == e.key.first;
  };
  while (was != inside_.end() || now != seen_.end()) {
    if (now == seen_.end() || (was != inside_.end() && was->key < now->key)) {
      if (stays(*was))
        next_.push_back(*was);
      else
        exits.push_back(was->pair);
      ++was;
    } else {
      if (was == inside_.end() || now->key < was->key)
        enters.push_back(now->pair);
      else
        ++was;
      next_.push_back(*now++);
    }
  }
  inside_.swap(next_);
  seen_.clear();
  unchanged_.clear();
  left_.clear();

  for (const Pair& p : exits)
    if (!hasLeft(p.trigger.id()) && !hasLeft(p.other.id())) callAll(p.trigger, p.other, &Component::onTriggerExit);
  // A pair forgotten by an earlier call is no longer inside, so its enter is dropped.
  for (const Pair& p : enters)
    if (inside(keyOf(p))) callAll(p.trigger, p.other, &Component::onTriggerEnter);
}

void TriggerContacts::forget(const Collider& c) {
  const std::uint64_t k = keyOf(c.id());
  const auto names = [k](const Entry& e) { return e.key.first == k || e.key.second == k; };
  std::erase_if(inside_, names);
  std::erase_if(seen_, names);
  std::erase(unchanged_, k);
  left_.push_back(k);
}

void TriggerContacts::clear() {
  inside_.clear();
  seen_.clear();
  unchanged_.clear();
  left_.clear();
}

}  // namespace engine

#include "engine/physics/trigger_contacts.h"

#include <algorithm>

#include "engine/core/entity.h"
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
  seen_.emplace(keyOf(p), p);
}

bool TriggerContacts::hasLeft(ObjectId id) const {
  return std::find(left_.begin(), left_.end(), keyOf(id)) != left_.end();
}

void TriggerContacts::deliver() {
  std::vector<Pair> exits;
  std::vector<Pair> enters;
  for (const auto& [key, pair] : inside_)
    if (!seen_.contains(key)) exits.push_back(pair);
  for (const auto& [key, pair] : seen_)
    if (!inside_.contains(key)) enters.push_back(pair);
  inside_ = std::move(seen_);
  seen_.clear();
  left_.clear();

  for (const Pair& p : exits)
    if (!hasLeft(p.trigger.id()) && !hasLeft(p.other.id())) callAll(p.trigger, p.other, &Component::onTriggerExit);
  // A pair forgotten by an earlier call is no longer inside, so its enter is dropped.
  for (const Pair& p : enters)
    if (inside_.contains(keyOf(p))) callAll(p.trigger, p.other, &Component::onTriggerEnter);
}

void TriggerContacts::forget(const Collider& c) {
  const std::uint64_t k = keyOf(c.id());
  std::erase_if(inside_, [k](const auto& entry) { return entry.first.first == k || entry.first.second == k; });
  std::erase_if(seen_, [k](const auto& entry) { return entry.first.first == k || entry.first.second == k; });
  left_.push_back(k);
}

void TriggerContacts::clear() {
  inside_.clear();
  seen_.clear();
  left_.clear();
}

}  // namespace engine

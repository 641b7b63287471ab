#include "presentation/watched_renderers.h"

#include <algorithm>

#include "engine/objects/entity.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace game {

namespace {
constexpr const char* kMainColour = "_Color";

bool partOf(const engine::Entity& e, const engine::Entity& car) {
  for (const engine::Entity* at = &e; at; at = at->parent())
    if (at == &car) return true;
  return false;
}
}  // namespace

// Its centre is the placement's origin, and each axis reaches as far as the three scaled,
// turned half-edges add up to.
WorldBox worldBoxOf(const engine::Mat4& placement) {
  const engine::Vec3 centre(placement[3]);
  const engine::Vec3 reach =
      0.5f * (glm::abs(engine::Vec3(placement[0])) + glm::abs(engine::Vec3(placement[1])) + glm::abs(engine::Vec3(placement[2])));
  return {centre - reach, centre + reach};
}

WatchedPart::WatchedPart(engine::Renderer& renderer, std::size_t node)
    : renderer_(&renderer), rendererId_(renderer.id()), node_(node) {}

// A material's properties are only ever added or set, never taken away, so the place of its
// main colour stands as long as the material does, and material_ keeps it alive. A recolouring
// in place shows at once; a material put in the slot (a renderer's own instance, a racer's
// skin) is looked up afresh.
float WatchedPart::alpha() {
  const engine::MaterialRef& slot = renderer_->sharedMaterial();
  if (slot != material_ || !colour_) {
    material_ = slot;
    colour_ = nullptr;
    if (slot) {
      const auto& properties = slot->properties();
      if (auto it = properties.find(kMainColour); it != properties.end()) colour_ = &it->second;
    }
  }
  return colour_ ? colour_->w : 1.0f;
}

std::vector<WatchedPart>& WatchedRenderers::of(const engine::Entity& root, const engine::Entity& car) {
  if (stillStands(root, car)) {
    place(root, false);
  } else {
    std::vector<engine::ObjectId> faded;
    for (const WatchedPart& part : parts_)
      if (part.faded_) faded.push_back(part.rendererId_);
    nodes_.clear();
    parts_.clear();
    stoppedAt_.clear();
    root_ = &root;
    car_ = &car;
    if (!partOf(root, car)) walk(root, kNoParent);
    // Taken after the walk: a part it reached may have been built only now.
    treeVersion_ = root.scene().treeVersion();
    for (WatchedPart& part : parts_)
      part.faded_ = std::find(faded.begin(), faded.end(), part.rendererId_) != faded.end();
    place(root, true);
  }
  lookedAt_ = engine::Entity::transformClock();
  return parts_;
}

// The tree's version first: while it stands, every entity kept here is still alive.
bool WatchedRenderers::stillStands(const engine::Entity& root, const engine::Entity& car) const {
  if (treeVersion_ != root.scene().treeVersion() || root_ != &root || car_ != &car) return false;
  for (const engine::Entity* e : stoppedAt_)
    if (e->activeSelf()) return false;
  return true;
}

// The same entities as getInChildren, in the same order, but for the car; an entity with no
// renderer on it or below it is not kept.
void WatchedRenderers::walk(const engine::Entity& e, std::size_t parent) {
  const std::size_t node = nodes_.size(), partsBefore = parts_.size();
  nodes_.push_back({&e, parent, false, engine::Mat4(1.0f)});
  for (const auto& c : e.components())
    if (auto* r = engine::componentAs<engine::Renderer>(c.get())) parts_.emplace_back(*r, node);
  for (const auto& child : e.children()) {
    if (child.get() == car_) continue;
    if (child->activeSelf()) walk(*child, node);
    else stoppedAt_.push_back(child.get());
  }
  if (parts_.size() == partsBefore) nodes_.resize(node);
}

// Parents come before their children in the kept entities: one pass down finds every move, and
// a moved entity's place is its parent's times its own, as localToWorld works it out.
void WatchedRenderers::place(const engine::Entity& root, bool all) {
  if (!all && engine::Entity::transformClock() == lookedAt_) return;  // nothing anywhere has moved
  for (Node& n : nodes_) {
    if (n.parent == kNoParent) {
      n.moved = all || root.movedSince(lookedAt_);
      if (n.moved) n.world = root.localToWorld();
    } else {
      const Node& parent = nodes_[n.parent];
      n.moved = parent.moved || all || n.entity->ownMoveStamp() > lookedAt_;
      if (n.moved) n.world = parent.world * n.entity->localMatrix();
    }
  }
  for (WatchedPart& part : parts_)
    if (const Node& n = nodes_[part.node_]; n.moved) part.box_ = worldBoxOf(n.world);
}

}  // namespace game

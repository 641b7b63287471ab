#pragma once
// The renderers of what the race camera watches (its level), but the car's, kept from one
// frame to the next. A level has about five hundred renderers among its entities; walking all
// of them every frame and looking up each one's main colour by name cost more than the rest of
// a race's frame put together. The list is what `getInChildren<Renderer>` on the watched
// entity finds outside the car, and it is walked afresh only when that could find something
// else: the scene's tree changed (an entity joined, left or moved, a component was added, a
// switched-off part was built), an entity the walk found switched off, and so did not enter,
// has been switched on, or another entity or car is asked for.
// Each renderer's world box and main colour are kept as well. Most of a level stands still:
// the entities on the way down to the renderers are kept in walk order with their places in
// the world, and one pass down them each frame finds what moved and works out its place from
// its parent's, instead of a walk up the tree for every renderer. A main colour is looked up
// again once the first material slot holds another material.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/objects/object.h"
#include "engine/render/material_ref.h"

namespace engine {
class Entity;
class Renderer;
}  // namespace engine

namespace game {

// Where a unit mesh placed in the world reaches, axis by axis.
struct WorldBox {
  engine::Vec3 lo, hi;
};
// The box of the unit mesh that `placement` (a localToWorld) places.
WorldBox worldBoxOf(const engine::Mat4& placement);

class WatchedPart {
 public:
  WatchedPart(engine::Renderer& renderer, std::size_t node);

  engine::Renderer& renderer() const { return *renderer_; }
  // The bounds of the renderer's unit mesh as its entity stands now.
  const WorldBox& box() const { return box_; }
  // The alpha of the main colour ("_Color") of what its first material slot holds now; 1 when
  // that has no main colour or there is no slot.
  float alpha();
  // Whether the camera's fade left it see-through when it last looked: the fade's own mark,
  // kept for the renderer when the list is walked afresh.
  bool faded() const { return faded_; }
  void setFaded(bool faded) { faded_ = faded; }

 private:
  friend class WatchedRenderers;
  engine::Renderer* renderer_;
  engine::ObjectId rendererId_;  // still good once the renderer may have gone
  std::size_t node_;             // its entity among the kept entities
  bool faded_ = false;
  WorldBox box_{};
  engine::MaterialRef material_;         // what the first slot held when colour_ was found
  const engine::Vec4* colour_ = nullptr; // material_'s main colour; null when it has none
};

class WatchedRenderers {
 public:
  // The renderers on `root` and on its descendants the walk reaches (switched on themselves),
  // in pre-order, leaving out `car` and everything on it. Good until the next call.
  std::vector<WatchedPart>& of(const engine::Entity& root, const engine::Entity& car);

 private:
  bool stillStands(const engine::Entity& root, const engine::Entity& car) const;
  void walk(const engine::Entity& e, std::size_t parent);
  // Works out again the places of the kept entities that moved since the last call, or of
  // all of them, and the boxes of their renderers.
  void place(const engine::Entity& root, bool all);

  // An entity on the way down to a renderer, after its parent's node.
  struct Node {
    const engine::Entity* entity;
    std::size_t parent;  // kNoParent for the root's
    bool moved;
    engine::Mat4 world;  // its place in the world, as localToWorld has it
  };
  static constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);

  const engine::Entity* root_ = nullptr;
  const engine::Entity* car_ = nullptr;
  std::uint64_t treeVersion_ = 0;
  std::uint64_t lookedAt_ = 0;  // the transform clock at the last call
  std::vector<Node> nodes_;
  std::vector<WatchedPart> parts_;
  // The switched-off entities the walk stopped at: once one is switched on, it may bring renderers.
  std::vector<const engine::Entity*> stoppedAt_;
};

}  // namespace game

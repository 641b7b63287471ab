// Building the loaded scene from its asset. Most of the game scene is switched off at any
// time (every level but one, most screens), so an entity that is switched off when the scene
// is built gets only itself: its components and everything below it are built when first
// needed (switched on, looked at, or referred to). Every object's id is still taken at build
// time, in node order, and given back in the order a teardown would, so ids (and whatever is
// ordered by them) come out the same as if the whole scene were built at once.
#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/data/registry.h"
#include "engine/data/scene_asset.h"

namespace engine {

namespace {

// References of the scene asset name its own nodes.
class SceneNodesBuild final : public BuildContext {
 public:
  explicit SceneNodesBuild(Scene& scene) : scene_(scene) {}
  Entity* entity(const AssetRef& r) const override { return scene_.sceneNode(r.node); }
  Component* component(const AssetRef& r) const override { return scene_.sceneNodeComponent(r.node, r.component); }

 private:
  Scene& scene_;
};

}  // namespace

Scene::SceneLayout Scene::layoutOf(const SceneAsset& asset) {
  const std::vector<EntityNode>& nodes = asset.scene.nodes;
  SceneLayout l;
  l.subtreeEnd.resize(nodes.size());
  l.childCount.resize(nodes.size());
  for (std::size_t i = nodes.size(); i-- > 0;) {
    l.subtreeEnd[i] = std::max(l.subtreeEnd[i], i + 1);
    if (nodes[i].parent >= 0) {
      const auto parent = static_cast<std::size_t>(nodes[i].parent);
      l.subtreeEnd[parent] = std::max(l.subtreeEnd[parent], l.subtreeEnd[i]);
      ++l.childCount[parent];
    }
  }
  l.firstComponent.reserve(nodes.size() + 1);
  l.firstComponent.push_back(0);
  for (const EntityNode& node : nodes) l.firstComponent.push_back(l.firstComponent.back() + node.componentCount);

  // In pre-order, a node's subtree is over when a node past its end comes up: its entity goes
  // then, after everything below it.
  l.teardownOrder.reserve(l.objectAt(nodes.size()));
  l.teardownStart.resize(nodes.size());
  std::vector<std::size_t> open;
  auto close = [&](std::size_t upTo) {
    while (!open.empty() && l.subtreeEnd[open.back()] <= upTo) {
      l.teardownOrder.push_back(static_cast<std::uint32_t>(l.objectAt(open.back())));
      open.pop_back();
    }
  };
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    close(i);
    l.teardownStart[i] = l.teardownOrder.size();
    for (std::size_t k = 0; k < nodes[i].componentCount; ++k)
      l.teardownOrder.push_back(static_cast<std::uint32_t>(l.objectAt(i) + 1 + k));
    open.push_back(i);
  }
  close(nodes.size());
  return l;
}

Entity* Scene::builtNode(std::size_t node) const { return static_cast<Entity*>(objects_.find(entityId(node))); }

void Scene::buildScene() {
  const std::vector<EntityNode>& nodes = assets_[static_cast<std::size_t>(loadedIndex_)]->scene.nodes;
  nodeIds_.resize(layout().objectAt(nodes.size()));
  objects_.reserve(nodeIds_);
  // The parts given back by the teardown are read from the last scene's ids, which go now.
  objects_.settleRuns();

  // The whole tree is built switched off from the world, so nothing wakes before every field
  // is set and every reference points to its object.
  std::vector<std::unique_ptr<Entity>> tops;
  std::vector<std::size_t> withComponents;
  buildNodes(0, nodes.size(), &tops, withComponents);
  setSceneFields(withComponents);
  for (auto& t : tops) adopt(std::move(t), nullptr);
}

// Entities of nodes [from, to) (a run of whole subtrees), their components and their place
// under their parents; a switched-off one keeps its own subtree for later.
void Scene::buildNodes(std::size_t from, std::size_t to, std::vector<std::unique_ptr<Entity>>* tops,
                       std::vector<std::size_t>& withComponents) {
  const std::vector<EntityNode>& nodes = assets_[static_cast<std::size_t>(loadedIndex_)]->scene.nodes;
  const std::vector<std::size_t>& ends = layout().subtreeEnd;
  for (std::size_t i = from; i < to;) {
    const EntityNode& node = nodes[i];
    auto e = makeDetached(node.name, node.tag, node.layer, node.active, node.position, node.rotation, node.scale,
                          entityId(i));
    Entity& raw = *e;
    if (node.parent < 0) {
      tops->push_back(std::move(e));
    } else {
      builtNode(static_cast<std::size_t>(node.parent))->linkChild(std::move(e));
    }
    if (node.active) {
      raw.children_.reserve(layout().childCount[i]);
      buildComponents(raw, i);
      withComponents.push_back(i);
      ++i;
    } else {
      raw.unbuiltNode_ = static_cast<int>(i);
      i = ends[i];
    }
  }
}

void Scene::buildComponents(Entity& e, std::size_t node) {
  const auto components = assets_[static_cast<std::size_t>(loadedIndex_)]->scene.componentsOf(node);
  e.components_.reserve(components.size());
  for (std::size_t k = 0; k < components.size(); ++k)
    addDetached(e, *components[k].type, components[k].enabled, componentId(node, k));
}

void Scene::setSceneFields(const std::vector<std::size_t>& nodes) {
  const SceneNodesBuild build(*this);
  const Prototype& scene = assets_[static_cast<std::size_t>(loadedIndex_)]->scene;
  for (std::size_t node : nodes) {
    const auto components = scene.componentsOf(node);
    for (std::size_t k = 0; k < components.size(); ++k)
      scene.setFields(components[k], *static_cast<Component*>(objects_.find(componentId(node, k))), build);
  }
}

void Scene::buildUnbuilt(Entity& e) {
  treeChanged();  // under a switched-off entity, where no walk looks yet; counted all the same
  const auto node = static_cast<std::size_t>(e.unbuiltNode_);
  e.unbuiltNode_ = -1;
  std::vector<std::size_t> withComponents{node};
  e.children_.reserve(layout().childCount[node]);
  buildComponents(e, node);
  buildNodes(node + 1, layout().subtreeEnd[node], nullptr, withComponents);
  setSceneFields(withComponents);
}

// The nearest built entity at or above a node holds the node among its unbuilt parts; a node
// deeper in switched-off subtrees takes a few rounds.
void Scene::buildHolderOf(int node) {
  const std::vector<EntityNode>& nodes = assets_[static_cast<std::size_t>(loadedIndex_)]->scene.nodes;
  for (;;) {
    int at = node;
    while (at >= 0 && !objects_.find(entityId(static_cast<std::size_t>(at))))
      at = nodes[static_cast<std::size_t>(at)].parent;
    if (at < 0) return;
    Entity* holder = builtNode(static_cast<std::size_t>(at));
    if (holder->unbuiltNode_ < 0) return;
    buildUnbuilt(*holder);
  }
}

// In the order an entity's destruction frees them: its components, then each child's subtree,
// each child after its own parts; that is its subtree's run of the teardown order but its own
// entity, the last.
void Scene::releaseUnbuilt(int node) {
  const auto n = static_cast<std::size_t>(node);
  const SceneLayout& l = layout();
  const std::size_t objects = l.objectAt(l.subtreeEnd[n]) - l.objectAt(n);
  const std::uint32_t* run = l.teardownOrder.data() + l.teardownStart[n];
  objects_.releaseRun(nodeIds_.data(), run, objects - 1);
}

}  // namespace engine

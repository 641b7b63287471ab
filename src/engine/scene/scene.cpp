/*
 * Owns a tree of entities and drives it frame by frame, from building through first frames,
 * physics and per-frame calls to destruction. New subtrees are put together detached, filled in,
 * then handed to adopt, which links them in and refreshes their active state. componentSwitched
 * turns that state into wake, enable and disable calls and queues first frames; runFirstFrames
 * then sorts started components into the lists that the later phases walk. Removals and reloads
 * asked for during a frame wait until endFrame, so the phases before it do not lose the tree under
 * them. The tearingDown_ flag keeps components from going live during destruction.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/core/internal/clear_in_order.h"
#include "engine/core/log.h"
#include "engine/data/registry.h"
#include "engine/data/scene_asset.h"

namespace engine {

// The tweens are given the address of the game clock, not a reading of it.
Scene::Scene(const Registry& registry, Services services)
    : EntityHost(*this), registry_(registry), services_(services) {
  tweens_.setClock(&time_.gameTime);
}

Scene::~Scene() { teardown(); }

// Assets and layouts grow together, so one index serves both. The first asset gets 0, and the
// returned index is what load and requestReload take.
int Scene::addAsset(std::shared_ptr<const SceneAsset> asset) {
  layouts_.push_back(layoutOf(*asset));
  assets_.push_back(std::move(asset));
  return static_cast<int>(assets_.size()) - 1;
}

const SceneAsset* Scene::asset() const {
  return loadedIndex_ >= 0 ? assets_[static_cast<std::size_t>(loadedIndex_)].get() : nullptr;
}

void Scene::removeSystem(SceneSystem& system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

// ---- tree -------------------------------------------------------------------------------

bool Scene::isRoot(const Entity& e) const {
  // Having no parent is not enough: an entity still being built, or just detached, has none either
  // and is not in the root list.
  return !e.parent() && std::any_of(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &e; });
}

// Takes e out of the list that owns it and passes ownership to the caller; dropping the result
// deletes the entity. e must stand in its parent's children or among the roots.
std::unique_ptr<Entity> Scene::detach(Entity& e) {
  auto& owner = e.parent_ ? e.parent_->children_ : roots_;
  auto it = std::find_if(owner.begin(), owner.end(), [&](const auto& p) { return p.get() == &e; });
  std::unique_ptr<Entity> self = std::move(*it);
  owner.erase(it);
  // The parent's count must lose what leaves with e: with 2 sought components in the subtree it is
  // changed by -2. This has to happen while parent_ is still set.
  if (e.parent_ && e.soughtBelow_ != 0) e.parent_->countSought(-e.soughtBelow_);
  e.parent_ = nullptr;
  e.moved();
  treeChanged();
  return self;
}

void Scene::attachRoot(std::unique_ptr<Entity> e) {
  roots_.push_back(std::move(e));
  treeChanged();
}

// Puts a detached subtree under a parent, or among the roots when parent is null. The active state
// is refreshed last, once the entity has its place in the tree; a root has nothing above it to
// switch it off, hence true.
void Scene::adopt(std::unique_ptr<Entity> e, Entity* parent) {
  Entity& raw = *e;
  raw.moved();
  if (parent) {
    parent->built();
    parent->linkChild(std::move(e));
  } else {
    raw.parent_ = nullptr;
    roots_.push_back(std::move(e));
  }
  treeChanged();
  raw.refreshActive(parent ? parent->activeInHierarchy() : true);
}

// The tree owns the new entity; the returned pointer only refers to it.
Entity* Scene::createEntity(std::string name, Entity* parent) {
  std::unique_ptr<Entity> e(new (*this) Entity(*this, std::move(name)));
  Entity* raw = e.get();
  adopt(std::move(e), parent);
  return raw;
}

// For "Cars/Red/Wheel" the head is "Cars" and that root is asked for "Red/Wheel". The first root
// with a matching name decides the answer, even when a later root shares its name.
Entity* Scene::findPath(std::string_view path) const {
  auto slash = path.find('/');
  auto head = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (r->name() != head) continue;
    return slash == std::string_view::npos ? r.get() : r->findPath(path.substr(slash + 1));
  }
  return nullptr;
}

// A node's object not found is either destroyed or not built yet; buildHolderOf tells which.
Entity* Scene::sceneNode(int node) {
  // subtreeEnd has an entry per node, so its size bounds the index. Without ids no scene is built
  // and there is nothing to look up.
  if (node < 0 || nodeIds_.empty() || static_cast<std::size_t>(node) >= layout().subtreeEnd.size()) return nullptr;
  const ObjectId id = entityId(static_cast<std::size_t>(node));
  if (Object* o = objects_.find(id)) return static_cast<Entity*>(o);
  buildHolderOf(node);
  return static_cast<Entity*>(objects_.find(id));
}

Component* Scene::sceneNodeComponent(int node, int component) {
  if (node < 0 || nodeIds_.empty() || static_cast<std::size_t>(node) >= layout().subtreeEnd.size()) return nullptr;
  const auto n = static_cast<std::size_t>(node);
  // A node's components run from its own start up to the next node's: starts of 5 and 8 mean three
  // components, numbered 0 to 2.
  const std::size_t count = layout().firstComponent[n + 1] - layout().firstComponent[n];
  if (component < 0 || static_cast<std::size_t>(component) >= count) return nullptr;
  const ObjectId id = componentId(n, static_cast<std::size_t>(component));
  if (Object* o = objects_.find(id)) return static_cast<Component*>(o);
  buildHolderOf(node);
  return static_cast<Component*>(objects_.find(id));
}

// ---- components and lifecycle ------------------------------------------------------------

void Scene::registerComponent(Component& c) {
  // Both steps fill in only what is missing, so a component that came with an id and type keeps
  // them. type_ can still be null afterwards when the registry does not know the class.
  if (!c.table()) objects_.add(c);
  if (!c.type_) c.type_ = registry_.find(typeid(c));
}

void Scene::componentAdded(Component& c) {
  registerComponent(c);
  componentSwitched(c);
}

// Brings a component in line with its entity's active state and its own enabled flag. Waking
// happens once, before the first onEnable, and needs only an active entity, so a disabled
// component wakes too. Flags are set before each callback, so a switch made inside one does not
// repeat the call.
void Scene::componentSwitched(Component& c) {
  if (c.destroyed_) return;
  const bool entityActive = c.entity_->activeInHierarchy();
  if (entityActive && !c.woken_) {
    c.woken_ = true;
    c.onWake();
  }
  const bool shouldBeLive = entityActive && c.enabled_ && !tearingDown_;
  if (shouldBeLive && !c.live_) {
    c.live_ = true;
    c.onEnable();
    // onEnable may have switched the component off again, so live_ is read anew; startQueued_
    // keeps it from being queued twice.
    if (!c.started_ && !c.startQueued_ && c.live_) {
      c.startQueued_ = true;
      startQueue_.emplace_back(&c);
    }
  } else if (!shouldBeLive && c.live_) {
    c.live_ = false;
    c.onDisable();
  }
}

// The method is looked up by name on the component's registered type. An unregistered component,
// an unknown name or a method that takes an argument ends in a warning and no call.
void Scene::callMethod(Component& c, const std::string& method) {
  const MethodInfo* m = c.type_ ? c.type_->method(method) : nullptr;
  if (!m || m->arg != ArgKind::None) {
    log().warning("No method \"" + method + "\" without arguments on " +
                  (c.type_ ? c.type_->name : std::string("an unregistered component")) + " of \"" +
                  c.entity().path() + "\"");
    return;
  }
  m->call(c, {});
}

// The due moment is fixed now, in game time: 2.5 seconds asked for at 10 gives 12.5. The name is
// looked up only when the call falls due, so a wrong one warns then.
void Scene::delayCall(Component& c, std::string method, float seconds) {
  scheduler_.delay(c, std::move(method), time_.gameTime + static_cast<double>(seconds));
}

// Unlike delayCall, this resolves the name at once, so an unknown routine warns here and nothing
// is scheduled.
void Scene::startRoutineByName(Component& c, std::string_view method) {
  const RoutineInfo* r = c.type_ ? c.type_->routine(method) : nullptr;
  if (!r) {
    log().warning("No routine \"" + std::string(method) + "\" on " +
                  (c.type_ ? c.type_->name : std::string("an unregistered component")) + " of \"" +
                  c.entity().path() + "\"");
    return;
  }
  scheduler_.start(c, std::string(method), r->start(c), time_.gameTime, time_.frameCount);
}

// ---- instantiation ----------------------------------------------------------------------

namespace {

// Resolves the references in a prototype's fields: scene references go to the scene's own nodes,
// the others to the copies made in this build. Indices out of range give null.
class PrototypeBuild final : public BuildContext {
 public:
  PrototypeBuild(Scene& scene, std::size_t n) : scene_(scene), entities(n), components(n) {}
  Entity* entity(const AssetRef& r) const override {
    if (r.space == AssetRef::Space::Scene) return scene_.sceneNode(r.node);
    return r.node >= 0 && static_cast<std::size_t>(r.node) < entities.size() ? entities[static_cast<std::size_t>(r.node)]
                                                                             : nullptr;
  }
  Component* component(const AssetRef& r) const override {
    if (r.space == AssetRef::Space::Scene) return scene_.sceneNodeComponent(r.node, r.component);
    if (r.node < 0 || static_cast<std::size_t>(r.node) >= components.size()) return nullptr;
    const auto& list = components[static_cast<std::size_t>(r.node)];
    return r.component >= 0 && static_cast<std::size_t>(r.component) < list.size()
               ? list[static_cast<std::size_t>(r.component)]
               : nullptr;
  }

  Scene& scene_;
  std::vector<Entity*> entities;
  std::vector<std::vector<Component*>> components;
};

// Redirects references while cloning. An object outside the copied subtree is not in the map and
// stands for itself, so the copy shares it with the original.
class ObjectCloneMap final : public CloneMap {
 public:
  Object* remap(Object* original) const override {
    auto it = map.find(original);
    return it == map.end() ? original : it->second;
  }
  std::unordered_map<const Object*, Object*> map;
};

}  // namespace

// Writes the fields directly, as the entity has no parent, components or place among the roots yet
// that would need to hear of it.
std::unique_ptr<Entity> Scene::makeDetached(std::string_view name, std::string_view tag, int layer, bool active,
                                            Vec3 position, Quat rotation, Vec3 scale, ObjectId id) {
  std::unique_ptr<Entity> e(new (*this) Entity(*this, std::string(name), id));
  e->tag_ = tag;
  e->layer_ = layer;
  e->activeSelf_ = active;
  e->localPosition_ = position;
  e->localRotation_ = rotation;
  e->localScale_ = scale;
  return e;
}

// Attaches a component under an id chosen by the caller, without waking it; that waits until its
// entity is adopted.
Component& Scene::addDetached(Entity& e, const ComponentType& type, bool enabled, ObjectId id) {
  std::unique_ptr<Component> c = type.create();
  Component& raw = *c;
  objects_.bind(raw, id);
  raw.entity_ = &e;
  raw.type_ = &type;
  raw.enabled_ = enabled;
  e.components_.push_back(std::move(c));
  if (raw.sought_) e.countSought(1);
  return raw;
}

// Builds in two passes, then adopts each top node under parent. Returns the first top, or null for
// a prototype without nodes.
Entity* Scene::instantiate(const Prototype& proto, Entity* parent) {
  const std::size_t n = proto.nodes.size();
  PrototypeBuild build(*this, n);
  std::vector<std::unique_ptr<Entity>> tops;

  // Build the whole tree switched off from the world, so nothing wakes before every field of
  // every copy is set and internal references point into the copy.
  for (std::size_t i = 0; i < n; ++i) {
    const EntityNode& node = proto.nodes[i];
    auto e = makeDetached(node.name, node.tag, node.layer, node.active, node.position, node.rotation, node.scale,
                          objects_.reserve());
    for (const ComponentNode& cn : proto.componentsOf(node))
      build.components[i].push_back(&addDetached(*e, *cn.type, cn.enabled, objects_.reserve()));
    build.entities[i] = e.get();
    if (node.parent < 0) {
      tops.push_back(std::move(e));
    } else {
      // A parent must come before its children in the node list: a node with parent 0 needs
      // entities[0] filled by an earlier turn.
      build.entities[static_cast<std::size_t>(node.parent)]->linkChild(std::move(e));
    }
  }
  // Fields wait for a second pass because a reference may point to a node later in the list.
  for (std::size_t i = 0; i < n; ++i) {
    const auto comps = proto.componentsOf(i);
    for (std::size_t k = 0; k < comps.size(); ++k) proto.setFields(comps[k], *build.components[i][k], build);
  }
  Entity* first = tops.empty() ? nullptr : tops.front().get();
  for (auto& t : tops) adopt(std::move(t), parent);
  return first;
}

Entity* Scene::instantiate(const TemplateRef& templ, Entity* parent) {
  if (const Prototype* p = templ.prototype()) return instantiate(*p, parent);
  if (Entity* live = templ.live()) return clone(*live, parent);
  log().warning("Nothing to instantiate: the template reference is empty or its entity is gone");
  return nullptr;
}

// Copies the tree first and the fields afterwards, so that a reference to any copied object finds
// its counterpart in the map. Only fields registered with the type are carried over.
Entity* Scene::clone(const Entity& original, Entity* parent) {
  ObjectCloneMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  auto copyTree = [&](auto& self, const Entity& from) -> std::unique_ptr<Entity> {
    auto e = makeDetached(from.name_, from.tag_, from.layer_, from.activeSelf_, from.localPosition_,
                          from.localRotation_, from.localScale_, objects_.reserve());
    map.map[&from] = e.get();
    for (const auto& c : from.components()) {
      if (!c->type_) {
        log().warning("Cannot copy an unregistered component of \"" + from.path() + "\"");
        continue;
      }
      Component& copy = addDetached(*e, *c->type_, c->enabled_, objects_.reserve());
      map.map[c.get()] = &copy;
      pairs.emplace_back(c.get(), &copy);
    }
    for (const auto& ch : from.children()) {
      e->linkChild(self(self, *ch));
    }
    return e;
  };
  std::unique_ptr<Entity> root = copyTree(copyTree, original);
  for (auto& [from, to] : pairs)
    for (const auto& f : from->type_->fields) f.copy(*from, *to, map);
  Entity* raw = root.get();
  adopt(std::move(root), parent);
  return raw;
}

// ---- destruction ------------------------------------------------------------------------

void Scene::destroy(Entity& e, float seconds) {
  // Even with zero seconds the entity lives until endFrame.
  destroys_.push_back({EntityRef(&e), time_.gameTime + static_cast<double>(seconds)});
}

// live_ is cleared before onDisable so that the component already counts as off inside its own
// callback.
void Scene::quietSubtree(Entity& e) {
  for (auto& c : e.components_)
    if (c->live_) {
      c->live_ = false;
      c->onDisable();
    }
  for (auto& ch : e.children_) quietSubtree(*ch);
}

void Scene::destroySubtree(Entity& e) {
  for (auto& c : e.components_) {
    // The flag makes onDestroy run at most once, and a component that never woke gets none.
    if (c->destroyed_) continue;
    c->destroyed_ = true;
    scheduler_.dropOwner(c->id());
    if (c->woken_) c->onDestroy();
  }
  for (auto& ch : e.children_) destroySubtree(*ch);
}

// The whole subtree is disabled before the first onDestroy runs, and the objects are deleted only
// after the last one.
void Scene::destroyNow(Entity& e) {
  tearingDown_ = true;  // nothing in the doomed subtree may come back to life meanwhile
  quietSubtree(e);
  destroySubtree(e);
  tearingDown_ = false;
  detach(e).reset();
}

// Empties the scene but keeps its assets and systems. The systems are told while the entities
// still exist, and the entities are deleted after the scheduler and tweens have been cleared.
void Scene::teardown() {
  tearingDown_ = true;
  for (auto& r : roots_) quietSubtree(*r);
  for (auto& r : roots_) destroySubtree(*r);
  scheduler_.clear();
  tweens_.clear();
  for (SceneSystem* s : systems_) s->sceneCleared();
  clearFrontToBack(roots_);
  treeChanged();
  started_ = {};
  startQueue_.clear();
  destroys_.clear();
  inputQueue_.clear();
  // The parts given back unbuilt are read from these ids until the next build has its own.
  std::swap(nodeIds_, lastNodeIds_);
  // With no ids, node lookups give null until the next build.
  nodeIds_.clear();
  // Time owed to physics is not carried into the next scene.
  physicsAccumulator_ = 0.0;
  tearingDown_ = false;
}

// The index is checked before anything is torn down, so a bad one leaves the current scene
// standing.
void Scene::load(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= assets_.size()) {
    log().warning("No scene with index " + std::to_string(index));
    return;
  }
  teardown();
  loadedIndex_ = index;
  ++loadCount_;
  buildScene();
}

// Only noted here and carried out by endFrame. A later request in the same frame replaces the
// earlier one, and a negative index withdraws it.
void Scene::requestReload(int index) { pendingReload_ = index; }

// ---- the frame --------------------------------------------------------------------------

template <class Fn>
void Scene::forEachStarted(const std::vector<Ref<Component>>& list, Fn fn) {
  // Only components that have had their first frame are listed, so the switched-off levels of
  // a big scene cost nothing per frame. The list may grow meanwhile: new ones wait a frame.
  const std::size_t n = list.size();
  // An entry may be null or switched off by a call made earlier in this same walk, so each is
  // checked on its turn.
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i].get();
    if (c && c->live_) fn(*c);
  }
}

void Scene::runFirstFrames() {
  // The size is read anew each turn: a component queued by another's onFirstFrame gets its own in
  // this frame as well.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].get();
    if (!c) continue;
    // Cleared before the live check, so a component that is off now can queue again when it is
    // switched on.
    c->startQueued_ = false;
    if (c->started_ || !c->live_) continue;
    c->started_ = true;
    // A component without a type goes into all three lists, since nothing tells which calls it
    // needs.
    if (!c->type_ || c->type_->stepCall) started_.step.emplace_back(c);
    if (!c->type_ || c->type_->frameCall) started_.frame.emplace_back(c);
    if (!c->type_ || c->type_->afterFrameCall) started_.afterFrame.emplace_back(c);
    c->onFirstFrame();
  }
  startQueue_.clear();
}

// Spends frame time in fixed steps and keeps the rest: a frame of 0.05 with a step of 0.02 runs
// two steps and leaves 0.01. In each step components go before systems.
void Scene::runPhysics() {
  const double step = time_.physicsStep;
  physicsAccumulator_ += time_.frameTime;
  int steps = 0;
  // The epsilon lets a step run when rounding leaves the sum just short of it.
  while (physicsAccumulator_ + Time::kEpsilon >= step && steps < time_.maxPhysicsStepsPerFrame) {
    forEachStarted(started_.step, [](Component& c) { c.onPhysicsStep(); });
    for (SceneSystem* s : systems_) s->physicsStep(time_.physicsStep);
    physicsAccumulator_ -= step;
    ++steps;
  }
  // A long hitch would otherwise owe steps for many frames to come: drop the backlog.
  if (steps == time_.maxPhysicsStepsPerFrame && physicsAccumulator_ >= step) physicsAccumulator_ = 0.0;
}

void Scene::endFrame() {
  const double now = time_.gameTime + Time::kEpsilon;
  // The due ones are gathered first because destroying runs callbacks that may call destroy and
  // grow the list being walked. Such additions wait for the next endFrame.
  std::vector<EntityRef> due;
  for (auto it = destroys_.begin(); it != destroys_.end();) {
    if (it->due <= now) {
      due.push_back(it->target);
      it = destroys_.erase(it);
    } else {
      ++it;
    }
  }
  // The reference is null when the entity already went, for instance along with a parent destroyed
  // just before it.
  for (auto& r : due)
    if (Entity* e = r.get()) destroyNow(*e);
  // A started component that went leaves a null Ref behind; none can while nothing has left
  // the object table since the last sweep.
  if (objects_.removals() != sweptAt_) {
    for (auto* list : {&started_.step, &started_.frame, &started_.afterFrame})
      std::erase_if(*list, [](const Ref<Component>& r) { return !r; });
    sweptAt_ = objects_.removals();
  }
  for (SceneSystem* s : systems_) s->frameEnd();

  if (pendingReload_ >= 0) {
    int index = pendingReload_;
    // Cleared before loading, so a request made during the load survives for the next endFrame.
    pendingReload_ = -1;
    load(index);
  }
}

// One system holding the game is enough.
bool Scene::gameHeld() const {
  return std::any_of(systems_.begin(), systems_.end(), [this](const SceneSystem* s) { return s->holdsGame(*this); });
}

void Scene::runFrame(float realSeconds) {
  // Real time runs on while the game is held; game time, the frame count, timed destroys and a
  // requested reload wait.
  time_.realTime += realSeconds;
  // 0. the frame boundary
  for (SceneSystem* s : systems_) s->frameBegin(*this);
  if (gameHeld()) {
    // What the player did meanwhile went to whatever holds the screen, not to the game.
    inputQueue_.clear();
    return;
  }
  time_.unscaledFrameTime = realSeconds;
  // At a time scale of 0.5, a real 0.02 seconds moves the game by 0.01; at 0 the game clock stands
  // still, though frames are still counted.
  time_.frameTime = realSeconds * time_.timeScale;
  time_.gameTime += time_.frameTime;
  ++time_.frameCount;

  // 1. input
  std::vector<std::function<void()>> input;
  // Swapping the queue out means an action that queues more input leaves it for the next frame and
  // does not disturb this loop.
  input.swap(inputQueue_);
  for (auto& action : input) action();
  // 2. first frames
  runFirstFrames();
  // 3. physics steps
  runPhysics();
  // 4. per-frame calls
  forEachStarted(started_.frame, [](Component& c) { c.onFrame(); });
  // 5. tweens, delayed calls, routines
  tweens_.advance(time_.gameTime);
  scheduler_.runDue(time_.gameTime, time_.frameCount,
                    [this](Component& c, const std::string& m) { callMethod(c, m); });
  // 6. after-frame calls
  forEachStarted(started_.afterFrame, [](Component& c) { c.onAfterFrame(); });
  // 7. timed destroys and a requested reload
  endFrame();
}

}  // namespace engine

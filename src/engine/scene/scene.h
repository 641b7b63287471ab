#pragma once
// The running scene: the entity tree built from a scene asset, the frame loop and everything
// that lives as long as the loaded scene (delayed calls, routines, tweens, physics bodies).
//
// One frame, in this order:
//   0. the frame boundary: every system's frameBegin (the device's keys of this frame, the ad
//      service's news); while a system holds the game (a full-screen ad covers it), the game's
//      frame stops here: its time stands still and its input is dropped
//   1. input: queued widget presses/clicks, back key, held keys (callbacks run here)
//   2. first frames, in scene order; components switched on meanwhile get theirs in this same
//      phase, after the call that switched them on has returned
//   3. physics steps (0.02 s of scaled time each, at most 8 a frame): per-step calls, then the
//      world step, then trigger enter/exit callbacks
//   4. per-frame calls
//   5. tweens advance, due delayed calls run, routines whose wait has ended resume
//   6. after-frame calls
//   7. end of frame: due timed destroys, then a requested scene reload
// The tree is never changed under a walk: destroys and reloads wait for the end of the frame,
// and walks over components tolerate additions.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/entity.h"
#include "engine/objects/entity_host.h"
#include "engine/objects/entity_store.h"
#include "engine/objects/object.h"
#include "engine/scene/services.h"
#include "engine/sched/scheduler.h"
#include "engine/sched/time.h"
#include "engine/sched/tween.h"

namespace engine {

class Registry;
struct SceneAsset;
struct Prototype;
class TemplateRef;

// An engine module that takes part in the frame (physics, the device, the ad service). It is
// told when a frame begins, about each physics step after the components' per-step calls, at
// the end of each frame and when the scene is torn down.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // Before anything else of the frame, with the scene's real time already advanced.
  virtual void frameBegin(Scene& /*scene*/) {}
  // True while the game's frames must not run (a full-screen ad has taken the screen).
  virtual bool holdsGame(const Scene& /*scene*/) const { return false; }
  virtual void physicsStep(float /*dt*/) {}
  virtual void frameEnd() {}
  virtual void sceneCleared() {}
};

class World;

// The one host of entities and components (entity_host.h).
class Scene final : private EntityHost {
 public:
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const Registry& registry() const { return registry_; }
  Log& log() const override { return *services_.log; }
  Random& random() const { return *services_.random; }
  Preferences& prefs() const { return *services_.prefs; }
  Device& device() const { return *services_.device; }
  Audio& audio() const { return *services_.audio; }
  AdService& ads() const { return *services_.ads; }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  Tweens& tweens() { return tweens_; }
  ObjectTable& objects() override { return objects_; }

  // Changes whenever what a walk over the live tree for sought components (cameras, see
  // component.h) finds may have changed: an entity joins, leaves or moves in the tree, one
  // with a sought component on it or below it is switched on or off in the hierarchy, an
  // entity gets a component, a sought component is switched, or the scene is torn down.
  // Taken from one clock for every scene, so that no two states of any scenes share a value;
  // 0 is never one.
  std::uint64_t treeVersion() const { return treeVersion_; }
  void treeChanged() override { treeVersion_ = ++treeClock_; }

  // Scene assets by build index; index 0 is the game scene.
  int addAsset(std::shared_ptr<const SceneAsset> asset);
  // Builds scene `index` now (start-up); later changes go through requestReload.
  void load(int index);
  // Tears the scene down and builds it afresh at the end of the current frame.
  void requestReload(int index = 0);
  bool reloadPending() const { return pendingReload_ >= 0; }
  int loadedIndex() const { return loadedIndex_; }
  const SceneAsset* asset() const;
  std::uint64_t loadCount() const { return loadCount_; }

  // Runs one frame of `realSeconds` of real time (only its boundary while the game is held).
  void runFrame(float realSeconds);
  // A system holds the game this frame: its frames do not run.
  bool gameHeld() const;
  // Work for the input phase of the next frame (widget presses queued by the front end).
  void queueInput(std::function<void()> action) { inputQueue_.push_back(std::move(action)); }

  // The tree.
  const std::vector<std::unique_ptr<Entity>>& roots() const { return roots_; }
  Entity* createEntity(std::string name, Entity* parent = nullptr);
  // Copies a template under `parent` (null = root), keeping the template's local pose.
  Entity* instantiate(const TemplateRef& templ, Entity* parent);
  Entity* instantiate(const Prototype& proto, Entity* parent);
  Entity* clone(const Entity& original, Entity* parent);
  // Destroys the entity and its subtree at the end of the first frame at least `seconds` on.
  void destroy(Entity& e, float seconds = 0.0f);
  // Path of names from a root, separated by '/'.
  Entity* findPath(std::string_view path) const;
  // The first component of type T that is active and enabled, in scene order.
  template <class T>
  T* findFirst() const;
  // The live entity built from scene-asset node `node` (null once destroyed). A node inside a
  // switched-off part of the scene that is not built yet is built on the way.
  Entity* sceneNode(int node);
  Component* sceneNodeComponent(int node, int component);

  void addSystem(SceneSystem& system) { systems_.push_back(&system); }
  void removeSystem(SceneSystem& system);
  template <class T>
  T* system() const {
    for (SceneSystem* s : systems_)
      if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
  }

 private:
  // Only a world builds a scene (engine/world.h): it sets every service, standing in for those
  // its description leaves out, and adds the systems.
  friend class World;
  Scene(const Registry& registry, Services services);

  // The scene's side of what entities and components do to it; theirs alone.
  EntityStore& entityStore() override { return entityStore_; }
  bool isRoot(const Entity& e) const override;
  std::unique_ptr<Entity> detach(Entity& e) override;
  void attachRoot(std::unique_ptr<Entity> e) override;
  void componentAdded(Component& c) override;
  // Brings a component's callbacks in line with its switch and its entity's.
  void componentSwitched(Component& c) override;
  void callMethod(Component& c, const std::string& method);
  void delayCall(Component& c, std::string method, float seconds) override;
  void startRoutineByName(Component& c, std::string_view method) override;
  void stopRoutine(ObjectId owner, std::string_view method) override { scheduler_.stop(owner, method); }
  bool isRoutineRunning(ObjectId owner, std::string_view method) const override {
    return scheduler_.isRunning(owner, method);
  }
  // The components and children of an entity switched off when the scene was built.
  void buildUnbuilt(Entity& e) override;
  // An entity goes before its unbuilt parts were needed: their kept ids are given back.
  void releaseUnbuilt(int node) override;

  template <class T>
  static T* findFirstIn(const Entity& e);
  void registerComponent(Component& c);
  // Pieces of a copy that is not in the tree yet: nothing wakes until it is adopted.
  std::unique_ptr<Entity> makeDetached(std::string_view name, std::string_view tag, int layer, bool active,
                                       Vec3 position, Quat rotation, Vec3 scale, ObjectId id);
  Component& addDetached(Entity& e, const ComponentType& type, bool enabled, ObjectId id);
  // Building the loaded scene (scene_build.cpp).
  void buildScene();
  void buildNodes(std::size_t from, std::size_t to, std::vector<std::unique_ptr<Entity>>* tops,
                  std::vector<std::size_t>& withComponents);
  void buildComponents(Entity& e, std::size_t node);
  void setSceneFields(const std::vector<std::size_t>& nodes);
  void buildHolderOf(int node);
  Entity* builtNode(std::size_t node) const;
  void runFirstFrames();
  void runPhysics();
  void endFrame();
  void teardown();
  void destroyNow(Entity& e);
  void quietSubtree(Entity& e);
  void destroySubtree(Entity& e);
  void adopt(std::unique_ptr<Entity> e, Entity* parent);
  template <class Fn>
  static void forEachStarted(const std::vector<Ref<Component>>& list, Fn fn);

  const Registry& registry_;
  Services services_;
  inline static std::uint64_t treeClock_ = 0;
  std::uint64_t treeVersion_ = ++treeClock_;
  // Before everything that may hold entities, so that it goes after them.
  EntityStore entityStore_{sizeof(Entity)};
  Time time_;
  ObjectTable objects_;
  Scheduler scheduler_;
  Tweens tweens_;
  std::vector<SceneSystem*> systems_;
  std::vector<std::shared_ptr<const SceneAsset>> assets_;
  // Per asset, per scene node: one past the node's subtree (nodes are in pre-order), and where
  // its components start in the run of all the scene's components (one more than nodes). The
  // scene's objects in the order they take ids (each entity, then its components) are its
  // object run; `teardownOrder` lists their places in it in the order a teardown frees them
  // (a node's components, each child's subtree, then the node's entity), so a subtree's
  // objects are the run of it from `teardownStart` of its node, ending with its entity.
  struct SceneLayout {
    std::vector<std::size_t> subtreeEnd;
    std::vector<std::size_t> firstComponent;
    std::vector<std::uint32_t> childCount;
    std::vector<std::uint32_t> teardownOrder;
    std::vector<std::size_t> teardownStart;
    // A node's entity's place in the object run; its components follow it.
    std::size_t objectAt(std::size_t node) const { return node + firstComponent[node]; }
  };
  static SceneLayout layoutOf(const SceneAsset& asset);
  const SceneLayout& layout() const { return layouts_[static_cast<std::size_t>(loadedIndex_)]; }
  std::vector<SceneLayout> layouts_;
  std::vector<std::unique_ptr<Entity>> roots_;
  // Components that have had their first frame, in that order, each in the lists of the calls
  // its type has (a component made outside the registry is in all three).
  struct Started {
    std::vector<Ref<Component>> step;
    std::vector<Ref<Component>> frame;
    std::vector<Ref<Component>> afterFrame;
  };
  Started started_;
  std::uint64_t sweptAt_ = 0;  // the object table's removals when the lists were last swept
  std::vector<Ref<Component>> startQueue_;
  std::vector<std::function<void()>> inputQueue_;
  struct TimedDestroy {
    EntityRef target;
    double due;
  };
  std::vector<TimedDestroy> destroys_;
  // The loaded scene's object run (see SceneLayout): every id is taken when the scene is
  // built, in node order, so that a part built later has the id it would have had if built
  // at once.
  std::vector<ObjectId> nodeIds_;
  std::vector<ObjectId> lastNodeIds_;
  ObjectId entityId(std::size_t node) const { return nodeIds_[layout().objectAt(node)]; }
  ObjectId componentId(std::size_t node, std::size_t k) const { return nodeIds_[layout().objectAt(node) + 1 + k]; }
  double physicsAccumulator_ = 0.0;
  int pendingReload_ = -1;
  int loadedIndex_ = -1;
  std::uint64_t loadCount_ = 0;
  bool tearingDown_ = false;
};

template <class T>
T* Scene::findFirstIn(const Entity& e) {
  if (!e.activeInHierarchy()) return nullptr;
  for (const auto& c : e.components())
    if (auto* t = componentAs<T>(c.get()); t && t->enabled()) return t;
  for (const auto& ch : e.children())
    if (T* t = findFirstIn<T>(*ch)) return t;
  return nullptr;
}

template <class T>
T* Scene::findFirst() const {
  for (const auto& r : roots_)
    if (T* t = findFirstIn<T>(*r)) return t;
  return nullptr;
}

}  // namespace engine

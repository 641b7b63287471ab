#include "engine/physics/internal/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "engine/objects/entity.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/internal/box_shapes.h"
#include "engine/physics/internal/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/internal/trigger_contacts.h"
#include "engine/physics/internal/trigger_search.h"

namespace engine {
namespace {

// Collision groups. A solid pair is only worth Bullet's time when one side moves by physics,
// so kinematic bodies, colliders without a body and the road skip each other. Triggers take
// no part in the solid pairs at all and are not in Bullet's world: after each step the
// trigger search (trigger_search.h) finds what overlaps them among every collider.
constexpr int kMovingGroup = 1;   // dynamic bodies
constexpr int kFixedGroup = 2;    // kinematic bodies, colliders without a body, meshes
constexpr int kMovingMask = kMovingGroup | kFixedGroup;
constexpr int kFixedMask = kMovingGroup;

const btVector3 kGravity(0.0f, -9.81f, 0.0f);
// Every solid is this rough (Bullet multiplies the two sides' values): a part that lands on
// the road stops within a hand's breadth instead of sliding on (Bullet's own 0.5 makes 0.25).
constexpr float kFriction = 0.9f;
// A box thinner than this in the world is made this thin, so Bullet keeps a proper shape.
constexpr float kMinHalfExtent = 0.005f;
// The shape of a body without colliders; it pairs with nothing, so its size does not matter.
constexpr float kPointMassRadius = 0.05f;
// A falling body that has stayed under Bullet's sleeping speeds this long sleeps until something
// wakes it. A knocked-over car's parts lie loose for a second before it is rebuilt; with
// Bullet's own two seconds they would never sleep at all.
constexpr float kStillBeforeSleep = 0.2f;

// Bullet sets aside room for 4,096 touching pairs and their tests up front (4 MB); a race has
// a few hundred at most, and more than these take memory as they come.
btDefaultCollisionConstructionInfo poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }

btTransform poseOf(const Entity& e) {
  const Quat q = e.rotation();
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), toBullet(e.position()));
}

int depthOf(const Entity& e) {
  int depth = 0;
  for (const Entity* p = e.parent(); p; p = p->parent()) ++depth;
  return depth;
}

// Where a falling body is and how it moves, kept across a rebuild of its shape.
struct Motion {
  btTransform pose;
  btVector3 linear;
  btVector3 angular;
};

// Bullet's world, refreshing each step only the boxes that can have changed. Left to itself it
// works out every object's box in the world at every step, the road's many still pieces
// included; here a static or kinematic object's box is worked out again only after it was
// placed anew (Bullet counts every change of an object in its revision).
class StepWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject& o = *m_collisionObjects[i];
      if (o.isStaticOrKinematicObject()) {
        if (o.getUserIndex2() == o.getUpdateRevisionInternal()) continue;
        o.setUserIndex2(o.getUpdateRevisionInternal());
      }
      updateSingleAabb(&o);
    }
  }

  // Bullet moves dynamic bodies only; with none in the world a step would only keep its
  // broadphase up to date, and the next real step brings every box up to date anyway.
  bool movesAnything() const {
    const auto& bodies = getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i)
      if (!bodies[i]->isStaticOrKinematicObject()) return true;
    return false;
  }
};

}  // namespace

struct PhysicsWorld::Impl {
  // One collider as Bullet sees it.
  struct Piece {
    Collider* collider = nullptr;
    std::unique_ptr<btTriangleMesh> triangles;  // a mesh's triangles; its shape points into them
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // null while the shape is part of its entity's body
    btTransform offset = btTransform::getIdentity();  // from the entity's pose to the shape's

    TriggerSearch::Memory seen;  // what the trigger search keeps of the object
  };

  // Everything of one entity that is in the world: its live physics components, and what
  // was built from them.
  struct Node {
    Entity* entity = nullptr;
    RigidBody* body = nullptr;
    std::vector<Collider*> colliders;

    Vec3 builtScale{1.0f};
    std::uint64_t followedAt = 0;  // the transform clock when the pieces last took the pose
    std::vector<Piece> pieces;
    std::unique_ptr<btCompoundShape> compound;  // the solid boxes of the body
    std::unique_ptr<btRigidBody> rigid;
    TriggerSearch::Memory seen;  // what the trigger search keeps of the body

    bool awake = false;  // its kinematic objects may wake what they touch this step

    bool dynamic() const { return rigid && !rigid->isStaticOrKinematicObject(); }
  };

  Impl() {
    // Bullet keeps this wait in one variable of its own for every world; each of ours wants
    // the same.
    gDeactivationTime = kStillBeforeSleep;
    world.setGravity(kGravity);
    // Face-to-face contacts between boxes and the road's triangles, found all at once: with
    // one contact point a step, a falling part lands on a corner, tips and slides.
    world.getDispatchInfo().m_enableSatConvex = true;
  }
  ~Impl() { clear(); }

  Node* find(const Entity& e) {
    auto it = std::find_if(nodes.begin(), nodes.end(), [&](const auto& n) { return n->entity == &e; });
    return it == nodes.end() ? nullptr : it->get();
  }

  Node& nodeFor(Entity& e) {
    if (Node* n = find(e)) return *n;
    nodes.push_back(std::make_unique<Node>());
    nodes.back()->entity = &e;
    return *nodes.back();
  }

  // A node left with no components goes; true when it went.
  bool dropIfEmpty(Node& n) {
    if (n.body || !n.colliders.empty()) return false;
    unbuild(n);
    std::erase_if(nodes, [&](const auto& p) { return p.get() == &n; });
    return true;
  }

  // Builds the node afresh from its components, keeping a falling body falling.
  void rebuild(Node& n) {
    std::optional<Motion> motion;
    if (n.dynamic()) motion = Motion{n.rigid->getWorldTransform(), n.rigid->getLinearVelocity(), n.rigid->getAngularVelocity()};
    unbuild(n);
    build(n, motion);
  }

  // `wakeNeighbours` false when everything goes at once.
  void unbuild(Node& n, bool wakeNeighbours = true) {
    if (n.rigid && n.rigid->getBroadphaseHandle()) {
      if (wakeNeighbours) wakeWhatTouches(*n.rigid);
      world.removeRigidBody(n.rigid.get());
    }
    n.rigid.reset();
    n.compound.reset();
    for (Piece& p : n.pieces)
      if (p.object && p.object->getBroadphaseHandle()) {
        if (wakeNeighbours) wakeWhatTouches(*p.object);
        world.removeCollisionObject(p.object.get());
      }
    n.pieces.clear();
  }

  // A body asleep on something that goes (a part of a car being rebuilt, a box switched off)
  // would stay in the air: Bullet forgets the pair without waking it.
  void wakeWhatTouches(const btCollisionObject& going) {
    btDispatcher& d = *world.getDispatcher();
    for (int i = 0; i < d.getNumManifolds(); ++i) {
      const btPersistentManifold& m = *d.getManifoldByIndexInternal(i);
      if (m.getBody0() == &going) wake(*m.getBody1());
      if (m.getBody1() == &going) wake(*m.getBody0());
    }
  }

  // Bullet wakes a body touched by a moving kinematic object only while their boxes still
  // overlap after the move; a body left behind by a jump (a car set back at a checkpoint
  // with a part on it) would sleep on in the air. So the bodies a kinematic object touched
  // before it moved wake before the step.
  void wakeWhatMovedObjectsTouched() {
    btDispatcher& d = *world.getDispatcher();
    for (int i = 0; i < d.getNumManifolds(); ++i) {
      const btPersistentManifold& m = *d.getManifoldByIndexInternal(i);
      if (movedKinematic(*m.getBody0())) wake(*m.getBody1());
      if (movedKinematic(*m.getBody1())) wake(*m.getBody0());
    }
  }

  static bool movedKinematic(const btCollisionObject& o) {
    return o.isKinematicObject() && o.getActivationState() == ACTIVE_TAG;
  }

  // Bullet's pairs hold their objects as const; waking one changes only its sleep.
  static void wake(const btCollisionObject& o) {
    if (!o.isStaticOrKinematicObject() && !o.isActive()) const_cast<btCollisionObject&>(o).activate();
  }

  void build(Node& n, const std::optional<Motion>& motion) {
    n.builtScale = n.entity->lossyScale();
    const btTransform pose = poseOf(*n.entity);
    for (Collider* c : n.colliders) {
      Piece p;
      p.collider = c;
      if (!makeShape(p, n.builtScale)) continue;
      p.shape->setUserPointer(c);
      if (n.body && !c->isTrigger && !p.triangles) {
        if (!n.compound) n.compound = std::make_unique<btCompoundShape>();
        n.compound->addChildShape(p.offset, p.shape.get());
      } else {
        addApart(p, pose);
      }
      n.pieces.push_back(std::move(p));
    }
    if (n.body) addBody(n, pose, motion);
    setAwake(n, true);  // what it was built into may rest on it or under it
  }

  // Kinematic objects that stand still sleep, so that the bodies resting on them can sleep
  // too (an awake kinematic object wakes everything it touches at every step); moving, they
  // wake what they touch. Dynamic bodies keep Bullet's own sleeping.
  void setAwake(Node& n, bool awake) {
    n.awake = awake;
    const auto place = [awake](btCollisionObject& o) {
      if (!o.isKinematicObject()) return;
      if (awake) {
        o.activate(true);
      } else {
        o.forceActivationState(ISLAND_SLEEPING);
      }
    };
    if (n.rigid) place(*n.rigid);
    for (Piece& p : n.pieces)
      if (p.object) place(*p.object);
  }

  // False when the collider has nothing to collide with (an empty or broken mesh).
  bool makeShape(Piece& p, Vec3 scale) {
    if (const auto* box = dynamic_cast<const BoxCollider*>(p.collider)) {
      const Vec3 half = glm::max(glm::abs(box->size * scale) * 0.5f, Vec3(kMinHalfExtent));
      p.offset.setOrigin(toBullet(box->center * scale));
      p.shape = boxShapes.make(toBullet(half), anyMesh);
      return true;
    }
    const auto* mesh = dynamic_cast<const MeshCollider*>(p.collider);
    if (!mesh || mesh->triangles.empty() || !mesh->problem().empty()) return false;
    if (!anyMesh) giveBoxesFaces();
    auto triangles = std::make_unique<btTriangleMesh>();
    const auto corner = [&](std::size_t i) {
      return toBullet(mesh->vertices[static_cast<std::size_t>(mesh->triangles[i])] * scale);
    };
    for (std::size_t i = 0; i < mesh->triangles.size(); i += 3) triangles->addTriangle(corner(i), corner(i + 1), corner(i + 2));
    p.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    p.triangles = std::move(triangles);
    return true;
  }

  // A box needs its contact faces only against a mesh's triangles (Bullet tests two boxes
  // by a box test of its own): the boxes get them once the first mesh comes.
  void giveBoxesFaces() {
    anyMesh = true;
    for (const auto& n : nodes)
      for (Piece& p : n->pieces)
        if (!p.triangles) boxShapes.addFaces(static_cast<btBoxShape&>(*p.shape));
  }

  // A collider with an object of its own: a trigger, a mesh, or a box with no body to join.
  void addApart(Piece& p, const btTransform& pose) {
    const bool isStatic = p.triangles != nullptr;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(p.shape.get());
    object->setFriction(kFriction);
    object->setWorldTransform(pose * p.offset);
    // Boxes are kinematic so that when their entity moves them into a resting body, it wakes.
    int flags = isStatic ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (p.collider->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);  // replacing the static flag a new object starts with
    if (!p.collider->isTrigger) world.addCollisionObject(object.get(), kFixedGroup, kFixedMask);
    object->forceActivationState(ISLAND_SLEEPING);  // a box wakes while its entity moves
    markBuild(*object);
    p.object = std::move(object);
  }

  void addBody(Node& n, const btTransform& pose, const std::optional<Motion>& motion) {
    const RigidBody& b = *n.body;
    const bool dynamic = !b.isKinematic;
    btCollisionShape* shape = n.compound ? static_cast<btCollisionShape*>(n.compound.get()) : &pointMass;
    const btScalar mass = dynamic ? (b.mass > 0.0f ? b.mass : 1.0f) : 0.0f;
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (dynamic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_friction = kFriction;
    info.m_startWorldTransform = dynamic && motion ? motion->pose : pose;
    n.rigid = std::make_unique<btRigidBody>(info);
    btRigidBody& r = *n.rigid;
    markBuild(r);
    r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);  // gravity is ours to switch per body
    const int touches = n.compound ? -1 : 0;               // a point mass pairs with nothing
    if (dynamic) {
      if (motion) {
        r.setLinearVelocity(motion->linear);
        r.setAngularVelocity(motion->angular);
      }
      world.addRigidBody(&r, kMovingGroup, kMovingMask & touches);
      r.setGravity(b.useGravity ? kGravity : btVector3(0.0f, 0.0f, 0.0f));
      r.activate(true);
    } else {
      r.setCollisionFlags((r.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                          btCollisionObject::CF_KINEMATIC_OBJECT);
      // A kinematic point mass neither moves by physics nor touches anything: Bullet need
      // not know it.
      if (n.compound) world.addRigidBody(&r, kFixedGroup, kFixedMask);
      r.forceActivationState(ISLAND_SLEEPING);  // it wakes while its entity moves
    }
  }

  // Kinematic bodies and colliders without a body take their entity's pose. They are placed,
  // not swept: a teleported car gives nothing it touches a push. An entity that has not
  // moved since the last step is where it was: the road's many boxes are passed over, and
  // what was awake goes back to sleep.
  void follow() {
    for (const auto& np : nodes) {
      Node& n = *np;
      if (!n.entity->movedSince(n.followedAt)) {
        if (n.awake) setAwake(n, false);
        continue;
      }
      n.followedAt = Entity::transformClock();
      if (n.entity->lossyScale() != n.builtScale) rebuild(n);
      const btTransform pose = poseOf(*n.entity);
      if (n.rigid && n.rigid->isKinematicObject()) {
        n.rigid->setWorldTransform(pose);
        n.rigid->setInterpolationWorldTransform(pose);
      }
      for (Piece& p : n.pieces)
        if (p.object && !p.object->isStaticObject()) p.object->setWorldTransform(pose * p.offset);
      setAwake(n, true);
    }
  }

  // Parents first: a child's world pose is set against its parent's new pose. Bodies at one
  // depth go in the order they joined.
  void writeBack() {
    moving.clear();
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i]->dynamic()) moving.emplace_back(depthOf(*nodes[i]->entity), i);
    std::sort(moving.begin(), moving.end());
    for (const auto& [depth, i] : moving) {
      const Node* n = nodes[i].get();
      const btTransform& t = n->rigid->getWorldTransform();
      const btVector3& o = t.getOrigin();
      const btQuaternion q = t.getRotation();
      n->entity->setPosition(Vec3(o.x(), o.y(), o.z()));
      n->entity->setRotation(Quat(q.w(), q.x(), q.y(), q.z()));
    }
  }

  // Every object is numbered as it is made, so that a finding about an object that was
  // freed is never taken for one about a new object at the same address.
  void markBuild(btCollisionObject& o) {
    builds = builds == std::numeric_limits<int>::max() ? 1 : builds + 1;
    o.setUserIndex(builds);
  }

  void findOverlaps() {
    for (const auto& n : nodes) {
      if (n->compound) search.add(*n->rigid, *n->entity, nullptr, n->seen);  // a point mass overlaps nothing
      for (Piece& p : n->pieces)
        if (p.object) search.add(*p.object, *n->entity, p.collider->isTrigger ? p.collider : nullptr, p.seen);
    }
    search.search(contacts);
  }

  void clear() {
    for (const auto& n : nodes) unbuild(*n, false);
    nodes.clear();
    contacts.clear();
    anyMesh = false;
  }

  btDefaultCollisionConfiguration config{poolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  StepWorld world{&dispatcher, &broadphase, &solver, &config};
  btSphereShape pointMass{kPointMassRadius};
  BoxShapes boxShapes;
  bool anyMesh = false;  // whether a mesh joined since the world was last cleared
  TriggerSearch search{world};
  int builds = 0;
  std::vector<std::unique_ptr<Node>> nodes;  // in the order entities joined
  std::vector<std::pair<int, std::size_t>> moving;  // (depth, place in nodes) of this step's falling bodies
  TriggerContacts contacts;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::physicsStep(float dt) {
  impl_->follow();
  impl_->wakeWhatMovedObjectsTouched();
  if (impl_->world.movesAnything()) impl_->world.stepSimulation(dt, 0);  // no substeps: exactly one step of dt
  impl_->writeBack();
  impl_->findOverlaps();
  impl_->contacts.deliver();
}

void PhysicsWorld::sceneCleared() { impl_->clear(); }

void PhysicsWorld::join(Collider& c) {
  Impl::Node& n = impl_->nodeFor(c.entity());
  if (std::find(n.colliders.begin(), n.colliders.end(), &c) != n.colliders.end()) return;
  n.colliders.push_back(&c);
  impl_->rebuild(n);
}

void PhysicsWorld::leave(Collider& c) {
  Impl::Node* n = impl_->find(c.entity());
  if (!n || std::erase(n->colliders, &c) == 0) return;
  impl_->contacts.forget(c);
  if (!impl_->dropIfEmpty(*n)) impl_->rebuild(*n);
}

void PhysicsWorld::rebuild(Collider& c) {
  Impl::Node* n = impl_->find(c.entity());
  if (n && std::find(n->colliders.begin(), n->colliders.end(), &c) != n->colliders.end()) impl_->rebuild(*n);
}

void PhysicsWorld::join(RigidBody& b) {
  Impl::Node& n = impl_->nodeFor(b.entity());
  if (n.body == &b) return;
  if (n.body) {
    b.log().warning("\"" + b.entity().path() + "\" has a second RigidBody; only the first one moves it");
    return;
  }
  n.body = &b;
  impl_->rebuild(n);
}

void PhysicsWorld::leave(RigidBody& b) {
  Impl::Node* n = impl_->find(b.entity());
  if (!n || n->body != &b) return;
  n->body = nullptr;
  if (!impl_->dropIfEmpty(*n)) impl_->rebuild(*n);
}

void PhysicsWorld::rebuild(RigidBody& b) {
  Impl::Node* n = impl_->find(b.entity());
  if (n && n->body == &b) impl_->rebuild(*n);
}

void PhysicsWorld::setVelocity(RigidBody& b, Vec3 linear, Vec3 angular) {
  Impl::Node* n = impl_->find(b.entity());
  if (!n || n->body != &b || !n->dynamic()) return;
  n->rigid->setLinearVelocity(toBullet(linear));
  n->rigid->setAngularVelocity(toBullet(angular));
  n->rigid->activate(true);
}

}  // namespace engine

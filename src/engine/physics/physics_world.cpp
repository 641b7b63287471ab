#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_overlap.h"
#include "engine/physics/box_shapes.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_contacts.h"

namespace engine {
namespace {

// Collision groups. A solid pair is only worth Bullet's time when one side moves by physics,
// so kinematic bodies, colliders without a body and the road skip each other. Triggers take
// no part in the solid pairs at all: after each step every trigger asks the world what
// overlaps it, and that query looks at every collider, whatever its kind.
constexpr int kMovingGroup = 1;   // dynamic bodies
constexpr int kFixedGroup = 2;    // kinematic bodies, colliders without a body, meshes
constexpr int kTriggerGroup = 4;
constexpr int kMovingMask = kMovingGroup | kFixedGroup;
constexpr int kFixedMask = kMovingGroup;

const btVector3 kGravity(0.0f, -9.81f, 0.0f);
// A box thinner than this in the world is made this thin, so Bullet keeps a proper shape.
constexpr float kMinHalfExtent = 0.005f;
// The shape of a body without colliders; it pairs with nothing, so its size does not matter.
constexpr float kPointMassRadius = 0.05f;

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

// The collider a contact belongs to. Each collider's shape carries its collider; contacts
// with a part of a body's compound shape or with one triangle of a mesh come wrapped in that
// part, so the owner is found by walking up to the first shape that has one.
Collider* colliderOf(const btCollisionObjectWrapper* w) {
  for (; w; w = w->m_parent)
    if (void* owner = w->getCollisionShape()->getUserPointer()) return static_cast<Collider*>(owner);
  return nullptr;
}

// The objects whose boxes in the broadphase touch a trigger's box.
class Candidates final : public btBroadphaseAabbCallback {
 public:
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  std::vector<btCollisionObject*> found;
};

// Gathers the colliders of one object that overlap one trigger.
class OverlapQuery final : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapQuery(const btCollisionObject& trigger, const Entity& owner) : trigger_(trigger), owner_(owner) {}

  bool needsCollision(btBroadphaseProxy*) const override { return true; }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() >= 0.0f) return 0.0f;  // near, but not overlapping
    Collider* other = colliderOf(a->getCollisionObject() == &trigger_ ? b : a);
    if (other && &other->entity() != &owner_ && std::find(found.begin(), found.end(), other) == found.end())
      found.push_back(other);
    return 0.0f;
  }

  std::vector<Collider*> found;

 private:
  const btCollisionObject& trigger_;
  const Entity& owner_;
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

    // A trigger's findings at the last step, one entry per object its box touched. Shapes
    // only change by a rebuild, which makes new objects, so a pair where neither object has
    // moved since overlaps exactly as it did: a coin lying on the road is tested once.
    struct Finding {
      const btCollisionObject* other = nullptr;
      int otherBuild = 0;
      btTransform otherPose;
      std::vector<Collider*> colliders;
    };
    bool searched = false;
    btTransform foundAt;  // the trigger's pose at the last step, once searched
    std::vector<Finding> findings;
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

    bool dynamic() const { return rigid && !rigid->isStaticOrKinematicObject(); }
  };

  Impl() {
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

  void unbuild(Node& n) {
    if (n.rigid) world.removeRigidBody(n.rigid.get());
    n.rigid.reset();
    n.compound.reset();
    for (Piece& p : n.pieces)
      if (p.object) world.removeCollisionObject(p.object.get());
    n.pieces.clear();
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
  }

  // False when the collider has nothing to collide with (an empty or broken mesh).
  bool makeShape(Piece& p, Vec3 scale) {
    if (const auto* box = dynamic_cast<const BoxCollider*>(p.collider)) {
      const Vec3 half = glm::max(glm::abs(box->size * scale) * 0.5f, Vec3(kMinHalfExtent));
      p.offset.setOrigin(toBullet(box->center * scale));
      p.shape = boxShapes.make(toBullet(half));
      return true;
    }
    const auto* mesh = dynamic_cast<const MeshCollider*>(p.collider);
    if (!mesh || mesh->triangles.empty() || !mesh->problem().empty()) return false;
    auto triangles = std::make_unique<btTriangleMesh>();
    const auto corner = [&](std::size_t i) {
      return toBullet(mesh->vertices[static_cast<std::size_t>(mesh->triangles[i])] * scale);
    };
    for (std::size_t i = 0; i < mesh->triangles.size(); i += 3) triangles->addTriangle(corner(i), corner(i + 1), corner(i + 2));
    p.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    p.triangles = std::move(triangles);
    return true;
  }

  // A collider with an object of its own: a trigger, a mesh, or a box with no body to join.
  void addApart(Piece& p, const btTransform& pose) {
    const bool isStatic = p.triangles != nullptr;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(p.shape.get());
    object->setWorldTransform(pose * p.offset);
    // Boxes are kinematic so that when their entity moves them into a resting body, it wakes.
    int flags = isStatic ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (p.collider->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);  // replacing the static flag a new object starts with
    if (p.collider->isTrigger) world.addCollisionObject(object.get(), kTriggerGroup, 0);
    else world.addCollisionObject(object.get(), kFixedGroup, kFixedMask);
    object->forceActivationState(isStatic ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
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
      world.addRigidBody(&r, kFixedGroup, kFixedMask & touches);
      r.forceActivationState(DISABLE_DEACTIVATION);
    }
  }

  // Kinematic bodies and colliders without a body take their entity's pose. They are placed,
  // not swept: a teleported car gives nothing it touches a push. An entity that has not
  // moved since the last step is where it was: the road's many boxes are passed over.
  void follow() {
    for (const auto& np : nodes) {
      Node& n = *np;
      if (!n.entity->movedSince(n.followedAt)) continue;
      n.followedAt = Entity::transformClock();
      if (n.entity->lossyScale() != n.builtScale) rebuild(n);
      const btTransform pose = poseOf(*n.entity);
      if (n.rigid && n.rigid->isKinematicObject()) {
        n.rigid->setWorldTransform(pose);
        n.rigid->setInterpolationWorldTransform(pose);
      }
      for (Piece& p : n.pieces)
        if (p.object && !p.object->isStaticObject()) p.object->setWorldTransform(pose * p.offset);
    }
  }

  // Parents first: a child's world pose is set against its parent's new pose.
  void writeBack() {
    std::vector<std::pair<int, Node*>> moving;
    for (const auto& n : nodes)
      if (n->dynamic()) moving.emplace_back(depthOf(*n->entity), n.get());
    std::stable_sort(moving.begin(), moving.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, n] : moving) {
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
    world.updateAabbs();  // the step moved the dynamic bodies after their last update
    // Whether two shapes overlap needs no contact faces: the face-clipping search that lets a
    // falling part land flat costs many times more, above all for a coin lying on the road.
    auto& dispatch = world.getDispatchInfo();
    const bool faceClipping = dispatch.m_enableSatConvex;
    dispatch.m_enableSatConvex = false;
    for (const auto& n : nodes)
      for (Piece& p : n->pieces)
        if (p.object && p.collider->isTrigger) findOverlaps(*n, p);
    dispatch.m_enableSatConvex = faceClipping;
  }

  // What overlaps one trigger: each object in its box is tested, unless neither it nor the
  // trigger has moved since the last step, when the last step's answer still holds.
  void findOverlaps(const Node& n, Piece& p) {
    btCollisionObject& trigger = *p.object;
    const btTransform& pose = trigger.getWorldTransform();
    btVector3 low, high;
    p.shape->getAabb(pose, low, high);
    candidates.found.clear();
    broadphase.aabbTest(low, high, candidates);
    const bool triggerStill = p.searched && pose == p.foundAt;
    std::vector<Piece::Finding> findings;
    findings.reserve(candidates.found.size());
    for (btCollisionObject* other : candidates.found) {
      if (other == &trigger) continue;
      const Piece::Finding* last = triggerStill ? lastFinding(p, *other) : nullptr;
      if (last) {
        findings.push_back(*last);
      } else {
        findings.push_back({other, other->getUserIndex(), other->getWorldTransform(), {}});
        if (!quickFinding(trigger, *other, *n.entity, findings.back().colliders)) {
          OverlapQuery query(trigger, *n.entity);
          world.contactPairTest(&trigger, other, query);
          findings.back().colliders = std::move(query.found);
        }
      }
      for (Collider* c : findings.back().colliders) contacts.overlap(*p.collider, *c);
    }
    p.findings = std::move(findings);
    p.foundAt = pose;
    p.searched = true;
  }

  // Which colliders of `other` overlap the trigger, when boxes alone can tell: false (and
  // nothing written) when a pair is too near touching, or a shape is not a box.
  bool quickFinding(const btCollisionObject& trigger, const btCollisionObject& other, const Entity& owner,
                    std::vector<Collider*>& found) const {
    if (trigger.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const auto& triggerBox = *static_cast<const btBoxShape*>(trigger.getCollisionShape());
    const btCollisionShape* shape = other.getCollisionShape();
    if (shape == &pointMass) return true;  // a body without colliders: nothing to report
    const auto overlapping = [&](const btCollisionShape& s, const btTransform& pose, bool& sure) {
      const BoxOverlap o = classifyBoxes(triggerBox, trigger.getWorldTransform(), static_cast<const btBoxShape&>(s), pose);
      sure = o != BoxOverlap::Unsure;
      return o == BoxOverlap::Overlapping;
    };
    const auto add = [&](const btCollisionShape& s) {
      auto* c = static_cast<Collider*>(s.getUserPointer());
      if (c && &c->entity() != &owner) found.push_back(c);
    };
    bool sure = false;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      if (overlapping(*shape, other.getWorldTransform(), sure)) add(*shape);
      if (!sure) found.clear();
      return sure;
    }
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
    const auto& compound = *static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      const btCollisionShape& child = *compound.getChildShape(i);
      if (child.getShapeType() != BOX_SHAPE_PROXYTYPE) sure = false;
      else if (overlapping(child, other.getWorldTransform() * compound.getChildTransform(i), sure)) add(child);
      if (!sure) {
        found.clear();
        return false;
      }
    }
    return true;
  }

  static const Piece::Finding* lastFinding(const Piece& p, const btCollisionObject& other) {
    for (const Piece::Finding& f : p.findings)
      if (f.other == &other && f.otherBuild == other.getUserIndex() && f.otherPose == other.getWorldTransform()) return &f;
    return nullptr;
  }

  void clear() {
    for (const auto& n : nodes) unbuild(*n);
    nodes.clear();
    contacts.clear();
  }

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btSphereShape pointMass{kPointMassRadius};
  BoxShapes boxShapes;
  Candidates candidates;
  int builds = 0;
  std::vector<std::unique_ptr<Node>> nodes;  // in the order entities joined
  TriggerContacts contacts;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::physicsStep(float dt) {
  impl_->follow();
  impl_->world.stepSimulation(dt, 0);  // no substeps: exactly one step of dt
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

}  // namespace engine

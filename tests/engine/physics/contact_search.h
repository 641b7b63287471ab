#pragma once
// Bullet's own contact search on two shapes where they stand, the answer the physics world's
// quicker tests must always agree with: a shape pair overlaps when the search finds a contact
// point at a negative distance. Face clipping is off, as in the world's trigger queries.
#include <btBulletCollisionCommon.h>

namespace physics_testing {

class ContactSearch {
 public:
  ContactSearch() { world_.getDispatchInfo().m_enableSatConvex = false; }

  bool overlapping(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB) {
    struct Hit final : btCollisionWorld::ContactResultCallback {
      bool found = false;
      btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                               const btCollisionObjectWrapper*, int, int) override {
        if (p.getDistance() < 0.0f) found = true;
        return 0.0f;
      }
    } hit;
    btCollisionObject objectA, objectB;
    objectA.setCollisionShape(const_cast<btCollisionShape*>(&a));
    objectB.setCollisionShape(const_cast<btCollisionShape*>(&b));
    objectA.setWorldTransform(poseA);
    objectB.setWorldTransform(poseB);
    world_.contactPairTest(&objectA, &objectB, hit);
    return hit.found;
  }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_{&dispatcher_, &broadphase_, &config_};
};

}  // namespace physics_testing

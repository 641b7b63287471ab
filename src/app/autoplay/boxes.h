#pragma once
// Boxes in the world as the bot sees them: a collider's box where it stands now, and the test
// whether two boxes touch.
#include "engine/core/math.h"

namespace engine {
class BoxCollider;
}

namespace app {

// An oriented box: its middle, three unit axes and the half size along each.
struct OrientedBox {
  engine::Vec3 middle{0.0f};
  engine::Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  float half[3] = {0.5f, 0.5f, 0.5f};

  // Distance from the middle to the farthest corner.
  float radius() const;
};

// The collider's box in the world now, through its entity's transform (scale included).
OrientedBox worldBox(const engine::BoxCollider& collider);

// Whether the two boxes overlap (separating axis test: touching counts as overlapping).
bool overlap(const OrientedBox& a, const OrientedBox& b);

}  // namespace app

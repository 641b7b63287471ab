/*
 * Scales the orbit by frame time: a 0.02 s frame turns it 1.5 degrees.
 */
#include "presentation/camera_movement.h"

#include "engine/objects/entity.h"
#include "engine/scene/scene.h"

namespace game {

void CameraMovement::onFrame() {
  entity().rotateAround(engine::Vec3(0.0f), engine::Vec3(0, 1, 0), kDegreesPerSecond * scene().time().frameTime);
}

}  // namespace game

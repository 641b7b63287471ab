#pragma once
// Components with no behaviour that the level data places: they mark or name things for the
// designers. PlayerCamerapositions holds a racer's four camera anchors, the places from which
// a view of it is taken; nothing in the code reads them.
#include "engine/objects/component.h"
#include "engine/objects/entity.h"
#include "engine/data/registry.h"

namespace game {

class CameraFollowPlayer final : public engine::Component {};

class PEDestoryTimed final : public engine::Component {};

class PlayerCamerapositions final : public engine::Component {
 public:
  engine::EntityRef BackCamera;
  engine::EntityRef FrontCamera;
  engine::EntityRef RightSideCamera;
  engine::EntityRef FarCamera;

  static void describe(engine::TypeBuilder<PlayerCamerapositions>& t) {
    t.field("BackCamera", &PlayerCamerapositions::BackCamera)
        .field("FrontCamera", &PlayerCamerapositions::FrontCamera)
        .field("RightSideCamera", &PlayerCamerapositions::RightSideCamera)
        .field("FarCamera", &PlayerCamerapositions::FarCamera);
  }
};

}  // namespace game

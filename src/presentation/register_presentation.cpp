/*
 * Ties each presentation component class to the name string the registry knows it by. One function
 * does all of it and keeps no state, so a new component needs its header included and an add call
 * here.
 */
#include "presentation/register_presentation.h"

#include "presentation/camera_movement.h"
#include "presentation/change_parent_to_confetti.h"
#include "presentation/change_transparency.h"
#include "presentation/custom_camera_follower.h"
#include "presentation/keep_car_in_sight.h"
#include "presentation/keep_changing_images.h"
#include "presentation/look_at_script.h"
#include "presentation/markers.h"
#include "presentation/water_color_helper_script.h"

namespace game {

void registerPresentation(engine::Registry& registry) {
  // The string is independent of the class name: renaming a class leaves its entry unchanged, odd
  // spellings such as PEDestoryTimed included.
  registry.add<CustomCameraFollower>("CustomCameraFollower");
  registry.add<CameraMovement>("CameraMovement");
  registry.add<CameraFollowPlayer>("CameraFollowPlayer");
  registry.add<LookAtScript>("LookAtScript");
  registry.add<PlayerCamerapositions>("PlayerCamerapositions");
  registry.add<ChangeTransparency>("ChangeTransparency");
  registry.add<KeepChangingImages>("KeepChangingImages");
  registry.add<WaterColorHelperScript>("WaterColorHelperScript");
  registry.add<ChangeParentToConfetti>("ChangeParentToConfetti");
  registry.add<PEDestoryTimed>("PEDestoryTimed");
  registry.add<KeepCarInSight>("KeepCarInSight");
}

}  // namespace game

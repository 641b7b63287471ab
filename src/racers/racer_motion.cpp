/*
 * Tests the racer's flags in a fixed order, so being knocked over outranks careful walking and
 * climbing.
 */
#include "racers/racer_motion.h"

#include "racers/helper_script.h"

namespace game {

float targetSpeed(const RacerMotion& m) {
  if (m.knockedOver || m.finished || !m.driving) return 0.0f;
  if (m.careWalk) return m.careSpeed;
  if (m.climbing) return HelperScript::PlayerStairSpeed;
  return m.cruiseSpeed;
}

}  // namespace game

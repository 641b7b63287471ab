#pragma once
// How fast a racer moves along its lane, from what it knows of itself: the one answer every
// racer asks for whenever one of these changes, so that no other code writes a racer's speed.
namespace game {

struct RacerMotion {
  bool driving = false;      // the player's control is held, or an opponent was told to drive
  float cruiseSpeed = 0.0f;  // its speed on open road
  bool climbing = false;
  bool careWalk = false;
  float careSpeed = 0.0f;    // its speed while careful walking
  bool knockedOver = false;
  bool finished = false;
};

// Path units a second: nothing while knocked over, finished or not driving; the careful speed
// in a careful stretch (also on a climb); the stair speed on a climb; else the cruising speed.
float targetSpeed(const RacerMotion& m);

}  // namespace game

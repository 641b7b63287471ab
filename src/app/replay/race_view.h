#pragma once
// The race as the replay sees it: the one place that reads the race session and the racers
// for the digest and for naming a recorded race. Everything else in the replay works from
// this view.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Scene;
}

namespace app::replay {

struct RacerView {
  std::string name;
  float distance = 0.0f;  // along its path
  engine::Vec3 position{0.0f};
  bool canMove = false;
  bool finished = false;
  bool climbing = false;
  bool careWalk = false;
};

struct RaceView {
  std::vector<RacerView> racers;  // in scene order
  int playerCrashes = 0;
  int coinsGathered = 0;  // this race's coins
  int coinBalance = 0;    // the saved balance
  int phase = 0;          // a game::RacePhase
  int gameMode = -1;
  int level = 0;          // the normal level's number, or the bonus level's when `bonus`
  bool bonus = false;
  std::vector<std::string> finishingOrder;
  bool startMenu = false;
  float timeScale = 1.0f;
  int rewardType = 0;
  bool rewardPending = false;
  int playerCar = 0;  // the selected car's id
  int opponentSkins[2] = {0, 0};
};

RaceView viewRace(const engine::Scene& scene);

}  // namespace app::replay

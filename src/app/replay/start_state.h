#pragma once
// Where the game stands when a race's scene loads, taken while recording and put back before
// the same race is played back: the game state that outlives scene loads, the random draws,
// the clock and the ads. The saved progress is race_prefs.h's part.
#include <string>

#include "app/replay/replay.h"

namespace engine {
class Random;
class Scene;
class SimulatedAdService;
}  // namespace engine

namespace app::replay {

StartState captureStart(const engine::Scene& scene, const engine::Random& random, const engine::SimulatedAdService& ads);

// False, with what does not fit in `error`, when the state cannot be put back as recorded.
bool restoreStart(const StartState& start, engine::Scene& scene, engine::Random& random, engine::SimulatedAdService& ads,
                  std::string& error);

}  // namespace app::replay

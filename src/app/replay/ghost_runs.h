#pragma once
// Ghost runs in solo races: each finished run of a level is kept as that level's ghost when it
// beats the one kept (fewer knock-overs, then faster), and the next solo race of the level
// shows the kept one as a see-through car beside the player, from the countdown on, unless
// the player switched ghost runs off in the settings. The ghost plays no part in the race: it
// draws no random number, touches nothing and reads its progress apart from the race's (a
// recording of the race notes none of it).
#include <cstdint>
#include <memory>
#include <optional>

#include "app/replay/ghost_car.h"
#include "app/replay/ghost_run.h"
#include "engine/objects/object.h"
#include "engine/scene/scene.h"

namespace engine {
class Preferences;
}

namespace game {
class PlayerScript;
}

namespace app::replay {

class GhostRuns final : public engine::SceneSystem {
 public:
  // `progress` keeps the runs and the setting: the player's saved progress.
  GhostRuns(engine::Scene& scene, engine::Preferences& progress);

  void frameEnd() override;
  void sceneCleared() override;

  // The ghost car on show in this race; null when there is none.
  engine::Entity* ghostCar() const { return car_ ? car_->root() : nullptr; }

 private:
  enum class Stage { BeforeRace, Racing, Done };

  game::PlayerScript* findPlayer() const;
  // The level's kept run, read when its race comes; a damaged one is dropped with a warning.
  void readKeptRun();
  void showKeptRun(const game::PlayerScript& player);
  void finishRun();

  engine::Scene& scene_;
  engine::Preferences& progress_;
  // This scene's race.
  Stage stage_ = Stage::BeforeRace;
  engine::Ref<game::PlayerScript> player_;
  bool readKept_ = false;
  std::optional<GhostRun> kept_;
  std::unique_ptr<GhostCar> car_;
  GhostTrack track_;
  std::uint32_t frame_ = 0;
  int carId_ = 0;
};

}  // namespace app::replay

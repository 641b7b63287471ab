#pragma once
// A complete running world: a scene with every platform service and the engine's frame
// systems, built from a small description. Each service the description leaves out is its
// headless stand-in (engine/stand_in_services.h), so no scene meets a null service. The
// systems run in frame order (engine/engine_modules.h); on the way out the scene goes first,
// since its components still talk to the systems and services, then the systems, then the
// stand-ins. The program, the tests and the benchmarks all build their worlds with it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/services.h"
#include "engine/data/registry.h"
#include "engine/data/scene_asset.h"
#include "engine/data/scene_loader.h"
#include "engine/stand_in_services.h"

namespace engine {

struct WorldDescription {
  Services services{};                  // the services given; each one left null is a stand-in
  std::optional<std::uint64_t> seed{};  // the stand-in random source's seed (none: by chance)
};

class World {
 public:
  // `registry` and every service given must outlive the world.
  explicit World(const Registry& registry, WorldDescription description = {});
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Scene& scene() { return scene_; }
  const Scene& scene() const { return scene_; }
  StandInServices& standIns() { return standIns_; }

  // Adds `asset` as the next build index and loads it.
  void load(std::shared_ptr<const SceneAsset> asset);
  // Reads a scene file (or scene text named `label` in messages) and loads it; false with the
  // content errors, one a line, in `errors`.
  bool loadFile(const std::string& file, std::string& errors);
  bool loadText(const std::string& json, const std::string& label, std::string& errors);
  // Loads what a scene file was read into (loadSceneFile, which may run on another thread:
  // it only reads the files and the registry); false with its errors, one a line.
  bool load(SceneLoadResult read, std::string& errors);

 private:
  StandInServices standIns_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  Scene scene_;  // last, so that it goes first
};

}  // namespace engine

/*
 * Builds a scene on completed services and frame systems, then loads it from a file, from text or
 * from a result already read. The three reading paths meet in one helper.
 */
#include "engine/world.h"

#include <utility>

#include "engine/data/scene_loader.h"
#include "engine/engine_modules.h"

namespace engine {

namespace {

// Errors are appended, so text already in the string stays. On failure the current scene is left
// alone.
bool loaded(World& world, SceneLoadResult result, std::string& errors) {
  if (!result.ok()) {
    for (const auto& e : result.errors) errors += e + "\n";
    return false;
  }
  world.load(std::move(result.asset));
  return true;
}

}  // namespace

World::World(const Registry& registry, WorldDescription description)
    : standIns_(description.seed),
      systems_(makeEngineSystems()),
      scene_(registry, standIns_.complete(description.services)) {
  // Systems are added in the order of the list, which keeps owning them.
  for (auto& s : systems_) scene_.addSystem(*s);
}

void World::load(std::shared_ptr<const SceneAsset> asset) { scene_.load(scene_.addAsset(std::move(asset))); }

bool World::loadFile(const std::string& file, std::string& errors) {
  return loaded(*this, loadSceneFile(file, scene_.registry()), errors);
}

bool World::load(SceneLoadResult read, std::string& errors) { return loaded(*this, std::move(read), errors); }

bool World::loadText(const std::string& json, const std::string& label, std::string& errors) {
  return loaded(*this, loadSceneText(json, label, scene_.registry()), errors);
}

}  // namespace engine

#pragma once
// Reads a scene file into a scene asset, checking everything against the component registry.
// Every content error is collected with its file, JSON location and what is wrong; a load with
// any error yields no asset.
//
// File form:
//   {
//     "include": ["cars.json"],              // files whose templates and resources merge in
//     "materials": {...}, "animations": {...},// resource sections known to the registry
//     "templates": {"CarRed": <entity>},     // copied at run time; referenced as "@CarRed"
//     "scene": [<entity>, ...]               // the root entities
//   }
//   <entity> = {"name": "Level1", "tag": "", "layer": 0, "active": true,
//               "position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z],
//               "components": [{"type": "LevelScript", "enabled": true, "TotalLength": 30.5}],
//               "children": [<entity> | {"include": "levels/level01.json"}]}
// A file may not include itself, directly or through others (the error names the chain).
// References are paths of names from a root ("Levels/Level1/Player"); inside a template "$"
// is the template's root ("$/Wheels/FrontLeft") and other paths name scene entities.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/scene_asset.h"

namespace engine {

class Registry;

// How much a scene may make its loader do, included files and all. A file may include another
// many times over (the same level piece in two places is fine), so without a bound on the
// whole a few files that include each other eight times each would be read and built
// exponentially often.
struct SceneLoadLimits {
  int includes = 2000;                                  // include entries followed, in all
  std::uintmax_t bytes = 256ull * 1024 * 1024;         // text of the scene and its included files
  std::size_t entities = 250'000;                       // entities built, templates included
};

struct SceneLoadResult {
  std::shared_ptr<const SceneAsset> asset;
  std::vector<std::string> errors;  // "file: /json/pointer: what is wrong"
  bool ok() const { return asset != nullptr; }
};

SceneLoadResult loadSceneFile(const std::filesystem::path& file, const Registry& registry,
                              const SceneLoadLimits& limits = {});
// `label` names the text in messages; includes are read relative to `baseDir`.
SceneLoadResult loadSceneText(std::string_view text, const std::string& label, const Registry& registry,
                              const std::filesystem::path& baseDir = ".", const SceneLoadLimits& limits = {});

}  // namespace engine

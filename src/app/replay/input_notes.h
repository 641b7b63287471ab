#pragma once
// How the input of a front end, a script or the bot reaches a recording: each queues the
// widget action as before and tells the recording, if one runs, what it queued.
#include <string>
#include <string_view>

#include "app/replay/replay.h"
#include "engine/ads/ad_service.h"

namespace engine {
class Component;
class Scene;
}  // namespace engine

namespace app::replay {

void noteWidget(engine::Scene& scene, const engine::Component& widget, InputKind kind);
void noteAd(engine::Scene& scene, engine::AdResult result);
// Sets a saved-progress entry from outside the game (the campaign picking its next level).
void setProgress(engine::Scene& scene, const std::string& key, int value);

// engine::pressByPath, releaseByPath and clickByPath (by `kind`), heard by a recording.
bool actByPath(engine::Scene& scene, std::string_view path, InputKind kind);

}  // namespace app::replay

#include "app/headless_game.h"

#include "app/options.h"

namespace app {

HeadlessGame::HeadlessGame(const Options& options)
    : sceneFile_(scenePathOf(options)), runtime_(options, device_, audio_) {}

bool HeadlessGame::load(std::string& errors) { return runtime_.loadScene(sceneFile_, errors); }

// The scene's own frame hooks mark the device's frame boundary and poll the ads.
void HeadlessGame::frame() { runtime_.runFrame(kFrameTime); }

}  // namespace app

#include "app/window/game_pads.h"

namespace app {

namespace {
// A phone's buzz is short and strong.
constexpr Uint16 kStrength = 0xC000;
constexpr Uint32 kRumbleMs = 150;
}  // namespace

void GamePads::added(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;  // not a pad SDL knows how to read: its buttons do nothing
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (pads_.contains(id)) {
    SDL_GameControllerClose(pad);  // SDL reports pads present at start-up once more
    return;
  }
  pads_[id] = pad;
}

void GamePads::removed(SDL_JoystickID instance) {
  if (auto it = pads_.find(instance); it != pads_.end()) {
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
  }
}

void GamePads::rumble() {
  for (const auto& [id, pad] : pads_) SDL_GameControllerRumble(pad, kStrength, kStrength, kRumbleMs);
}

void GamePads::closeAll() {
  for (const auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
}

}  // namespace app

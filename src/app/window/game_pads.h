#pragma once
// The game pads plugged into the desktop: opened as they arrive, closed as they leave, and
// rumbled briefly when the game vibrates.
#include <map>

#include <SDL.h>

namespace app {

class GamePads {
 public:
  GamePads() = default;
  GamePads(const GamePads&) = delete;
  GamePads& operator=(const GamePads&) = delete;
  ~GamePads() { closeAll(); }

  // SDL_CONTROLLERDEVICEADDED (a device index) and SDL_CONTROLLERDEVICEREMOVED (an instance id).
  void added(int deviceIndex);
  void removed(SDL_JoystickID instance);
  // A short rumble on every pad that has one.
  void rumble();
  // Before SDL shuts down.
  void closeAll();

 private:
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace app

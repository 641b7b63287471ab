/*
 * Feeds SDL key events into the set of held keys and the pending back press that beginFrame()
 * publishes, and hands links to SDL.
 */
#include "app/window/sdl_device.h"

#include <SDL.h>

#include <optional>

namespace app {

namespace {

std::optional<engine::Key> keyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_a: return engine::Key::A;
    case SDLK_ESCAPE: return engine::Key::Escape;
    case SDLK_SPACE: return engine::Key::Space;
    case SDLK_LEFT: return engine::Key::Left;
    case SDLK_RIGHT: return engine::Key::Right;
    case SDLK_UP: return engine::Key::Up;
    case SDLK_DOWN: return engine::Key::Down;
    default: return std::nullopt;
  }
}

}  // namespace

void SdlDevice::openUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0 && log_) log_->warning("Cannot open " + url + ": " + SDL_GetError());
}

void SdlDevice::keyEvent(std::int32_t keycode, bool down, bool repeat) {
  // Auto-repeat is skipped so that holding Escape gives one back press. The release leaves the
  // flag alone, so a tap that ends before the next frame still counts.
  if (down && !repeat && (keycode == SDLK_ESCAPE || keycode == SDLK_AC_BACK)) backPending_ = true;
  if (const auto key = keyOf(keycode)) setKeyHeld(*key, down);
}

void SdlDevice::setKeyHeld(engine::Key key, bool held) {
  if (held) {
    held_.insert(key);
  } else {
    held_.erase(key);
  }
}

}  // namespace app

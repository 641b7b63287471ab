#pragma once
// Labels rendered to textures with SDL_ttf, kept while they stay on screen. A label is drawn
// at the pixel size it covers on screen, so text stays sharp at any window size.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/log.h"

namespace app {

// The font every label uses.
inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct TextImage {
  unsigned texture = 0;  // white glyphs with alpha: the painter tints them
  int width = 0;         // pixels
  int height = 0;
};

class TextCache {
 public:
  // Needs SDL_ttf initialised and the GL context current for as long as it lives.
  TextCache(std::string fontPath, engine::Log& log);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // `text` at `pixelSize`, lines wrapped at `wrapWidth` pixels and centred. Null for empty
  // text, or when the font cannot be read (the log says so once); the game runs on without
  // text then.
  const TextImage* get(const std::string& text, int pixelSize, int wrapWidth);
  // Frees what was not asked for since the last call: labels whose text changed (a timer, a
  // coin count) or that left the screen.
  void endFrame();

 private:
  struct Font;
  struct Entry {
    TextImage image;
    bool used = true;
  };
  Font* font(int pixelSize);

  std::string fontPath_;
  engine::Log& log_;
  bool fontMissing_ = false;
  std::map<int, std::unique_ptr<Font>> fonts_;
  std::map<std::tuple<std::string, int, int>, Entry> entries_;
};

}  // namespace app

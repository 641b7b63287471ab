/*
 * Renders each combination of text, pixel size and wrap width once and reuses its texture in later
 * frames. A miss in get() opens the font at that size if needed, rasterises the label and uploads
 * it; hit or miss, the entry is then marked used. endFrame() deletes the unmarked entries and
 * clears the marks of the others, so it belongs after the last get() of a frame.
 */
#include "app/window/text_cache.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace app {

struct TextCache::Font {
  explicit Font(TTF_Font* f) : ttf(f) {}
  ~Font() { TTF_CloseFont(ttf); }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  TTF_Font* ttf;
};

namespace {

// Uploads white-on-transparent glyphs as an RGBA texture; 0 when SDL cannot convert them.
unsigned upload(SDL_Surface* glyphs, int& width, int& height) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!rgba) return 0;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Surface rows can end in padding, so the row length comes from the pitch at 4 bytes a pixel: a
  // pitch of 1040 bytes is 260 pixels, even if the label is 258 wide.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  // This setting stays with the context; left in place, it would make later uploads of tightly
  // packed rows read the wrong bytes.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  width = rgba->w;
  height = rgba->h;
  SDL_FreeSurface(rgba);
  return texture;
}

}  // namespace

TextCache::TextCache(std::string fontPath, engine::Log& log) : fontPath_(std::move(fontPath)), log_(log) {}

TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.image.texture);
}

TextCache::Font* TextCache::font(int pixelSize) {
  if (fontMissing_) return nullptr;
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second.get();
  TTF_Font* ttf = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  if (!ttf) {
    log_.warning("Cannot read the font " + fontPath_ + " (" + TTF_GetError() + "): labels are not drawn");
    // One failure stops every size, so the file is not opened again on each frame.
    fontMissing_ = true;
    return nullptr;
  }
  TTF_SetFontWrappedAlign(ttf, TTF_WRAPPED_ALIGN_CENTER);
  return fonts_.emplace(pixelSize, std::make_unique<Font>(ttf)).first->second.get();
}

const TextImage* TextCache::get(const std::string& text, int pixelSize, int wrapWidth) {
  if (text.empty()) return nullptr;
  auto key = std::make_tuple(text, pixelSize, wrapWidth);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Font* f = font(pixelSize);
    if (!f) return nullptr;
    Entry entry;
    // A label SDL_ttf cannot render stays blank and is not tried again every frame.
    if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(f->ttf, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                             static_cast<Uint32>(std::max(wrapWidth, 0)))) {
      entry.image.texture = upload(glyphs, entry.image.width, entry.image.height);
      SDL_FreeSurface(glyphs);
    }
    it = entries_.emplace(std::move(key), entry).first;
  }
  it->second.used = true;
  // Map nodes do not move, so the pointer survives later get() calls and ends when endFrame()
  // drops the entry.
  return it->second.image.texture ? &it->second.image : nullptr;
}

void TextCache::endFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.used) {
      it->second.used = false;
      ++it;
    } else {
      // For a label that failed to render the name is 0, which GL ignores.
      glDeleteTextures(1, &it->second.image.texture);
      it = entries_.erase(it);
    }
  }
}

}  // namespace app

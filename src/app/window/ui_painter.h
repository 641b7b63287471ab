#pragma once
// The UI pass, drawn over the 3D pass in canvas units: images (a coloured rectangle or sprite
// filled from the left by its fill amount), sliders as bars, text and rich text, a plate for
// buttons without an image, each faded by its groups' alpha, and the models on the canvas in
// their place among them; then the simulated ad's banner and, while an ad plays, the
// full-screen "Advertisement" card that shows the time left and asks the player how it ends.
#include <string>
#include <vector>

#include "app/window/canvas.h"
#include "app/window/gl_program.h"
#include "app/window/scene_painter.h"
#include "app/window/text_cache.h"
#include "app/window/ui_layout.h"
#include "engine/ads/simulated_ad_service.h"

namespace app {

class UiPainter {
 public:
  // Needs the window's GL context current; throws std::runtime_error when the shaders fail.
  UiPainter(TextCache& text, ScenePainter& models);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Draws into the current viewport, which shows the whole canvas at `pixelsPerUnit`.
  // `withAds` false leaves the banner and the full-screen ad out.
  void draw(const std::vector<Widget>& widgets, const engine::SimulatedAdService& ads, float pixelsPerUnit,
            bool withAds = true);

 private:
  void drawWidget(const Widget& w);
  void drawAds(const engine::SimulatedAdService& ads);
  // Draws the run of models and empties it.
  void drawModels(std::vector<const engine::Entity*>& models, float alpha);
  void begin2d();
  void fill(const CanvasRect& r, engine::Color color);
  void label(const std::string& text, int fontSize, const CanvasRect& r, float alpha);
  // `uvRight` crops a texture from the right, as a fill amount crops a sprite.
  void quad(const CanvasRect& r, engine::Color color, unsigned texture, float uvRight = 1.0f);

  TextCache& text_;
  ScenePainter& models_;
  unsigned starTexture_ = 0;
  GlProgram program_;
  unsigned vertexArray_ = 0;
  unsigned buffer_ = 0;
  int colorAt_ = -1;
  int rectAt_ = -1;
  int uvRightAt_ = -1;
  int texturedAt_ = -1;
  float pixelsPerUnit_ = 1.0f;
};

}  // namespace app

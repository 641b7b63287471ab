#pragma once
// The canvas the screens are laid out on: 720 x 1280 units, portrait, whatever the size of the
// window. Canvas points have their origin at the centre of the screen, +x to the right and +y
// up, like the world; a widget sits centred on its entity's position.
//
// The window shows the canvas letterboxed: scaled as large as fits, aspect kept, centred.
#include "engine/core/math.h"

namespace app {

inline constexpr float kCanvasWidth = 720.0f;
inline constexpr float kCanvasHeight = 1280.0f;

// An axis-aligned rectangle in canvas units.
struct CanvasRect {
  engine::Vec2 min{0.0f};
  engine::Vec2 max{0.0f};

  static CanvasRect centred(engine::Vec2 centre, engine::Vec2 size);
  engine::Vec2 size() const { return max - min; }
  engine::Vec2 centre() const { return (min + max) * 0.5f; }
  // Edges count as inside, so two touching widgets leave no gap a finger could slip through.
  bool contains(engine::Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// The whole canvas.
CanvasRect canvasBounds();

struct PixelSize {
  int width = 0;
  int height = 0;
};

// The window size for a display area: the full 720 x 1280 when it fits in 90% of the area
// (room for the title bar and task bar), otherwise scaled down with the aspect kept.
PixelSize windowSizeFor(PixelSize displayArea);

// Where the canvas lands in a surface of pixels whose origin is the top-left corner, y down
// (window and mouse coordinates).
class CanvasView {
 public:
  explicit CanvasView(PixelSize surface);

  float pixelsPerUnit() const { return scale_; }
  // The letterboxed area in surface pixels, as (left, top, width, height).
  int left() const;
  int top() const;
  int width() const;
  int height() const;

  engine::Vec2 toCanvas(engine::Vec2 surfacePoint) const;
  engine::Vec2 toSurface(engine::Vec2 canvasPoint) const;

 private:
  PixelSize surface_;
  float scale_ = 1.0f;
  engine::Vec2 offset_{0.0f};  // surface position of the canvas's top-left corner
};

}  // namespace app

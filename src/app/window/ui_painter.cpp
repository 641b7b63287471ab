/*
 * Draws the widget list in order as alpha-blended quads, breaking off for the 3D models among
 * them, and lays the simulated ad on top. Rectangles, the star and text all end in quad(), which
 * places one static unit square by uniforms and tints it. Models are gathered into runs for the
 * ScenePainter; begin2d() sets the 2D state before the first quad and again after each run. draw()
 * stores the pixel scale first, because label() needs it to pick a font size and to turn texture
 * pixels back into canvas units.
 */
#include "app/window/ui_painter.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/ad_overlay.h"
#include "app/window/rich_text.h"
#include "app/window/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace app {

namespace {

// Canvas units straight to clip space: the viewport shows exactly the canvas. Every quad is
// the same four corners placed by uniforms: rewriting a vertex buffer for each quad would make
// a software renderer finish every earlier draw that still reads it.
const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCorner;  // (0, 0) bottom left to (1, 1) top right
uniform vec4 uRect;                    // min x, min y, max x, max y in canvas units
uniform float uUvRight;
out vec2 vUv;
void main() {
  vec2 at = mix(uRect.xy, uRect.zw, aCorner);
  vUv = vec2(aCorner.x * uUvRight, 1.0 - aCorner.y);  // texture rows run top to bottom
  gl_Position = vec4(at.x / 360.0, at.y / 640.0, 0.0, 1.0);
}
)";

// Only the texture's alpha is sampled; the colour comes from uColor, so one white label texture
// serves for both the text and its shadow.
const char* const kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform vec4 uColor;
uniform bool uTextured;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = uTextured ? uColor * vec4(1.0, 1.0, 1.0, texture(uTexture, vUv).a) : uColor;
}
)";

const engine::Color kSliderTrack{0.1f, 0.1f, 0.1f, 0.55f};
const engine::Color kSliderFill{0.35f, 0.85f, 0.35f, 1.0f};
const engine::Color kButtonPlate{1.0f, 1.0f, 1.0f, 0.3f};
const engine::Color kTextShadow{0.0f, 0.0f, 0.0f, 0.6f};
constexpr float kShadowOffset = 2.0f;  // canvas units
constexpr int kLargestTextPixels = 256;

engine::Color faded(engine::Color c, float alpha) { return {c.x, c.y, c.z, c.w * alpha}; }

}  // namespace

UiPainter::UiPainter(TextCache& text, ScenePainter& models)
    : text_(text), models_(models), program_(kVertexShader, kFragmentShader) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Bottom left, bottom right, top left, top right: the order a four-vertex triangle strip needs
  // to cover the square.
  const float corners[8] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
  colorAt_ = program_.uniform("uColor");
  rectAt_ = program_.uniform("uRect");
  uvRightAt_ = program_.uniform("uUvRight");
  texturedAt_ = program_.uniform("uTextured");
  // glUniform1i writes to the program in use, so the program is bound before its sampler is
  // pointed at texture unit 0.
  glUseProgram(program_.id());
  glUniform1i(program_.uniform("uTexture"), 0);

  constexpr int kStarPixels = 128;
  const std::vector<std::uint8_t> star = starMask(kStarPixels);
  std::vector<std::uint8_t> rgba(star.size() * 4, 255);
  for (std::size_t i = 0; i < star.size(); ++i) rgba[i * 4 + 3] = star[i];
  glGenTextures(1, &starTexture_);
  glBindTexture(GL_TEXTURE_2D, starTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kStarPixels, kStarPixels, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // No mipmaps are uploaded, and the default minifying filter needs them; without this line the
  // texture would be incomplete and the star would not sample properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

UiPainter::~UiPainter() {
  glDeleteTextures(1, &starTexture_);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void UiPainter::draw(const std::vector<Widget>& widgets, const engine::SimulatedAdService& ads, float pixelsPerUnit,
                     bool withAds) {
  pixelsPerUnit_ = pixelsPerUnit;
  begin2d();
  // Models that follow one another (the parts of one car) share one depth pass.
  std::vector<const engine::Entity*> run;
  float runAlpha = 1.0f;
  for (const Widget& w : widgets) {
    if (w.model) {
      // A run has a single alpha, so a change of alpha ends it: models at 1, 1 and 0.5 in a row
      // make two calls, one with two models and one with the third.
      if (!run.empty() && w.alpha != runAlpha) drawModels(run, runAlpha);
      run.push_back(w.entity);
      runAlpha = w.alpha;
      continue;
    }
    // Models waiting in the run lie below this widget, so they are drawn before it.
    if (!run.empty()) drawModels(run, runAlpha);
    drawWidget(w);
  }
  if (!run.empty()) drawModels(run, runAlpha);
  if (withAds) drawAds(ads);
  glBindVertexArray(0);
}

void UiPainter::drawModels(std::vector<const engine::Entity*>& models, float alpha) {
  models_.drawOnCanvas(models, alpha);
  models.clear();
  // The model pass works with its own program and state, so the 2D state is set again before the
  // next quad.
  begin2d();
}

void UiPainter::begin2d() {
  glUseProgram(program_.id());
  glBindVertexArray(vertexArray_);
  // Without depth testing, quads cover one another purely in the order they are drawn.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
}

// The parts of one entity are stacked: image or button plate at the bottom, then the slider, then
// the text.
void UiPainter::drawWidget(const Widget& w) {
  const engine::Entity& e = *w.entity;
  const auto* image = e.get<engine::Image>();
  if (image && image->enabled()) {
    CanvasRect filled = w.rect;
    // A fill amount of 0.25 on an image 200 units wide draws its left 50 units. The star gets the
    // same share as its texture's right edge, so it is cut off rather than squeezed.
    filled.max.x = filled.min.x + w.rect.size().x * image->fillAmount();
    if (spriteFor(image->sprite) == Sprite::Star) {
      quad(filled, faded(image->color, w.alpha), starTexture_, image->fillAmount());
    } else {
      fill(filled, faded(image->color, w.alpha));
    }
  } else if (const auto* button = e.get<engine::Button>(); button && button->enabled()) {
    fill(w.rect, faded(kButtonPlate, w.alpha));
  }
  if (const auto* slider = e.get<engine::Slider>(); slider && slider->enabled()) {
    fill(w.rect, faded(kSliderTrack, w.alpha));
    const float span = slider->maxValue() - slider->minValue();
    // An empty range counts as share 0 instead of dividing by zero. A value of 30 between 20 and
    // 60 gives 10 / 40, a bar a quarter full.
    const float share = span != 0.0f ? (slider->value() - slider->minValue()) / span : 0.0f;
    CanvasRect bar = w.rect;
    bar.max.x = bar.min.x + w.rect.size().x * std::clamp(share, 0.0f, 1.0f);
    fill(bar, faded(kSliderFill, w.alpha));
  }
  if (const auto* text = e.get<engine::TextLabel>(); text && text->enabled()) {
    const bool rich = dynamic_cast<const engine::RichText*>(text) != nullptr;
    label(rich ? stripTags(text->text()) : text->text(), text->fontSize, w.rect, w.alpha);
  }
}

void UiPainter::drawAds(const engine::SimulatedAdService& ads) {
  if (ads.bannerVisible()) {
    const CanvasRect banner = bannerRect(ads.bannerPosition());
    fill(banner, {0.15f, 0.15f, 0.2f, 0.95f});
    label("Banner ad", 36, banner, 1.0f);
  }
  // The banner is independent of the full-screen ad and is drawn first, so a playing ad covers it.
  if (!ads.isShowing()) return;
  // The ad takes the whole screen, as on a phone: nothing of the game shows through.
  const AdOverlayLayout layout = adOverlayLayout();
  fill(layout.screen, {0.04f, 0.04f, 0.08f, 1.0f});
  fill(layout.card, {0.16f, 0.18f, 0.27f, 1.0f});
  fill(layout.picture, {0.25f, 0.45f, 0.85f, 1.0f});
  label("Advertisement", 64, layout.title, 1.0f);
  label(adKindLine(ads.showingPlacement()), 34, layout.kind, 1.0f);
  label(adTimeLine(ads.showingSecondsLeft()), 40, layout.timeLeft, 1.0f);
  fill(layout.watchButton, {0.2f, 0.6f, 0.25f, 1.0f});
  label("Watch to the end", 40, layout.watchButton, 1.0f);
  fill(layout.skipButton, {0.45f, 0.45f, 0.5f, 1.0f});
  label("Skip", 40, layout.skipButton, 1.0f);
}

void UiPainter::fill(const CanvasRect& r, engine::Color color) { quad(r, color, 0); }

void UiPainter::label(const std::string& text, int fontSize, const CanvasRect& r, float alpha) {
  // Size 40 at 1.5 pixels per unit is rendered at 60 pixels. Size 200 at 2 would be 400 and is
  // held to 256, so that text comes out smaller than asked.
  const int pixels = std::min(static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelsPerUnit_)), kLargestTextPixels);
  if (pixels <= 0) return;
  const int wrap = static_cast<int>(std::lround(r.size().x * pixelsPerUnit_));
  const TextImage* image = text_.get(text, pixels, wrap);
  if (!image) return;
  // Dividing by the same scale maps each texture pixel to one screen pixel: 300 pixels at 1.5 per
  // unit cover 200 units. The text keeps this size and may reach beyond the rectangle it is
  // centred on.
  const engine::Vec2 size = engine::Vec2(image->width, image->height) / pixelsPerUnit_;
  const CanvasRect at = CanvasRect::centred(r.centre(), size);
  // The canvas y axis points up, so the negative offset moves the shadow down, and to the right.
  // It is drawn first to lie under the text.
  const CanvasRect shadow{at.min + engine::Vec2(kShadowOffset, -kShadowOffset), at.max + engine::Vec2(kShadowOffset, -kShadowOffset)};
  quad(shadow, faded(kTextShadow, alpha), image->texture);
  quad(at, faded(engine::Color(1.0f), alpha), image->texture);
}

// Relies on begin2d() for the program, the vertex array and the texture unit. Texture 0 means a
// plain colour: it also turns sampling off in the shader.
void UiPainter::quad(const CanvasRect& r, engine::Color color, unsigned texture, float uvRight) {
  glUniform4f(rectAt_, r.min.x, r.min.y, r.max.x, r.max.y);
  glUniform1f(uvRightAt_, uvRight);
  glUniform4fv(colorAt_, 1, glm::value_ptr(color));
  glUniform1i(texturedAt_, texture != 0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace app

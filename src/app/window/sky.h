#pragma once
// The sky behind the world: a strip over the whole view at the far plane, coloured by how
// high each pixel's view ray points: pale haze at the horizon, deep blue overhead. Drawn after
// the opaque world, so only the pixels the world left empty pay for it.

namespace app {

inline constexpr const char* kSkyVertexShader = R"(#version 300 es
// The camera's forward, and its right and up scaled to the edges of the view.
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
out float vUp;
void main() {
  // A strip over the view's four corners; how high each corner's ray points is worked out
  // here and shaded in between, close enough for a sky and nearly free per pixel.
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vUp = normalize(uForward + corner.x * uRight + corner.y * uUp).y;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragmentShader = R"(#version 300 es
precision mediump float;
in float vUp;
out vec4 fragColor;
void main() {
  vec3 haze = vec3(0.80, 0.89, 0.97);
  vec3 zenith = vec3(0.30, 0.55, 0.90);
  vec3 below = vec3(0.62, 0.72, 0.80);
  fragColor = vec4(vUp >= 0.0 ? mix(haze, zenith, clamp(vUp * 3.3, 0.0, 1.0)) : mix(haze, below, clamp(-vUp * 5.0, 0.0, 1.0)), 1.0);
}
)";

}  // namespace app

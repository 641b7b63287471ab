#pragma once
// The sky behind the world: one triangle over the whole view at the far plane, coloured by how
// high each pixel's view ray points: pale haze at the horizon, deep blue overhead. Drawn after
// the opaque world, so only the pixels the world left empty pay for it.

namespace app {

inline constexpr const char* kSkyVertexShader = R"(#version 300 es
// The camera's forward, and its right and up scaled to the edges of the view.
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
out vec3 vRay;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vRay = uForward + corner.x * uRight + corner.y * uUp;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vRay;
out vec4 fragColor;
void main() {
  float up = normalize(vRay).y;
  vec3 haze = vec3(0.80, 0.89, 0.97);
  vec3 zenith = vec3(0.30, 0.55, 0.90);
  vec3 below = vec3(0.62, 0.72, 0.80);
  vec3 sky = up >= 0.0 ? mix(haze, zenith, smoothstep(0.0, 0.3, up)) : mix(haze, below, smoothstep(0.0, 0.2, -up));
  fragColor = vec4(sky, 1.0);
}
)";

}  // namespace app

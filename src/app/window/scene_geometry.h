#pragma once
// What the 3D pass draws: the primitive meshes renderers name, and the main camera's view.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/objects/entity.h"
#include "engine/core/math.h"

namespace app {

// Every primitive fits the unit cube centred on its entity: a box of side 1, a sphere and a
// cylinder (upright, along +Y) of diameter 1, a 1 x 1 quad in the XY plane seen from both
// sides, and a blob: a flat disc of diameter 1 facing +Y, drawn as a soft shadow. The
// entity's scale sizes them. Triangles wind counter-clockwise seen from outside (about the
// outward normal), so back faces can be culled.
enum class Primitive { Box, Sphere, Cylinder, Quad, Blob };

// "box", "sphere", "cylinder", "quad", "shadow"; meshes the window has no model for ("car", a
// figure) draw as boxes, so every renderer stays visible where it is.
Primitive primitiveFor(std::string_view meshName);

struct MeshData {
  std::vector<float> vertices;         // per vertex: position x y z, then normal x y z
  std::vector<std::uint16_t> indices;  // triangles
};

// How finely the round primitives (sphere, cylinder) are cut into triangles. A round part only
// a few pixels across looks the same cut coarsely, and the software renderer pays for every
// triangle; the flat primitives are the same at every detail.
enum class Detail { Fine, Medium, Coarse };
inline constexpr std::size_t kDetailCount = 3;  // how many Detail values there are

MeshData makePrimitive(Primitive primitive, Detail detail = Detail::Fine);

// A round part is drawn coarsely while its radius on screen is under kCoarseBelowPixels, and
// with medium detail while under kMediumBelowPixels: either cut then strays from the true
// outline by about a pixel at most.
inline constexpr float kCoarseBelowPixels = 12.0f;
inline constexpr float kMediumBelowPixels = 30.0f;

// The detail a primitive drawn with `model` needs at `distance` from the camera, when the
// camera shows `pixelsPerUnit` pixels per world unit at unit distance.
Detail detailFor(const engine::Mat4& model, float distance, float pixelsPerUnit);

// The space a camera sees, for leaving out what it cannot: the six planes of a world-to-clip
// matrix.
class ViewVolume {
 public:
  explicit ViewVolume(const engine::Mat4& worldToClip);
  // False only when a primitive drawn with `model` lies wholly outside: its bounding sphere
  // (the unit cube's, stretched by the largest scale) is behind one of the planes.
  bool mayShow(const engine::Mat4& model) const;

 private:
  engine::Vec4 planes_[6];  // inside where dot(plane, (x, y, z, 1)) >= 0, normals of unit length
};

// World to clip space for a camera on `camera` looking along its +Z, with +Y up and +X to the
// right on screen; `fieldOfView` is vertical, in degrees; `aspect` is width over height.
engine::Mat4 viewProjection(const engine::Entity& camera, float fieldOfView, float aspect);

}  // namespace app

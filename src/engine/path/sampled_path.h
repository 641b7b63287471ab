#pragma once
// A track curve sampled into vertices, in the path entity's local space. The front end builds
// the road mesh from the vertices; followers read points and directions at a distance.
#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace engine {

constexpr int kMaxSamplesPerSegment = 256;

struct PathVertex {
  Vec3 position{0.0f};
  Vec3 tangent{0, 0, 1};  // unit direction of travel
  Vec3 normal{0, 1, 0};   // unit up direction of the road, perpendicular to the tangent
  float distance = 0.0f;  // arc length from the first vertex
};

struct SampledPath {
  // Never empty; a single vertex when the control points give no curve.
  std::vector<PathVertex> vertices;
  float length = 0.0f;  // sum of the distances between consecutive vertices

  // The vertex at `distance` along the curve, interpolated linearly between the two samples
  // around it; clamped to the ends. Tangent and normal are re-normalised after blending.
  // `near`, when given, is where the asker's last vertex lay: tried first (and the one after
  // it) and kept up to date, it spares the search while the asker moves along. The vertex
  // is the same with it or without it.
  PathVertex at(float distance, std::size_t* near = nullptr) const;
};

// Samples a centripetal Catmull-Rom curve through `points`: it passes through every control
// point, and the centripetal spacing keeps tight corners free of loops and cusps that the
// uniform variant makes when points are unevenly spaced. An open curve ends at its first and
// last points (phantom points mirrored past each end keep the ends straight); a closed one
// runs on from the last point back to the first, and its last vertex repeats the first.
// A point equal to the one before it adds nothing and is skipped.
//
// Normals are the road's up: as close to the local +Y axis as the tangent allows. Where the
// tangent is vertical the normal carries on from the vertex before (or, at the start, from the
// first vertex that has one); a curve vertical throughout takes local -Z. The up is always the
// road's upper side, so a track that tips past vertical (an overhang, a loop) turns its road
// over there; the game's tracks do not.
//
// Each stretch between two control points gets samplesPerSegment vertices, clamped to
// [1, kMaxSamplesPerSegment] so that a slip in the data cannot exhaust memory.
SampledPath samplePath(const std::vector<Vec3>& points, bool closed, int samplesPerSegment);

}  // namespace engine

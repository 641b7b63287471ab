#include "engine/path/sampled_path.h"

#include <algorithm>
#include <cmath>

#include "engine/core/internal/span_search.h"

namespace engine {

namespace {

constexpr float kSamePoint = 1e-6f;
// Below this the tangent is treated as vertical and "as close to up as possible" is undefined.
constexpr float kVertical = 1e-3f;

std::vector<Vec3> withoutRepeats(const std::vector<Vec3>& points, bool closed) {
  std::vector<Vec3> out;
  for (Vec3 p : points)
    if (out.empty() || glm::distance(out.back(), p) > kSamePoint) out.push_back(p);
  // A closed track authored with its first point repeated at the end closes by itself.
  if (closed && out.size() > 1 && glm::distance(out.front(), out.back()) <= kSamePoint) out.pop_back();
  return out;
}

// Barry and Goldman's pyramidal form of the centripetal Catmull-Rom segment from p1 to p2, at
// u in [0, 1]. Knot spacing is the square root of the chord length; consecutive points differ,
// so no spacing is zero.
Vec3 centripetal(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
  const float t0 = 0.0f;
  const float t1 = t0 + std::sqrt(glm::distance(p0, p1));
  const float t2 = t1 + std::sqrt(glm::distance(p1, p2));
  const float t3 = t2 + std::sqrt(glm::distance(p2, p3));
  const float t = t1 + (t2 - t1) * u;
  auto blend = [t](Vec3 a, Vec3 b, float ta, float tb) { return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta)); };
  Vec3 a1 = blend(p0, p1, t0, t1);
  Vec3 a2 = blend(p1, p2, t1, t2);
  Vec3 a3 = blend(p2, p3, t2, t3);
  Vec3 b1 = blend(a1, a2, t0, t2);
  Vec3 b2 = blend(a2, a3, t1, t3);
  return blend(b1, b2, t1, t2);
}

std::vector<Vec3> curvePositions(const std::vector<Vec3>& pts, bool closed, int perSegment) {
  const int n = static_cast<int>(pts.size());
  auto point = [&](int i) {
    if (closed) return pts[static_cast<std::size_t>(((i % n) + n) % n)];
    if (i < 0) return 2.0f * pts[0] - pts[1];
    if (i >= n) return 2.0f * pts[static_cast<std::size_t>(n - 1)] - pts[static_cast<std::size_t>(n - 2)];
    return pts[static_cast<std::size_t>(i)];
  };
  const int segments = closed ? n : n - 1;
  std::vector<Vec3> out;
  out.reserve(static_cast<std::size_t>(segments) * static_cast<std::size_t>(perSegment) + 1);
  for (int s = 0; s < segments; ++s) {
    out.push_back(point(s));  // exactly the control point, not a blend that rounds near it
    for (int k = 1; k < perSegment; ++k)
      out.push_back(centripetal(point(s - 1), point(s), point(s + 1), point(s + 2),
                                static_cast<float>(k) / static_cast<float>(perSegment)));
  }
  out.push_back(point(segments));  // the last point, or the first again on a closed track
  return out;
}

Vec3 safeNormalize(Vec3 v, Vec3 fallback) {
  float len = glm::length(v);
  return len > kSamePoint ? v / len : fallback;
}

void setTangents(std::vector<PathVertex>& v, bool closed) {
  const std::size_t last = v.size() - 1;
  Vec3 previous(0, 0, 1);
  for (std::size_t i = 0; i <= last; ++i) {
    Vec3 before = v[i == 0 ? (closed ? last - 1 : 0) : i - 1].position;
    Vec3 after = v[i == last ? (closed ? 1 : last) : i + 1].position;
    v[i].tangent = previous = safeNormalize(after - before, previous);
  }
}

// The part of `v` perpendicular to the unit vector `t`.
Vec3 reject(Vec3 v, Vec3 t) { return v - glm::dot(v, t) * t; }

void setNormals(std::vector<PathVertex>& v) {
  const Vec3 up(0, 1, 0);
  auto firstDefined = std::find_if(v.begin(), v.end(), [&](const PathVertex& x) {
    return glm::length(reject(up, x.tangent)) > kVertical;
  });
  Vec3 carried = firstDefined == v.end() ? Vec3(0, 0, -1) : glm::normalize(reject(up, firstDefined->tangent));
  for (PathVertex& x : v) {
    Vec3 n = reject(up, x.tangent);
    if (glm::length(n) <= kVertical) n = reject(carried, x.tangent);
    // A corner so sharp that the carried normal lies along the new tangent: any perpendicular.
    if (glm::length(n) <= kVertical) n = reject(std::abs(x.tangent.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1), x.tangent);
    x.normal = carried = glm::normalize(n);
  }
}

}  // namespace

SampledPath samplePath(const std::vector<Vec3>& points, bool closed, int samplesPerSegment) {
  SampledPath out;
  const std::vector<Vec3> pts = withoutRepeats(points, closed);
  if (pts.size() < 2) {
    out.vertices.push_back(PathVertex{pts.empty() ? Vec3(0.0f) : pts.front()});
    return out;
  }
  double total = 0.0;
  for (Vec3 p : curvePositions(pts, closed, std::clamp(samplesPerSegment, 1, kMaxSamplesPerSegment))) {
    if (!out.vertices.empty()) total += static_cast<double>(glm::distance(out.vertices.back().position, p));
    out.vertices.push_back(PathVertex{p, Vec3(0, 0, 1), Vec3(0, 1, 0), static_cast<float>(total)});
  }
  out.length = static_cast<float>(total);
  setTangents(out.vertices, closed);
  setNormals(out.vertices);
  return out;
}

PathVertex SampledPath::at(float distance, std::size_t* near) const {
  const std::size_t upTo = countUpTo(vertices, distance, near, [](const PathVertex& v) { return v.distance; });
  if (upTo == 0) return vertices.front();
  if (upTo == vertices.size()) return vertices.back();
  // The span around `distance` starts at the last vertex not past it.
  const std::size_t start = upTo - 1;
  const PathVertex& a = vertices[start];
  const PathVertex& b = vertices[start + 1];
  // a.distance <= distance < b.distance, so the span is positive.
  const float f = (distance - a.distance) / (b.distance - a.distance);
  PathVertex out;
  out.position = glm::mix(a.position, b.position, f);
  out.tangent = safeNormalize(glm::mix(a.tangent, b.tangent, f), f < 0.5f ? a.tangent : b.tangent);
  out.normal = safeNormalize(reject(glm::mix(a.normal, b.normal, f), out.tangent), f < 0.5f ? a.normal : b.normal);
  out.distance = distance;
  return out;
}

}  // namespace engine

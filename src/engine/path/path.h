#pragma once
// A track, a cannon ball's flight or a coin line: a smooth curve through control points on an
// entity, which followers ask for the world point and rotation at a fraction of its length.
//
// Points are in the entity's local space; answers are in world space through the entity's
// transform at the moment of the call, so moving the entity moves the path with it. Lengths
// and distances are path units: the entity's local units.
//
// The curve is sampled on first request and again after the points, the closed switch or the
// sampling density change through the setters (see sampled_path.h for the curve itself).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/objects/component.h"
#include "engine/data/registry.h"
#include "engine/path/end_of_path.h"
#include "engine/path/sampled_path.h"

namespace engine {

class Path final : public Component {
 public:
  static void describe(TypeBuilder<Path>& t);

  const std::vector<Vec3>& points() const { return points_; }
  void setPoints(std::vector<Vec3> points);
  bool closed() const { return closed_; }
  void setClosed(bool closed);
  int samplesPerSegment() const { return samplesPerSegment_; }
  void setSamplesPerSegment(int samples);

  // The sampled curve in local space, for the road mesh.
  const SampledPath& sampled() const { return sampled_ ? *sampled_ : sampleNow(); }

  // Sum of the sampled segment lengths. A path with fewer than two distinct points has length
  // 0: that is a content error, warned about once per sampling with the entity's name. Callers
  // that turn a distance into a fraction must check for 0 before dividing.
  float length() const { return sampled().length; }

  // The world point at fraction t of the length, t mapped by `rule` (end_of_path.h). A path of
  // length 0 answers its first point (the entity's origin when it has none).
  Vec3 pointAt(float t, EndOfPath rule) const;

  // The world rotation at fraction t: +Z along the path's direction of travel at that point,
  // +Y along the road's normal there. Under Reverse the facing does not turn round on the way
  // back: it is the path's own direction at that point, so whatever rides the path backwards
  // (a swinging cannon ball, a racer on a negative speed) keeps the pose the road gives it and
  // no half-turn pops in at either end. A path of length 0 answers the entity's rotation.
  Quat rotationAt(float t, EndOfPath rule) const;

  // Both at once, for a follower: the curve is read once.
  struct Placement {
    Vec3 point;
    Quat rotation;
  };
  // `near` as for SampledPath::at: one per asker, kept between its asks.
  Placement placeAt(float t, EndOfPath rule, std::size_t* near = nullptr) const;

  // Changes whenever the curve may have changed through a setter above, so that whoever keeps
  // an answer about the curve can tell that it still stands.
  std::uint64_t curveVersion() const { return curveVersion_; }

 private:
  const SampledPath& sampleNow() const;
  PathVertex vertexAt(float t, EndOfPath rule, std::size_t* near = nullptr) const;
  // A vertex of the curve in the world, through the entity's transform `world`.
  static Vec3 worldPoint(const Mat4& world, const PathVertex& v);
  static Quat worldRotation(const Mat4& world, const PathVertex& v);
  void dropSamples() {
    sampled_.reset();
    ++curveVersion_;
  }

  std::vector<Vec3> points_;
  bool closed_ = false;
  int samplesPerSegment_ = 16;
  mutable std::optional<SampledPath> sampled_;
  std::uint64_t curveVersion_ = 0;
};

}  // namespace engine

/*
 * Answers where a point at a fraction of a curve's length lies in the world and which way it
 * faces. The curve is sampled in local space when first asked for and kept until a setter drops
 * it. Each answer is read from those samples and then taken through the entity's current
 * transform, so moving the entity needs no new sampling.
 */
#include "engine/path/path.h"

#include "engine/objects/entity.h"
#include "engine/core/log.h"

namespace engine {

void Path::describe(TypeBuilder<Path>& t) {
  t.field("points", &Path::points_).field("closed", &Path::closed_).field("samplesPerSegment", &Path::samplesPerSegment_);
}

// Drops the samples and raises the curve version even when the points are the same as before.
void Path::setPoints(std::vector<Vec3> points) {
  points_ = std::move(points);
  dropSamples();
}

void Path::setClosed(bool closed) {
  closed_ = closed;
  dropSamples();
}

void Path::setSamplesPerSegment(int samples) {
  samplesPerSegment_ = samples;
  dropSamples();
}

const SampledPath& Path::sampleNow() const {
  const std::string where = "Path on \"" + entity().path() + "\"";
  if (samplesPerSegment_ < 1 || samplesPerSegment_ > kMaxSamplesPerSegment)
    log().warning(where + " has samplesPerSegment " + std::to_string(samplesPerSegment_) + "; using a value in [1, " +
                  std::to_string(kMaxSamplesPerSegment) + "]");
  sampled_ = samplePath(points_, closed_, samplesPerSegment_);
  // Fewer than two points also means length 0, so the second check is an else: one cause gives one
  // warning.
  if (points_.size() < 2)
    log().warning(where + " has " + std::to_string(points_.size()) + " control points; it needs at least 2 and has length 0");
  else if (sampled_->length <= 0.0f)
    log().warning(where + " has length 0: its control points all lie on one spot");
  return *sampled_;
}

PathVertex Path::vertexAt(float t, EndOfPath rule, std::size_t* near) const {
  const SampledPath& s = sampled();
  // The rule is applied to the fraction before scaling: at length 40, t = 1.25 reads distance 10
  // under Loop and 30 under Reverse.
  return s.at(applyEndOfPath(t, rule) * s.length, near);
}

// The 1 in w lets the matrix's translation act on the point.
Vec3 Path::worldPoint(const Mat4& world, const PathVertex& v) { return Vec3(world * Vec4(v.position, 1.0f)); }

Quat Path::worldRotation(const Mat4& world, const PathVertex& v) {
  // Directions go through the full matrix so a scaled path entity bends them as it bends points.
  const glm::mat3 m(world);
  return lookRotation(m * v.tangent, m * v.normal);
}

Vec3 Path::pointAt(float t, EndOfPath rule) const { return worldPoint(entity().localToWorld(), vertexAt(t, rule)); }

Quat Path::rotationAt(float t, EndOfPath rule) const {
  // A curve without length has no direction of travel to face along.
  if (length() <= 0.0f) return entity().rotation();
  return worldRotation(entity().localToWorld(), vertexAt(t, rule));
}

Path::Placement Path::placeAt(float t, EndOfPath rule, std::size_t* near) const {
  const Mat4 world = entity().localToWorld();
  const PathVertex v = vertexAt(t, rule, near);
  // The point still comes from the curve here; only the rotation falls back to the entity's.
  if (length() <= 0.0f) return {worldPoint(world, v), entity().rotation()};
  return {worldPoint(world, v), worldRotation(world, v)};
}

}  // namespace engine

#include "engine/physics/internal/box_shapes.h"

#include <algorithm>

namespace engine {
namespace {

// A box that borrows the faces of the first box of its size, which it keeps alive.
class SharedFacesBox final : public btBoxShape {
 public:
  SharedFacesBox(const btVector3& half, btScalar margin) : btBoxShape(half), half_(half) { setMargin(margin); }
  // The faces are the owner's to free.
  ~SharedFacesBox() override { m_polyhedron = nullptr; }

  void borrowFaces(std::shared_ptr<const btBoxShape> owner) {
    owner_ = std::move(owner);
    m_polyhedron = const_cast<btConvexPolyhedron*>(owner_->getConvexPolyhedron());
  }
  bool hasFaces() const { return owner_ != nullptr; }
  // The half extents it was asked for: those that name its faces.
  const btVector3& askedHalf() const { return half_; }

 private:
  btVector3 half_;
  std::shared_ptr<const btBoxShape> owner_;
};

btScalar thinEnoughMargin(const btVector3& half) {
  btBoxShape probe(half);
  return std::min(probe.getMargin(), btScalar(0.5) * std::min({half.x(), half.y(), half.z()}));
}

}  // namespace

std::unique_ptr<btBoxShape> BoxShapes::make(const btVector3& half, bool withFaces) {
  auto box = std::make_unique<SharedFacesBox>(half, thinEnoughMargin(half));
  if (withFaces) box->borrowFaces(facesFor(half, box->getMargin()));
  return box;
}

void BoxShapes::addFaces(btBoxShape& box) {
  auto* shared = dynamic_cast<SharedFacesBox*>(&box);
  if (shared && !shared->hasFaces())
    shared->borrowFaces(facesFor(shared->askedHalf(), shared->getMargin()));
}

std::shared_ptr<const btBoxShape> BoxShapes::facesFor(const btVector3& half, btScalar margin) {
  const Size size{half.x(), half.y(), half.z(), margin};
  auto it = faces_.find(size);
  if (it == faces_.end()) {
    if (faces_.size() >= kKeptSizes) dropUnused();
    auto owner = std::make_shared<btBoxShape>(half);
    owner->setMargin(margin);
    owner->initializePolyhedralFeatures();
    it = faces_.emplace(size, std::move(owner)).first;
  }
  return it->second;
}

void BoxShapes::dropUnused() {
  std::erase_if(faces_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace engine

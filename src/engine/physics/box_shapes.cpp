#include "engine/physics/box_shapes.h"

#include <algorithm>

namespace engine {
namespace {

// A box that borrows the faces of the first box of its size, which it keeps alive.
class SharedFacesBox final : public btBoxShape {
 public:
  SharedFacesBox(const btVector3& half, btScalar margin, std::shared_ptr<const btBoxShape> owner)
      : btBoxShape(half), owner_(std::move(owner)) {
    setMargin(margin);
    m_polyhedron = const_cast<btConvexPolyhedron*>(owner_->getConvexPolyhedron());
  }
  // The faces are the owner's to free.
  ~SharedFacesBox() override { m_polyhedron = nullptr; }

 private:
  std::shared_ptr<const btBoxShape> owner_;
};

}  // namespace

std::unique_ptr<btBoxShape> BoxShapes::make(const btVector3& half) {
  btBoxShape probe(half);
  const btScalar margin = std::min(probe.getMargin(), btScalar(0.5) * std::min({half.x(), half.y(), half.z()}));
  const Size size{half.x(), half.y(), half.z(), margin};
  auto it = faces_.find(size);
  if (it == faces_.end()) {
    if (faces_.size() >= kKeptSizes) dropUnused();
    auto owner = std::make_shared<btBoxShape>(half);
    owner->setMargin(margin);
    owner->initializePolyhedralFeatures();
    it = faces_.emplace(size, std::move(owner)).first;
  }
  return std::make_unique<SharedFacesBox>(half, margin, it->second);
}

void BoxShapes::dropUnused() {
  std::erase_if(faces_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace engine

#pragma once
// Destroys what a list owns from its first item to its last, then empties it. Objects give their
// ids back as they go, and the next objects made take them again in that order; a vector's own
// clear() goes in an order each C++ library picks for itself (libstdc++ from the front, libc++
// from the back), which would give the same scene other ids in the browser build.
#include <memory>
#include <vector>

namespace engine {

template <class T>
void clearFrontToBack(std::vector<std::unique_ptr<T>>& items) {
  for (auto& item : items) item.reset();
  items.clear();
}

}  // namespace engine

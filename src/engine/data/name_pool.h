#pragma once
// One copy of each name a scene asset's entities carry: the game scene's 25,000 entities have
// a few hundred names and tags between them ("Model", "Trunk", "Pole", ...).
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace engine {

class NamePool {
 public:
  // The pool's copy of `name`; it stays where it is until the pool goes.
  std::string_view keep(std::string_view name) {
    if (auto it = names_.find(name); it != names_.end()) return *it;
    return *names_.emplace(name).first;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_set<std::string, Hash, std::equal_to<>> names_;
};

}  // namespace engine

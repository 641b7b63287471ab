#pragma once
// The digest of the content a race ran on: every scene data file (.json) in the scene file's
// folder and below, by its path there and its bytes. A replay made on other content would
// play another race, so it is refused before it starts.
#include <cstdint>
#include <string>

namespace app::replay {

std::uint64_t contentDigest(const std::string& sceneFile);

}  // namespace app::replay

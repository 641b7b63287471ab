#pragma once
// Where the pieces of a playing particle effect are: dust puffs out and fades, confetti flies
// up in many colours, tumbles and falls. The same effect at the same moment always gives the
// same pieces, so a burst looks the same every time it plays.
#include <vector>

#include "engine/core/math.h"

namespace engine {
class ParticleEffect;
}

namespace app {

struct BurstPiece {
  engine::Mat4 model{1.0f};  // a unit box placed, turned and sized
  engine::Color color{1.0f};
};

// At most this many pieces are drawn, whatever the effect asks for.
inline constexpr int kMostBurstPieces = 400;

std::vector<BurstPiece> burstPieces(const engine::ParticleEffect& effect, engine::Vec3 origin);

}  // namespace app

#pragma once
// The keys the game reads in one frame as the bits of a Keys input (replay.h).
#include <array>
#include <cstdint>

#include "engine/device/device.h"

namespace app::replay {

inline constexpr std::array<engine::Key, 7> kKeys = {engine::Key::A,     engine::Key::Escape, engine::Key::Space,
                                                     engine::Key::Left,  engine::Key::Right,  engine::Key::Up,
                                                     engine::Key::Down};

inline std::uint8_t keyBits(const engine::Device& device) {
  std::uint8_t bits = device.backKeyDown() ? kBackKeyBit : 0;
  for (std::size_t i = 0; i < kKeys.size(); ++i)
    if (device.keyHeld(kKeys[i])) bits |= static_cast<std::uint8_t>(1u << i);
  return bits;
}

}  // namespace app::replay

#pragma once
// The shapes an image can show instead of a plain rectangle, made once as alpha masks that the
// UI painter tints with the image's colour.
#include <cstdint>
#include <string_view>
#include <vector>

namespace app {

enum class Sprite { None, Star };

// "" is a plain rectangle; "star"; an unknown name draws as a rectangle too, so the widget
// stays visible.
Sprite spriteFor(std::string_view name);

// A five-pointed star, point up, filling a `size` x `size` mask (rows from the top, one byte of
// coverage per pixel), its edge smoothed over about a pixel.
std::vector<std::uint8_t> starMask(int size);

}  // namespace app

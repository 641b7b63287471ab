// The star the results screen shows: solid in the middle and at its points, empty between
// the points and in the corners, so it reads as a star and not as a square.
#include <gtest/gtest.h>

#include <cmath>

#include "app/window/sprites.h"

namespace {

TEST(Sprites, NamesPickTheirShape) {
  EXPECT_EQ(app::spriteFor("star"), app::Sprite::Star);
  EXPECT_EQ(app::spriteFor(""), app::Sprite::None);
  EXPECT_EQ(app::spriteFor("heart"), app::Sprite::None);
}

TEST(Sprites, TheStarIsSolidAtItsCentreAndPointsAndEmptyBetweenThem) {
  constexpr int kSize = 100;
  const std::vector<std::uint8_t> mask = app::starMask(kSize);
  ASSERT_EQ(mask.size(), static_cast<std::size_t>(kSize * kSize));
  // Mask coordinates from the centre, y up, in mask sides.
  const auto at = [&](float x, float y) {
    const int col = static_cast<int>(std::floor((x + 0.5f) * kSize));
    const int row = static_cast<int>(std::floor((0.5f - y) * kSize));
    return mask[static_cast<std::size_t>(row * kSize + col)];
  };
  const struct {
    float x, y;
    bool solid;
    const char* where;
  } cases[] = {
      {0.0f, 0.0f, true, "centre"},
      {0.0f, 0.45f, true, "top point"},
      {0.4f, 0.12f, true, "right point"},
      {0.24f, -0.33f, true, "lower right point"},
      {0.2f, 0.25f, false, "between the top and the right point"},
      {0.0f, -0.3f, false, "between the two lower points"},
      {0.45f, 0.45f, false, "top right corner"},
      {-0.45f, -0.45f, false, "bottom left corner"},
  };
  for (const auto& c : cases) {
    if (c.solid) {
      EXPECT_EQ(at(c.x, c.y), 255) << c.where;
    } else {
      EXPECT_EQ(at(c.x, c.y), 0) << c.where;
    }
  }
  // Left and right halves mirror each other.
  for (int row = 0; row < kSize; ++row)
    for (int col = 0; col < kSize / 2; ++col)
      ASSERT_NEAR(mask[static_cast<std::size_t>(row * kSize + col)], mask[static_cast<std::size_t>(row * kSize + kSize - 1 - col)],
                  1) << row << "," << col;
}

}  // namespace

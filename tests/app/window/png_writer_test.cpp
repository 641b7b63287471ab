// Screenshots: the PNG file a viewer can open, read back with an independent decoder
// (stb_image), pixel for pixel, and compressed.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstring>
#include <stdexcept>

#include "app/window/png_writer.h"

namespace {

struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

Decoded decode(const std::vector<std::uint8_t>& png) {
  Decoded out;
  int channels = 0;
  // The final 4 asks for RGBA output whatever the file holds, while channels receives the file's
  // own count; checking that count catches a file stored without alpha.
  stbi_uc* pixels =
      stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &out.width, &out.height, &channels, 4);
  if (!pixels) return out;
  out.rgba.assign(pixels, pixels + static_cast<std::size_t>(out.width * out.height * 4));
  stbi_image_free(pixels);
  EXPECT_EQ(channels, 4);
  return out;
}

TEST(PngWriter, PixelsComeBackRowByRowFromTheTop) {
  const int w = 200, h = 100;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
  // A row is 800 bytes, so i / 800 is the row number. With i * 7 alone, row 8 would equal row 0
  // (6400 * 7 is a multiple of 256); the added term makes all 100 rows differ, so swapped rows are
  // caught.
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7 + i / 800);
  const Decoded d = decode(app::encodePng(w, h, rgba));
  // The sizes must hold first, or memcmp below could read past the decoded pixels.
  ASSERT_EQ(d.width, w);
  ASSERT_EQ(d.height, h);
  ASSERT_EQ(d.rgba.size(), rgba.size());
  for (int y = 0; y < h; ++y) {
    const std::size_t row = static_cast<std::size_t>(y * w * 4);
    ASSERT_EQ(std::memcmp(&d.rgba[row], &rgba[row], w * 4), 0) << "row " << y;
  }
}

TEST(PngWriter, AScreenOfFewColoursIsSmall) {
  // A game screen is mostly flat colour: a 720 x 1280 frame of plates and bars must come out
  // far below its raw 3.7 MB.
  const int w = 720, h = 1280;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
      // Plates of 90 by 160 pixels alternate, while blue steps up once in five rows, so the frame
      // is not one row repeated.
      const bool plate = (x / 90 + y / 160) % 2 == 0;
      p[0] = plate ? 240 : 20, p[1] = plate ? 140 : 25, p[2] = static_cast<std::uint8_t>(y / 5), p[3] = 255;
    }
  const std::vector<std::uint8_t> png = app::encodePng(w, h, rgba);
  EXPECT_LT(png.size(), 100'000u);
  EXPECT_EQ(decode(png).rgba, rgba);
}

TEST(PngWriter, RefusesPixelsThatDoNotMatchTheSize) {
  EXPECT_THROW(app::encodePng(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
  // Zero width matches an empty vector in byte count, so the size itself has to be refused.
  EXPECT_THROW(app::encodePng(0, 1, {}), std::invalid_argument);
}

TEST(PngWriter, SaysWhenTheFileCannotBeWritten) {
  std::string error;
  EXPECT_FALSE(app::writePng("/nonexistent-dir/shot.png", 1, 1, {1, 2, 3, 4}, error));
  EXPECT_EQ(error, "cannot write /nonexistent-dir/shot.png");
}

}  // namespace

// Screenshots: the PNG file a viewer can open. Read back here with a reader of the few parts
// the writer uses, checking every checksum with a plain bit-by-bit CRC.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "app/window/png_writer.h"

namespace {

std::uint32_t bigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint32_t slowCrc(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

struct Decoded {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> rows;  // filter byte + RGBA per row
};

Decoded decode(const std::vector<std::uint8_t>& png) {
  const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
  Decoded out;
  std::vector<std::uint8_t> zlib;
  std::size_t at = 8;
  std::string last;
  while (at + 12 <= png.size()) {
    const std::uint32_t length = bigEndian(&png[at]);
    const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
    EXPECT_EQ(bigEndian(&png[at + 8 + length]), slowCrc(&png[at + 4], 4 + length)) << type;
    const std::uint8_t* data = &png[at + 8];
    if (type == "IHDR") {
      out.width = bigEndian(data);
      out.height = bigEndian(data + 4);
      EXPECT_EQ(data[8], 8);  // bits per channel
      EXPECT_EQ(data[9], 6);  // RGBA
    } else if (type == "IDAT") {
      zlib.insert(zlib.end(), data, data + length);
    }
    last = type;
    at += 12 + length;
  }
  EXPECT_EQ(last, "IEND");
  EXPECT_EQ(at, png.size());
  // Stored deflate blocks: a header byte, LEN, ~LEN, the bytes; the last block has bit 0 set.
  std::size_t z = 2;
  for (bool final = false; !final;) {
    final = zlib.at(z) & 1;
    const std::size_t len = zlib.at(z + 1) | (zlib.at(z + 2) << 8);
    EXPECT_EQ(len ^ 0xFFFFu, static_cast<std::size_t>(zlib.at(z + 3) | (zlib.at(z + 4) << 8)));
    out.rows.insert(out.rows.end(), zlib.begin() + static_cast<std::ptrdiff_t>(z + 5),
                    zlib.begin() + static_cast<std::ptrdiff_t>(z + 5 + len));
    z += 5 + len;
  }
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : out.rows) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(bigEndian(&zlib.at(z)), (b << 16) | a);
  EXPECT_EQ(z + 4, zlib.size());
  return out;
}

TEST(PngWriter, PixelsComeBackRowByRowFromTheTop) {
  // 200 x 100 RGBA is more than one stored block holds.
  const int w = 200, h = 100;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7 + i / 800);
  const Decoded d = decode(app::encodePng(w, h, rgba));
  ASSERT_EQ(d.width, 200u);
  ASSERT_EQ(d.height, 100u);
  ASSERT_EQ(d.rows.size(), static_cast<std::size_t>(h * (w * 4 + 1)));
  for (int y = 0; y < h; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * (w * 4 + 1);
    ASSERT_EQ(d.rows[row], 0) << "row " << y;  // no filter
    ASSERT_EQ(std::memcmp(&d.rows[row + 1], &rgba[static_cast<std::size_t>(y * w * 4)], w * 4), 0) << "row " << y;
  }
}

TEST(PngWriter, RefusesPixelsThatDoNotMatchTheSize) {
  EXPECT_THROW(app::encodePng(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
  EXPECT_THROW(app::encodePng(0, 1, {}), std::invalid_argument);
}

TEST(PngWriter, SaysWhenTheFileCannotBeWritten) {
  std::string error;
  EXPECT_FALSE(app::writePng("/nonexistent-dir/shot.png", 1, 1, {1, 2, 3, 4}, error));
  EXPECT_EQ(error, "cannot write /nonexistent-dir/shot.png");
}

}  // namespace

/*
 * Encodes RGBA pixels to PNG in memory, then writes the bytes to a file. stb_image_write delivers
 * its output through the append callback, which collects it in a vector.
 */
#include "app/window/png_writer.h"

#include <stb_image_write.h>

#include <fstream>
#include <stdexcept>

namespace app {

namespace {

// The context is the vector encodePng passed in; each call adds to its end, so the output may come
// in several pieces.
void append(void* context, void* data, int size) {
  auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  // The casts come before the multiplication so that a large image does not overflow int.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    throw std::invalid_argument("encodePng: pixels do not match the size");
  std::vector<std::uint8_t> png;
  if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0)
    throw std::invalid_argument("encodePng: the image is too large to encode");
  return png;
}

bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
  // Encoding comes first, so pixels of the wrong size throw before an existing file is truncated.
  const std::vector<std::uint8_t> png = encodePng(width, height, rgba);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace app

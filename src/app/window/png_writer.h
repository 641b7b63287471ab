#pragma once
// Screenshots of the window as compressed PNG files (stb_image_write underneath), small enough
// to keep in the repository: the README's pictures are made this way.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// 8-bit RGBA pixels, rows from the top, `width * height * 4` bytes. Throws
// std::invalid_argument when the pixels do not match the size.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
// False with the reason in `error` when the file cannot be written.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace app

#pragma once
// Screenshots of the window as PNG files, for checking a frame by eye. The pixels are stored
// uncompressed (deflate's stored blocks): a shot of 720 x 1280 is about 3.7 MB, which is fine
// for a picture that is looked at and thrown away.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// 8-bit RGBA pixels, rows from the top, `width * height * 4` bytes.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
// False with the reason in `error` when the file cannot be written.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace app

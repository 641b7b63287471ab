#pragma once
// Reading a file the player names (a scene, an included file, a script): only a regular file,
// and only up to a size no content of the game comes near, so that a device or a pipe given
// by mistake is an error instead of a read that never ends.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

inline constexpr std::uintmax_t kMaxContentFileBytes = 64ull * 1024 * 1024;

// The whole file into `out`; otherwise why not ("is a folder, not a file", "is larger than
// the 64 MB limit", ...), with `missing` set when there is nothing at the path at all.
std::optional<std::string> readContentFile(const std::filesystem::path& file, std::string& out, bool& missing);

}  // namespace engine

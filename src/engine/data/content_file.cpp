#include "engine/data/content_file.h"

#include <fstream>
#include <vector>

namespace engine {

std::optional<std::string> readContentFile(const std::filesystem::path& file, std::string& out, bool& missing) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  missing = !fs::exists(status);
  if (missing) return "cannot read it: there is no such file";
  if (fs::is_directory(status)) return "it is a folder, not a file";
  if (!fs::is_regular_file(status)) return "it is not a regular file (a device, pipe or socket)";
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) return "cannot read it: " + error.message();
  if (size > kMaxContentFileBytes)
    return "it is larger than the " + std::to_string(kMaxContentFileBytes / (1024 * 1024)) + " MB limit";
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot read it";
  // In large blocks: the levels are megabytes, and a character at a time is slow to start.
  out.clear();
  out.reserve(static_cast<std::size_t>(size));
  std::vector<char> block(std::size_t{1} << 16);
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
    out.append(block.data(), static_cast<std::size_t>(in.gcount()));
    // A file that grew while it was read is held to the same limit.
    if (out.size() > kMaxContentFileBytes) {
      out.clear();
      return "it is larger than the " + std::to_string(kMaxContentFileBytes / (1024 * 1024)) + " MB limit";
    }
  }
  return std::nullopt;
}

}  // namespace engine

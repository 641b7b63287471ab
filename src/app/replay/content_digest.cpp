/*
 * Hashes the scene file's bare name, then the relative path, size and bytes of each readable .json
 * file found below its folder, so the number does not depend on where that folder lies.
 */
#include "app/replay/content_digest.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/replay/fnv_hash.h"
#include "engine/data/content_file.h"

namespace app::replay {

std::uint64_t contentDigest(const std::string& sceneFile) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(sceneFile).parent_path().empty() ? fs::path(".") : fs::path(sceneFile).parent_path();
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path().lexically_relative(folder));
  // Directory iteration promises no order and the hash depends on order, so unsorted paths could
  // give the same content two digests.
  std::sort(files.begin(), files.end());
  Fnv1a h;
  h.bytes(fs::path(sceneFile).filename().generic_string());
  for (const fs::path& f : files) {
    std::string bytes;
    bool missing = false;
    if (engine::readContentFile(folder / f, bytes, missing)) continue;  // what the loader cannot read plays no part
    h.bytes(f.generic_string());
    // The size marks where this file's bytes end and the next path begins.
    h.u64(bytes.size());
    h.words(bytes);
  }
  return h.value();
}

}  // namespace app::replay

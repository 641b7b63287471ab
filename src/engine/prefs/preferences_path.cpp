#include <cstdlib>
#include <optional>

#include "engine/prefs/preferences.h"

namespace engine {
namespace {

// A folder named by the environment counts only when it is set to an absolute path; the
// XDG rules say to ignore relative ones, and a relative HOME would land in the working folder.
std::optional<std::filesystem::path> absoluteFolderFrom(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::filesystem::path folder(value);
  if (!folder.is_absolute()) return std::nullopt;
  return folder;
}

}  // namespace

std::filesystem::path defaultPreferencesPath() {
  if (auto data = absoluteFolderFrom("XDG_DATA_HOME")) return *data / "crashway" / "progress.db";
  if (auto home = absoluteFolderFrom("HOME")) {
    return *home / ".local" / "share" / "crashway" / "progress.db";
  }
  return std::filesystem::path(".") / "crashway-progress.db";
}

}  // namespace engine

#pragma once
// A fresh folder for a throwaway progress file (a campaign, a --level run without --prefs),
// removed with everything in it on the way out. Its path is empty when none could be made.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace app {

class ThrowawayFolder {
 public:
  ThrowawayFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "crashway-XXXXXX").string();
    if (mkdtemp(name.data())) path_ = name;
  }
  ~ThrowawayFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ThrowawayFolder(const ThrowawayFolder&) = delete;
  ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace app

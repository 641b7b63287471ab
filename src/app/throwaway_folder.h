#pragma once
// A fresh folder for a throwaway progress file (a campaign, a --level run without --prefs),
// removed with everything in it on the way out. It is made in TMPDIR when that is set, else in
// /tmp; its path is empty, and problem() says why in words, when none could be made (a TMPDIR
// that is missing, not a folder or not an absolute path among them).
#include <filesystem>
#include <string>

namespace app {

class ThrowawayFolder {
 public:
  ThrowawayFolder();
  ~ThrowawayFolder();
  ThrowawayFolder(const ThrowawayFolder&) = delete;
  ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  const std::string& problem() const { return problem_; }

 private:
  std::filesystem::path path_;
  std::string problem_;
};

}  // namespace app

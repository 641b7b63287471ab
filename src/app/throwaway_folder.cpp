/*
 * Makes a uniquely named folder and deletes it with the object; path_ is set only on success, so
 * an empty path_ both marks a failure and keeps the destructor from removing anything.
 */
#include "app/throwaway_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <system_error>

namespace app {
namespace {

// TMPDIR when it is set, else /tmp. One that is not an absolute path to a folder is refused
// rather than guessed at.
std::optional<std::filesystem::path> temporaryFolder(std::string& problem) {
  const char* set = std::getenv("TMPDIR");
  // A TMPDIR set to nothing counts as unset.
  if (set == nullptr || *set == '\0') return "/tmp";
  const std::filesystem::path folder(set);
  if (!folder.is_absolute()) {
    problem = "TMPDIR (" + folder.string() + ") is not an absolute path";
    return std::nullopt;
  }
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    problem = "TMPDIR (" + folder.string() + ") is not a folder" + (error ? ": " + error.message() : "");
    return std::nullopt;
  }
  return folder;
}

}  // namespace

ThrowawayFolder::ThrowawayFolder() {
  const std::optional<std::filesystem::path> temporary = temporaryFolder(problem_);
  if (!temporary) return;
  // mkdtemp writes over the six X's in place, so it needs this writable string, which then holds
  // the real path.
  std::string name = (*temporary / "crashway-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) {
    problem_ = "cannot make a folder for a throwaway progress file in " + temporary->string() + ": " +
               std::generic_category().message(errno);
    return;
  }
  path_ = name;
}

ThrowawayFolder::~ThrowawayFolder() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace app

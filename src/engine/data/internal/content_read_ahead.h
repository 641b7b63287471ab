#pragma once
// Content files read and parsed ahead of the loader, a few at once on threads of their own:
// the game scene's 63 level files are most of a load's work, and each one's parse is its own.
// The loader takes each file's outcome when it comes to that file's include, and reports what
// went wrong there, as if it had read the file itself then.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/content_json.h"

namespace engine {

struct ParsedFile {
  ContentDocument content;
  std::optional<std::string> problem;  // why the text is not content (parseContentJson)
};

struct ReadFile {
  std::optional<std::string> problem;  // why the file could not be read (readContentFile)
  bool missing = false;
  std::uintmax_t bytes = 0;
  ParsedFile parsed;
};

ReadFile readAndParse(const std::filesystem::path& file);

class ContentReadAhead {
 public:
  // Each file as (identity, path): the identity is what take() is asked with.
  using Files = std::vector<std::pair<std::filesystem::path, std::filesystem::path>>;

  ContentReadAhead() = default;
  ~ContentReadAhead();
  ContentReadAhead(const ContentReadAhead&) = delete;
  ContentReadAhead& operator=(const ContentReadAhead&) = delete;

  // Starts reading `files`, in their order; no file is started once `byteBudget` bytes have
  // been read (the loader would stop there too).
  void start(Files files, std::uintmax_t byteBudget);
  // The file's outcome, waiting for it if need be; nothing when it was not read ahead (not
  // among the files, left out by the budget, or taken already).
  std::optional<ReadFile> take(const std::filesystem::path& identity);

 private:
  void work();

  Files files_;
  std::uintmax_t budget_ = 0;
  std::vector<std::promise<std::optional<ReadFile>>> promised_;
  std::vector<std::future<std::optional<ReadFile>>> outcomes_;
  std::vector<bool> taken_;
  std::atomic<std::size_t> next_{0};
  std::atomic<std::uintmax_t> bytesRead_{0};
  std::vector<std::future<void>> workers_;  // last: they end before what they fill goes
};

}  // namespace engine

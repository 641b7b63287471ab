#pragma once
// Content files read and parsed ahead of the loader, a few at once on threads of their own:
// the game scene's 63 level files are most of a load's work, and each one's parse is its own.
// The loader takes each file's outcome when it comes to that file's include, and reports what
// went wrong there, as if it had read the file itself then.
// The threads may start before the files are known: a thread cannot start while another
// thread of the program loads a library (the window's GL driver loads beside the scene's
// reading, for tens of milliseconds), so the loader of a scene file starts them before it
// reads the file, and the loader of a text as soon as it knows how many files it includes.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <future>
#include <mutex>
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

  // Starts the threads for about `files` files, to wait for start(); once only.
  void startThreads(std::size_t files);
  // Starts reading `files`, in their order; no file is started once `byteBudget` bytes have
  // been read (the loader would stop there too). Once only.
  void start(Files files, std::uintmax_t byteBudget);
  // The file's outcome, waiting for it if need be; nothing when it was not read ahead (not
  // among the files, left out by the budget, or taken already).
  std::optional<ReadFile> take(const std::filesystem::path& identity);

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable started_;
  bool ready_ = false;  // the files are given, or nothing will be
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

#include "engine/data/internal/content_read_ahead.h"

#include <algorithm>
#include <thread>

#include "engine/data/content_file.h"

namespace engine {

namespace {

// A few threads keep the parsing ahead of the loader without crowding a small machine.
constexpr unsigned kMostWorkers = 4;

unsigned workersToStart(std::size_t files) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  (void)files;
  return 0;  // no threads in the page: the loader reads each file when it comes to it
#else
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::min<std::size_t>(files, std::min(kMostWorkers, cores)));
#endif
}

}  // namespace

ReadFile readAndParse(const std::filesystem::path& file) {
  ReadFile out;
  std::string text;
  out.problem = readContentFile(file, text, out.missing);
  if (out.problem) return out;
  out.bytes = text.size();
  out.parsed.problem = parseContentJson(std::move(text), out.parsed.content);
  return out;
}

void ContentReadAhead::startThreads(std::size_t files) {
  if (!workers_.empty()) return;
  for (unsigned i = workersToStart(files); i > 0; --i)
    workers_.push_back(std::async(std::launch::async, [this] { work(); }));
}

ContentReadAhead::~ContentReadAhead() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    next_ = files_.size();  // nothing more is started
    ready_ = true;          // threads still waiting for files end
  }
  started_.notify_all();
  workers_.clear();  // each waits for its thread
}

void ContentReadAhead::start(Files files, std::uintmax_t byteBudget) {
  startThreads(files.size());
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (ready_) return;
    files_ = std::move(files);
    budget_ = byteBudget;
    promised_.resize(files_.size());
    for (auto& p : promised_) outcomes_.push_back(p.get_future());
    taken_.assign(files_.size(), false);
    ready_ = true;
  }
  started_.notify_all();
}

void ContentReadAhead::work() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    started_.wait(lock, [this] { return ready_; });
  }
  for (std::size_t i = next_++; i < files_.size(); i = next_++) {
    if (bytesRead_ > budget_) {
      promised_[i].set_value(std::nullopt);
      continue;
    }
    try {
      ReadFile read = readAndParse(files_[i].second);
      bytesRead_ += read.bytes;
      promised_[i].set_value(std::move(read));
    } catch (...) {
      promised_[i].set_exception(std::current_exception());  // thrown where the loader takes it
    }
  }
}

std::optional<ReadFile> ContentReadAhead::take(const std::filesystem::path& identity) {
  if (workers_.empty() || !ready_) return std::nullopt;
  const auto it = std::find_if(files_.begin(), files_.end(), [&](const auto& f) { return f.first == identity; });
  if (it == files_.end()) return std::nullopt;
  const auto i = static_cast<std::size_t>(it - files_.begin());
  if (taken_[i]) return std::nullopt;
  taken_[i] = true;
  return outcomes_[i].get();
}

}  // namespace engine

/*
 * Each line goes through write(), which records it before passing it to the sink.
 */
#include "engine/core/log.h"

#include <algorithm>

namespace engine {

void Log::debug(std::string_view text) { write(LogLevel::Debug, text); }
void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }

void Log::setSink(Sink sink) {
  sink_ = std::move(sink);
  // An empty sink leaves the backlog waiting for a real one; later sinks get no replay.
  if (everSunk_ || !sink_) return;
  everSunk_ = true;
  if (droppedBeforeSink_ > 0)
    sink_({LogLevel::Warning, std::to_string(droppedBeforeSink_) + " earlier log lines were left out"});
  for (const LogLine& line : lines_) sink_(line);
}

void Log::write(LogLevel level, std::string_view text) {
  if (lines_.size() == kKeptLines) {
    lines_.pop_front();
    // Counted only until a first sink connects: after 2003 early lines, that sink gets a warning
    // about 3, then the 2000 kept.
    if (!everSunk_) ++droppedBeforeSink_;
  }
  lines_.push_back({level, std::string(text)});
  if (sink_) sink_(lines_.back());
}

int Log::count(std::string_view text) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace engine

#pragma once
// The engine log: plain information and warning lines, and debug lines. The game writes its
// milestones and misconfigurations here; the front ends print them and tests capture them.
// Debug lines are the ones that repeat while the game plays (a camera shake at every hammer
// slam, a part put back on every rebuild): kept in the record like the others, but the
// consoles leave them out unless asked for them (--verbose).
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  // How many of the latest lines the in-memory record keeps: enough for tests and for
  // start-up lines written before a console is connected, and bounded however long the
  // game runs.
  static constexpr std::size_t kKeptLines = 2000;

  void debug(std::string_view text);
  void info(std::string_view text);
  void warning(std::string_view text);

  // Where lines go besides the in-memory record (the front ends print them). The first sink
  // also receives the lines written before it was connected, so nothing logged at start-up
  // is lost.
  void setSink(Sink sink);

  // The latest lines (up to kKeptLines); tests read and clear it.
  const std::deque<LogLine>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  // How many kept lines carry exactly this text (any level).
  int count(std::string_view text) const;
  bool contains(std::string_view text) const { return count(text) > 0; }

 private:
  void write(LogLevel level, std::string_view text);

  std::deque<LogLine> lines_;
  Sink sink_;
  bool everSunk_ = false;
  std::size_t droppedBeforeSink_ = 0;  // start-up lines that fell out of the record unprinted
};

}  // namespace engine

#pragma once
// The engine log: plain information and warning lines. The game writes its milestones and
// misconfigurations here; the headless runner prints them and tests capture them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  void info(std::string_view text);
  void warning(std::string_view text);

  // Where lines go besides the in-memory record (the headless runner prints them).
  void setSink(Sink sink) { sink_ = std::move(sink); }

  // Every line written so far; tests read and clear it.
  const std::vector<LogLine>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  // How many lines carry exactly this text (any level).
  int count(std::string_view text) const;
  bool contains(std::string_view text) const { return count(text) > 0; }

 private:
  void write(LogLevel level, std::string_view text);

  std::vector<LogLine> lines_;
  Sink sink_;
};

}  // namespace engine

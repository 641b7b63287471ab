/*
 * Builds the log sink for standard output, which drops debug lines unless the captured flag allows
 * them.
 */
#include "app/console_log.h"

#include <iostream>

namespace app {

engine::Log::Sink consoleSink(bool verbose) {
  return [verbose](const engine::LogLine& line) {
    if (line.level == engine::LogLevel::Debug && !verbose) return;
    std::cout << (line.level == engine::LogLevel::Warning ? "warning: " : "") << line.text << '\n';
  };
}

}  // namespace app

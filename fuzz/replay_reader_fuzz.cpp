// libFuzzer target: any bytes as a replay file. The reader must answer with a replay or with
// the reason it refuses the file; anything else (a crash, a sanitizer report, a hang, a huge
// allocation) is a fault to fix and to keep under tests/data/fuzz_crashes/. A replay it
// accepts must write back to the very bytes it came from.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/replay/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const app::replay::ReplayRead read = app::replay::decodeReplay(bytes);
  if (read.replay.has_value() == !read.error.empty()) __builtin_trap();  // a replay comes with no error, and only then
  if (read.replay && app::replay::encodeReplay(*read.replay) != bytes) __builtin_trap();
  return 0;
}

// libFuzzer target: any bytes as a replay file. The reader must answer with a replay or with
// the reason it refuses the file; anything else (a crash, a sanitizer report, a hang, a huge
// allocation) is a fault to fix and to keep under tests/data/fuzz_crashes/. A replay it
// accepts must write back as a file that reads back to the same replay.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/replay/byte_stream.h"
#include "app/replay/fnv_hash.h"
#include "app/replay/replay_file.h"

namespace {

void check(std::string_view bytes) {
  const app::replay::ReplayRead read = app::replay::decodeReplay(bytes);
  if (read.replay.has_value() == !read.error.empty()) __builtin_trap();  // a replay comes with no error, and only then
  if (!read.replay) return;
  // What it read writes as a file that reads back to itself (the bytes given may spell the
  // same numbers longer, or one run of frames as two).
  const std::string written = app::replay::encodeReplay(*read.replay);
  const app::replay::ReplayRead again = app::replay::decodeReplay(written);
  if (!again.replay || app::replay::encodeReplay(*again.replay) != written) __builtin_trap();
}

}  // namespace

// Each input as it is, and with its last eight bytes made its check, so that the fuzzer
// reaches the races behind the check as well as the check itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check(bytes);
  if (size < 8) return 0;
  app::replay::ByteWriter signedBytes;
  signedBytes.raw(bytes.substr(0, size - 8));
  signedBytes.fixed64(app::replay::fnv1a(bytes.substr(0, size - 8)));
  check(signedBytes.bytes());
  return 0;
}

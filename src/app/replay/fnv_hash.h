#pragma once
// FNV-1a, 64 bits: the replay's check over its bytes, the content's digest and the race
// digest's parts. Not for secrets; only to tell one state or file from another.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/bit_copy.h"

namespace app::replay {

class Fnv1a {
 public:
  void bytes(std::string_view s) {
    for (unsigned char c : s) {
      hash_ ^= c;
      hash_ *= 0x100000001b3ull;
    }
  }
  void u64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (v >> (8 * i)) & 0xFFu;
      hash_ *= 0x100000001b3ull;
    }
  }
  // Long runs of bytes eight at a time (the content is megabytes): FNV's step on whole words.
  void words(std::string_view s) {
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
      std::uint64_t w = 0;
      std::memcpy(&w, s.data() + i, 8);
      hash_ ^= w;
      hash_ *= 0x100000001b3ull;
    }
    bytes(s.substr(i));
  }
  void number(std::int64_t v) { u64(static_cast<std::uint64_t>(v)); }
  // Floats by their bits: a replay must match to the last bit, not roughly.
  void real(float v) { u64(engine::bitCopy<std::uint32_t>(v)); }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

inline std::uint64_t fnv1a(std::string_view s) {
  Fnv1a h;
  h.bytes(s);
  return h.value();
}

}  // namespace app::replay

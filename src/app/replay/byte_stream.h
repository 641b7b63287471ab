#pragma once
// The replay file's building blocks: little-endian whole numbers of a fixed width, variable-
// length counts, doubles and floats by their bits, and short texts. The reader never reads
// past its end: a read that would stops the reader, and every later read gives zero.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/bit_copy.h"

namespace app::replay {

class ByteWriter {
 public:
  void u8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void fixed64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void fixed32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void count(std::uint64_t v) {
    for (; v >= 0x80; v >>= 7) u8(static_cast<std::uint8_t>(v | 0x80));
    u8(static_cast<std::uint8_t>(v));
  }
  // Signed numbers, small ones short whatever their sign.
  void number(std::int64_t v) { count((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
  void flag(bool v) { u8(v ? 1 : 0); }
  void real(double v) { fixed64(engine::bitCopy<std::uint64_t>(v)); }
  void real32(float v) { fixed32(engine::bitCopy<std::uint32_t>(v)); }
  void text(std::string_view s) {
    count(s.size());
    out_.append(s);
  }
  void raw(std::string_view s) { out_.append(s); }

  const std::string& bytes() const { return out_; }

 private:
  std::string out_;
};

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : in_(bytes) {}

  // False once a read ran past the end or met a count too long to be one.
  bool good() const { return good_; }
  std::size_t left() const { return good_ ? in_.size() - at_ : 0; }

  std::uint8_t u8() {
    if (!good_ || at_ >= in_.size()) return fail();
    return static_cast<std::uint8_t>(in_[at_++]);
  }
  std::uint64_t fixed64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t{u8()} << (8 * i);
    return v;
  }
  std::uint32_t fixed32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t{u8()} << (8 * i);
    return v;
  }
  std::uint64_t count() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = u8();
      v |= std::uint64_t{b & 0x7Fu} << shift;
      if (!(b & 0x80)) return good_ ? v : 0;
    }
    return fail();
  }
  std::int64_t number() {
    const std::uint64_t v = count();
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
  }
  std::uint8_t flagByte() { return u8(); }
  double real() { return engine::bitCopy<double>(fixed64()); }
  float real32() { return engine::bitCopy<float>(fixed32()); }
  // Texts longer than `longest` stop the reader.
  std::string text(std::size_t longest) {
    const std::uint64_t n = count();
    if (n > longest || n > left()) return fail(), std::string();
    std::string s(in_.substr(at_, n));
    at_ += n;
    return s;
  }

 private:
  std::uint8_t fail() {
    good_ = false;
    return 0;
  }

  std::string_view in_;
  std::size_t at_ = 0;
  bool good_ = true;
};

}  // namespace app::replay

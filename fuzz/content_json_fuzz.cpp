// libFuzzer target: any bytes as a content file, read whole through JsonValue as the field
// readers read it. Lists of numbers are kept as their text and read back from there: whatever
// parses must read the same with every array stored value by value (a comment after each '['
// keeps them so). A difference, a crash or a sanitizer report is a fault to fix and to keep
// under tests/data/fuzz_crashes/.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/content_json.h"
#include "engine/data/json_value.h"

namespace {

// The same text with a comment after every '[' that begins an array: none inside a string
// or a comment.
std::string storedOneByOne(const std::string& text) {
  std::string out;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t end = i + 1;  // what is copied as it is
    if (text[i] == '"') {
      while (end < n && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
      end = std::min(end + 1, n);
    } else if (text.compare(i, 2, "//") == 0) {
      end = std::min(text.find_first_of(std::string("\n\r\0", 3), i + 2), n);
    } else if (text.compare(i, 2, "/*") == 0) {
      end = std::min(text.find("*/", i + 2), n - 2) + 2;
    }
    out.append(text, i, end - i);
    if (text[i] == '[') out += "/**/";
    i = end - 1;
  }
  return out;
}

void check(bool same) {
  if (!same) __builtin_trap();
}

void compare(const engine::JsonValue& kept, const engine::JsonValue& stored) {
  check(kept.describe() == stored.describe() && kept.size() == stored.size() && kept.text() == stored.text() &&
        kept.pointer() == stored.pointer());
  if (stored.isNumber())
    check(kept.asNumber() == stored.asNumber() && std::signbit(kept.asNumber()) == std::signbit(stored.asNumber()) &&
          kept.asInteger() == stored.asInteger());
  for (std::size_t i = 0; stored.isArray() && i < stored.size(); ++i) compare(kept.at(i), stored.at(i));
  if (stored.isObject())
    for (const std::string& key : stored.keys()) compare(kept.get(key), stored.get(key));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::ContentDocument kept, stored;
  if (engine::parseContentJson(text, kept) || engine::parseContentJson(storedOneByOne(text), stored)) return 0;
  const std::string base = "/";
  compare(engine::JsonValue(&kept.root(), base), engine::JsonValue(&stored.root(), base));
  return 0;
}

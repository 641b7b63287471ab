// libFuzzer target: any bytes as a content file, read whole through JsonValue as the field
// readers read it. Lists of numbers are kept as their text and read back from there: whatever
// parses must read the same with every array stored value by value (a comment after each '['
// keeps them so). A difference, a crash or a sanitizer report is a fault to fix and to keep
// under tests/data/fuzz_crashes/.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/content_json.h"
#include "engine/data/json_value.h"

namespace {

std::string storedOneByOne(const std::string& text) {
  std::string out;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (inString && text[i] == '\\' && i + 1 < text.size()) out += text[++i];
    else if (text[i] == '"') inString = !inString;
    else if (!inString && text[i] == '[') out += "/**/";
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

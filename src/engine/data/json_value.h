#pragma once
// A read-only view of one value in a content file, with its location for error messages.
// Field readers use it so that no JSON library type appears in engine or game headers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A key as it stands in a JSON pointer: '~' and '/' escaped.
std::string jsonPointerKey(std::string_view key);

class JsonValue {
 public:
  // `node` is the underlying parsed value; `pointer` its JSON pointer within the file.
  JsonValue(const void* node, std::string pointer) : node_(node), pointer_(std::move(pointer)) {}

  bool isNull() const;
  bool isBool() const;
  bool isNumber() const;
  bool isInteger() const;
  bool isString() const;
  bool isArray() const;
  bool isObject() const;

  bool asBool() const;
  double asNumber() const;
  // An integer beyond the signed 64-bit range reads as the nearest end of that range.
  std::int64_t asInteger() const;
  std::string asString() const;

  std::size_t size() const;
  JsonValue at(std::size_t i) const;
  bool has(std::string_view key) const;
  JsonValue get(std::string_view key) const;
  std::vector<std::string> keys() const;

  // The value as it would be written in the file, shortened for messages.
  std::string text() const;
  // "a string", "a number", "an array", ... for messages.
  std::string describe() const;
  const std::string& pointer() const { return pointer_; }
  const void* node() const { return node_; }

 private:
  const void* node_;
  std::string pointer_;
};

}  // namespace engine

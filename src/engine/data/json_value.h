#pragma once
// A read-only view of one value in a content file, with its location for error messages.
// Field readers use it so that no JSON library type appears in engine or game headers.
// The location is spelled out only when asked for (an error): a value taken from another
// (at, get) names its place through the one it came from, so keep it no longer than that one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A key as it stands in a JSON pointer: '~' and '/' escaped.
std::string jsonPointerKey(std::string_view key);

class JsonValue {
 public:
  // `node` is the underlying parsed value at JSON pointer `base` within the file, or at `key`
  // under `base`; `base` must outlive the value.
  JsonValue(const void* node, const std::string& base) : node_(node), base_(&base) {}
  JsonValue(const void* node, const std::string& base, std::string_view key)
      : node_(node), base_(&base), place_(Place::Key), key_(key) {}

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
  std::string pointer() const;
  const void* node() const { return node_; }

 private:
  enum class Place { Base, Key, Index };
  JsonValue(const void* node, const JsonValue& parent, Place place, std::string_view key, std::size_t index)
      : node_(node), parent_(&parent), place_(place), key_(key), index_(index) {}

  const void* node_;
  const JsonValue* parent_ = nullptr;  // the value this one was taken from, or null
  const std::string* base_ = nullptr;  // without a parent: where the value, or its key, stands
  Place place_ = Place::Base;
  std::string_view key_;
  std::size_t index_ = 0;
};

}  // namespace engine

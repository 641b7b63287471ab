#pragma once
// A read-only view of one value in a content file, with its location for error messages.
// Field readers use it, so that the parsed document's layout stays the loader's own.
// The location is spelled out only when asked for (an error): it is found then by looking for
// the value inside the one the reader was handed, so reading costs no strings.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/content_json.h"

namespace engine {

// A key as it stands in a JSON pointer: '~' and '/' escaped.
std::string jsonPointerKey(std::string_view key);

class JsonValue {
 public:
  // `node` is the underlying parsed value at JSON pointer `base` within the file, or at `key`
  // under `base`; `base` and `key` must outlive the value and every value taken from it.
  JsonValue(const JsonNode* node, const std::string& base) : node_(*node), stored_(node), top_(node), base_(&base) {}
  JsonValue(const JsonNode* node, const std::string& base, std::string_view key)
      : node_(*node), stored_(node), top_(node), base_(&base), key_(key), keyed_(true) {}

  // Readers ask these for every value of a level, so they are inline.
  bool isNull() const { return node_.kind == JsonNode::Kind::Null; }
  bool isBool() const { return node_.isBool(); }
  bool isNumber() const { return node_.isNumber(); }
  bool isInteger() const { return node_.isInteger(); }
  bool isString() const { return node_.isString(); }
  bool isArray() const { return node_.isArray(); }
  bool isObject() const { return node_.isObject(); }

  bool asBool() const;
  double asNumber() const;
  // An integer beyond the signed 64-bit range reads as the nearest end of that range.
  std::int64_t asInteger() const;
  std::string asString() const;
  // The same bytes where the document keeps them: for looking up, valid while the document is.
  std::string_view asStringView() const;

  // Elements of an array or members of an object; 0 for other values.
  std::size_t size() const { return isArray() || isObject() ? node_.size : 0; }
  JsonValue at(std::size_t i) const;
  bool has(std::string_view key) const { return node_.find(key) != nullptr; }
  JsonValue get(std::string_view key) const;
  std::vector<std::string> keys() const;

  // The value as it would be written in the file, shortened for messages.
  std::string text() const;
  // "a string", "a number", "an array", ... for messages.
  std::string describe() const;
  std::string pointer() const;

 private:
  // A stored value found inside `from`'s: it shares where `from`'s top value stands.
  JsonValue(const JsonNode* node, const JsonValue& from)
      : node_(*node), stored_(node), top_(from.top_), base_(from.base_), key_(from.key_), keyed_(from.keyed_) {}
  // A reader asked for what the value is not: a fault in the reader, not in the content.
  [[noreturn]] static void misread(const char* what);

  // The value itself: an element of a list of numbers exists only here, read from the text.
  JsonNode node_;
  const JsonNode* stored_;     // node_ as stored, or the list of numbers it was read from
  const char* at_ = nullptr;   // where node_ begins in the text, when read from such a list
  // When node_ is such a list: where element nextIndex_ begins, once the one before was read.
  mutable const char* next_ = nullptr;
  mutable std::size_t nextIndex_ = 0;
  const JsonNode* top_;        // the value the reader was handed; stored_ lies within it
  const std::string* base_;    // where top_, or the key it stands at, is in the file
  std::string_view key_;       // top_'s key under base_, when keyed_
  bool keyed_ = false;
};

}  // namespace engine

#pragma once
// The parsed text of a content file, for the loader and the field readers (through JsonValue).
// The levels are megabytes of JSON read once at start-up, so a file is parsed in one pass into
// values that live in a few large blocks freed at once, a string without escapes is a view into
// the text itself, and so is a list of numbers (or of points): its elements are read from the
// text when asked for.
// Hostile text is an error with its place in the file, never an exception or a deep recursion.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Containers may nest this deep; the game's own files use a few dozen levels.
inline constexpr std::size_t kMaxContentNesting = 256;

struct JsonMember;
struct JsonNumberList;

// One value. Objects keep their keys sorted (byte order), each key once: when a key repeats,
// its last value counts.
struct JsonNode {
  // A whole number is Integer when it has a minus sign, Unsigned when not; one beyond 64 bits,
  // or with a fraction or an exponent, is Double.
  enum class Kind : std::uint8_t { Null, Bool, Integer, Unsigned, Double, String, Array, Object };
  // Where an array's elements are: stored value by value (items), or read from the text when
  // asked for (lists of numbers, and lists of short lists of numbers): from `chars` on, or for
  // a long list from `list`, which marks where every few elements begin.
  enum class Layout : std::uint8_t { Stored, Text, TextWithMarks };

  Kind kind = Kind::Null;
  bool boolean = false;
  Layout layout = Layout::Stored;
  std::uint32_t size = 0;  // bytes of a string, elements of an array, members of an object
  union {
    std::int64_t integer = 0;
    std::uint64_t whole;
    double number;
    const char* chars;  // a string's bytes; an array kept as Text: the text after its '['
    const JsonNode* items;
    const JsonNumberList* list;
    const JsonMember* members;
  };

  bool isString() const { return kind == Kind::String; }
  bool isArray() const { return kind == Kind::Array; }
  bool isObject() const { return kind == Kind::Object; }
  bool isBool() const { return kind == Kind::Bool; }
  bool isInteger() const { return kind == Kind::Integer || kind == Kind::Unsigned; }
  bool isNumber() const { return isInteger() || kind == Kind::Double; }

  // Empty for a value of another kind.
  std::string_view string() const { return isString() ? std::string_view(chars, size) : std::string_view(); }
  // Element `i` (below `size`) of an array: the stored element itself, or one made into `made`
  // where the array is not stored value by value (objects and strings always are).
  const JsonNode& item(std::size_t i, JsonNode& made) const;
  std::span<const JsonMember> object() const;
  // The member's value, or null when this is no object or has no such key.
  const JsonNode* find(std::string_view key) const;

 private:
  const JsonNode& itemFromText(std::size_t i, JsonNode& made) const;
};

// A long list of numbers kept as text: marks[k] is where element (k + 1) * kNumberListStride
// begins, in bytes from `first` (the text after the list's '[').
struct JsonNumberList {
  const char* first;
  const std::uint32_t* marks;
};

struct JsonMember {
  std::string_view key;
  JsonNode value;
};

inline const JsonNode& JsonNode::item(std::size_t i, JsonNode& made) const {
  return layout == Layout::Stored ? items[i] : itemFromText(i, made);
}
inline std::span<const JsonMember> JsonNode::object() const {
  return isObject() ? std::span<const JsonMember>(members, size) : std::span<const JsonMember>();
}

// A parsed file: its text, its values and the root value. Moving it keeps every value and
// view where it is.
class ContentDocument {
 public:
  const JsonNode& root() const { return root_; }

 private:
  friend class ContentParser;
  std::unique_ptr<const std::string> text_;  // in place, so that views into it stay valid
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  JsonNode root_;
};

// Parses `text` (comments allowed) into `out`. On failure: "/json/pointer: what is wrong", or
// "parse error at line L, column C: ..." when no value is at fault.
std::optional<std::string> parseContentJson(std::string text, ContentDocument& out);

}  // namespace engine

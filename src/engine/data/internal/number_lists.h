#pragma once
// Lists of numbers kept as their text in a parsed content file: which arrays are kept so, and
// reading their elements back. A path's or a mesh's points are most of a big scene's text, and
// "0," is two bytes there but sixteen as a value of its own; read back from the text, such a list
// costs its text and a mark every few elements. The parser has checked the text, so reading it
// back only finds where each element begins and reads its number.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/content_json.h"

namespace engine {

// A long list marks where every this many elements begin, so that reading one steps over fewer.
inline constexpr std::size_t kNumberListStride = 8;
// The longest list of numbers that may stand in a list of numbers (a point, a colour).
inline constexpr std::size_t kMaxNumberRow = 16;

// A list of numbers as scanNumberList read it.
struct NumberListScan {
  const char* first = nullptr;        // the text after its '['
  const char* end = nullptr;          // the text after its ']'
  const char* lastNumber = nullptr;   // where its last number begins; null when it has none
  std::size_t size = 0;               // its elements
  std::vector<std::uint32_t> marks;   // as JsonNumberList's
};

// Reads the array whose '[' is at `bracket` when it is a well-formed list of numbers, or of
// lists of up to kMaxNumberRow numbers, with no number beyond the range of a double and, when
// it holds lists, `depthLeft` of at least 2 (containers it may still open). False for any
// other array: the parser then reads it value by value, and says what is wrong with it, if
// anything. The text ends at a NUL at the latest.
bool scanNumberList(const char* bracket, std::size_t depthLeft, NumberListScan& out);

// Where element `i` (below list.size) of an array kept as text begins.
const char* numberListItemAt(const JsonNode& list, std::size_t i);
// Reads the element that begins at `at` into `made`; returns where the next one begins (when
// another follows).
const char* readNumberListItem(const char* at, JsonNode& made);

// Appends "/i", or "/i/j" inside one of its lists, for the element beginning at `at` in `list`;
// false (and `out` as it was) when none begins there.
bool appendNumberListPath(const JsonNode& list, const char* at, std::string& out);

}  // namespace engine

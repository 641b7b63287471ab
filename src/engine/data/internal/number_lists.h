#pragma once
// Lists of numbers kept as their text in a parsed content file: which arrays are kept so, and
// reading their elements back. A path's or a mesh's points are most of a big scene's text, and
// "0," is two bytes there but sixteen as a value of its own; read back from the text, such a list
// costs its text and a mark every few elements. The parser has checked the text, so reading it
// back only finds where each element begins and reads its number.
#include <cstddef>
#include <string>

#include "engine/data/content_json.h"

namespace engine {

// A long list marks where every this many elements begin, so that reading one steps over fewer.
inline constexpr std::size_t kNumberListStride = 8;
// The longest list of numbers that may stand in a list of numbers (a point, a colour).
inline constexpr std::size_t kMaxNumberRow = 16;

// Whether the array whose '[' is at `bracket` is kept as text: it holds only numbers, or lists
// of up to kMaxNumberRow numbers, judged by its bytes alone (the parser checks its grammar as
// for any array). The text ends at a NUL at the latest.
bool isNumberList(const char* bracket);

// Where element `i` (below list.size) of an array kept as text begins.
const char* numberListItemAt(const JsonNode& list, std::size_t i);
// Reads the element that begins at `at` into `made`; returns where the next one begins (when
// another follows).
const char* readNumberListItem(const char* at, JsonNode& made);

// Appends "/i", or "/i/j" inside one of its lists, for the element beginning at `at` in `list`;
// false (and `out` as it was) when none begins there.
bool appendNumberListPath(const JsonNode& list, const char* at, std::string& out);

}  // namespace engine

#pragma once
// Parsing the text of a content file for the loader, which alone sees the JSON library.
// Hostile text is an error with its place in the file, never an exception or a deep recursion.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Containers may nest this deep; the game's own files use a few dozen levels.
inline constexpr std::size_t kMaxContentNesting = 256;

// Parses `text` (comments allowed) into `out`. On failure: "/json/pointer: what is wrong", or
// the parser's message with line and column when no value is at fault.
std::optional<std::string> parseContentJson(std::string_view text, nlohmann::json& out);

}  // namespace engine

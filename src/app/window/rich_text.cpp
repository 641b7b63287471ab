#include "app/window/rich_text.h"

#include <cctype>

namespace app {

namespace {

// The length of the tag starting at `at`, or 0 when no tag starts there.
std::size_t tagLength(std::string_view text, std::size_t at) {
  std::size_t i = at + 1;
  if (i < text.size() && text[i] == '/') ++i;
  if (i >= text.size() || !std::isalpha(static_cast<unsigned char>(text[i]))) return 0;
  for (; i < text.size(); ++i) {
    if (text[i] == '>') return i + 1 - at;
    if (text[i] == '<') return 0;
  }
  return 0;
}

}  // namespace

std::string stripTags(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      if (std::size_t n = tagLength(text, i)) {
        i += n;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace app

#include "engine/data/internal/number_lists.h"

#include <array>
#include <string_view>

#include "engine/data/internal/json_tokens.h"

namespace engine {

namespace {

// What a byte may be inside a list of numbers besides brackets and commas: part of a number,
// or space between tokens.
constexpr unsigned char kNumberByte = 1, kSpace = 2;
constexpr auto kByteKind = [] {
  std::array<unsigned char, 256> kinds{};
  for (int c = '0'; c <= '9'; ++c) kinds[static_cast<std::size_t>(c)] = kNumberByte;
  for (const char c : {'-', '+', '.', 'e', 'E'}) kinds[static_cast<unsigned char>(c)] = kNumberByte;
  for (const char c : {' ', '\n', '\t', '\r'}) kinds[static_cast<unsigned char>(c)] = kSpace;
  return kinds;
}();
bool is(char c, unsigned char kind) { return kByteKind[static_cast<unsigned char>(c)] & kind; }

const char* skipSpace(const char* p) {
  while (is(*p, kSpace)) ++p;
  return p;
}

const char* pastNumber(const char* p) {
  while (is(*p, kNumberByte)) ++p;
  return p;
}

// From where one element begins to where the next begins, over the comma between them.
const char* nextItem(const char* p) {
  if (*p == '[') {
    while (*p != ']') ++p;
    ++p;
  } else {
    p = pastNumber(p);
  }
  return skipSpace(skipSpace(p) + 1);
}

// The elements of a list inside a list: `p` is just after its '['.
std::size_t rowSize(const char* p) {
  p = skipSpace(p);
  if (*p == ']') return 0;
  std::size_t size = 1;
  for (; *p != ']'; ++p)
    if (*p == ',') ++size;
  return size;
}

}  // namespace

bool isNumberList(const char* bracket) {
  std::size_t depth = 0, rowCommas = 0;
  for (const char* p = bracket;; ++p) {
    while (is(*p, kNumberByte | kSpace)) ++p;
    switch (*p) {
      case '[':
        if (++depth > 2) return false;
        rowCommas = 0;
        break;
      case ']':
        if (--depth == 0) return true;
        break;
      case ',':
        if (depth == 2 && ++rowCommas >= kMaxNumberRow) return false;
        break;
      default:
        return false;  // the NUL after the text too
    }
  }
}

const char* numberListItemAt(const JsonNode& list, std::size_t i) {
  const char* p = list.chars;
  std::size_t steps = i;
  if (list.layout == JsonNode::Layout::TextWithMarks) {
    p = list.list->first;
    if (i >= kNumberListStride) {
      p += list.list->marks[i / kNumberListStride - 1];
      steps = i % kNumberListStride;
    }
  }
  for (p = skipSpace(p); steps > 0; --steps) p = nextItem(p);
  return p;
}

const char* readNumberListItem(const char* at, JsonNode& made) {
  const char* end = at;
  if (*at == '[') {
    made = JsonNode{};
    made.kind = JsonNode::Kind::Array;
    made.layout = JsonNode::Layout::Text;
    made.size = static_cast<std::uint32_t>(rowSize(at + 1));
    made.chars = at + 1;
    while (*end != ']') ++end;
    ++end;
  } else {
    bool whole = true;
    for (; is(*end, kNumberByte); ++end) whole = whole && *end != '.' && *end != 'e' && *end != 'E';
    bool beyondDouble = false;  // the parser has refused any such number
    made = readJsonNumber(std::string_view(at, static_cast<std::size_t>(end - at)), whole, beyondDouble);
  }
  return skipSpace(skipSpace(end) + 1);
}

bool appendNumberListPath(const JsonNode& list, const char* at, std::string& out) {
  JsonNode item;
  for (std::size_t i = 0; i < list.size; ++i) {
    const char* begins = numberListItemAt(list, i);
    if (begins == at) {
      out += '/' + std::to_string(i);
      return true;
    }
    readNumberListItem(begins, item);
    for (std::size_t j = 0; item.isArray() && j < item.size; ++j) {
      if (numberListItemAt(item, j) == at) {
        out += '/' + std::to_string(i) + '/' + std::to_string(j);
        return true;
      }
    }
  }
  return false;
}

}  // namespace engine

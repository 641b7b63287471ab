#include "engine/data/internal/number_lists.h"

#include <array>
#include <string_view>

#include "engine/data/internal/json_tokens.h"

namespace engine {

namespace {

// What a byte may be inside a list of numbers besides brackets and commas: part of a number
// (one that makes it no whole number too), or space between tokens.
constexpr unsigned char kNumberByte = 1, kNotWhole = 2, kSpace = 4;
constexpr auto kByteKind = [] {
  std::array<unsigned char, 256> kinds{};
  for (int c = '0'; c <= '9'; ++c) kinds[static_cast<std::size_t>(c)] = kNumberByte;
  for (const char c : {'-', '+'}) kinds[static_cast<unsigned char>(c)] = kNumberByte;
  for (const char c : {'.', 'e', 'E'}) kinds[static_cast<unsigned char>(c)] = kNumberByte | kNotWhole;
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

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Past the number at `p`, as JSON writes one and inside the range of a double, noting where it
// began in `begins`; null when there is none.
const char* pastCheckedNumber(const char* p, const char*& begins) {
  const char* const start = p;
  if (*p == '-') ++p;
  if (*p == '0') ++p;
  else if (isDigit(*p)) while (isDigit(*++p)) {}
  else return nullptr;
  bool whole = true;
  if (*p == '.') {
    whole = false;
    if (!isDigit(*++p)) return nullptr;
    while (isDigit(*++p)) {}
  }
  const char* exponent = p;
  if (*p == 'e' || *p == 'E') {
    whole = false;
    if (*++p == '+' || *p == '-') ++p;
    exponent = p;
    if (!isDigit(*p)) return nullptr;
    while (isDigit(*++p)) {}
  }
  // Shorter than 200 bytes, with an exponent of two digits at most, a number is surely inside
  // the range; only a longer one is read to see.
  if (p - start >= 200 || p - exponent > 2) {
    bool beyondDouble = false;
    readJsonNumber(std::string_view(start, static_cast<std::size_t>(p - start)), whole, beyondDouble);
    if (beyondDouble) return nullptr;
  }
  begins = start;
  return p;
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

bool scanNumberList(const char* bracket, std::size_t depthLeft, NumberListScan& out) {
  out.first = bracket + 1;
  out.lastNumber = nullptr;
  out.size = 0;
  out.marks.clear();
  const char* p = skipSpace(out.first);
  if (*p == ']') {
    out.end = p + 1;
    return true;
  }
  for (;; ++out.size) {
    if (out.size > 0 && out.size % kNumberListStride == 0) out.marks.push_back(static_cast<std::uint32_t>(p - out.first));
    if (*p == '[') {
      if (depthLeft < 2) return false;
      p = skipSpace(p + 1);
      for (std::size_t count = 1; *p != ']'; ++count) {
        if (count > kMaxNumberRow || !(p = pastCheckedNumber(p, out.lastNumber))) return false;
        p = skipSpace(p);
        if (*p == ']') break;
        if (*p != ',') return false;
        p = skipSpace(p + 1);
        if (*p == ']') return false;  // a comma before the end
      }
      p = skipSpace(p + 1);
    } else {
      if (!(p = pastCheckedNumber(p, out.lastNumber))) return false;
      p = skipSpace(p);
    }
    if (*p == ']') break;
    if (*p != ',') return false;
    p = skipSpace(p + 1);
  }
  ++out.size;
  out.end = p + 1;
  return true;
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
    unsigned char seen = 0;
    for (; is(*end, kNumberByte); ++end) seen |= kByteKind[static_cast<unsigned char>(*end)];
    bool beyondDouble = false;  // the parser has refused any such number
    made = readJsonNumber(std::string_view(at, static_cast<std::size_t>(end - at)), !(seen & kNotWhole), beyondDouble);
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

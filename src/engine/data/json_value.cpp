/*
 * Gives typed access to the values of a parsed content file, and spells a value, its kind and its
 * place for messages. at() and get() step from a value to a child, and the conversions check the
 * kind first; a wrong kind, a missing key or an index past the end goes to misread(), which
 * throws. pointer() searches for the path from the top when asked, so reading builds no path
 * strings. at() is const but moves a cursor in lists kept as text, so threads must not call it on
 * one shared JsonValue without a lock.
 */
#include "engine/data/json_value.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/data/internal/number_lists.h"


namespace engine {

namespace {

// Appends the JSON pointer of the stored value `target` below `at` to `out`; false (and `out`
// as it was) when `target` is not within `at`. Only an error message asks, so a walk is cheap
// enough.
bool pathTo(const JsonNode& at, const JsonNode* target, std::string& out) {
  // Compares addresses, not contents, so of two equal values each gets its own path. A match at
  // the top appends nothing.
  if (&at == target) return true;
  const std::size_t mark = out.size();
  for (const JsonMember& m : at.object()) {
    out += '/';
    out += jsonPointerKey(m.key);
    if (pathTo(m.value, target, out)) return true;
    // Takes back the key of a branch that failed, so the next member starts from the same prefix.
    out.resize(mark);
  }
  // No stored value lies within a list kept as text.
  for (std::size_t i = 0; at.isArray() && at.layout == JsonNode::Layout::Stored && i < at.size; ++i) {
    out += '/';
    out += std::to_string(i);
    if (pathTo(at.items[i], target, out)) return true;
    out.resize(mark);
  }
  return false;
}

void appendString(std::string& out, std::string_view s) {
  static const char hex[] = "0123456789abcdef";
  out += '"';
  for (const char ch : s) {
    // As a negative char, a byte from 0x80 up would pass the test for control bytes below;
    // unsigned, it is copied unchanged.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) out += std::string("\\u00") + hex[c >> 4] + hex[c & 15];
        else out += ch;
    }
  }
  out += '"';
}

// Writes `v` compactly, stopping soon after `out` is longer than `limit`.
void appendText(std::string& out, const JsonNode& v, std::size_t limit) {
  switch (v.kind) {
    case JsonNode::Kind::Null: out += "null"; return;
    case JsonNode::Kind::Bool: out += v.boolean ? "true" : "false"; return;
    case JsonNode::Kind::Integer: out += std::to_string(v.integer); return;
    case JsonNode::Kind::Unsigned: out += std::to_string(v.whole); return;
    // The JSON library writes doubles as every content message always has (100.0, 1e+39).
    case JsonNode::Kind::Double: out += nlohmann::json(v.number).dump(); return;
    case JsonNode::Kind::String: appendString(out, v.string()); return;
    case JsonNode::Kind::Array:
      out += '[';
      // The length is tested only between elements, so one long string is still written whole.
      // Elements are left out only once `out` is longer than `limit`, which is how text() knows to
      // add its dots.
      for (std::size_t i = 0; i < v.size && out.size() <= limit; ++i) {
        if (i) out += ',';
        JsonNode made;
        appendText(out, v.item(i, made), limit);
      }
      out += ']';
      return;
    case JsonNode::Kind::Object:
      out += '{';
      for (std::size_t i = 0; i < v.size && out.size() <= limit; ++i) {
        if (i) out += ',';
        appendString(out, v.members[i].key);
        out += ':';
        appendText(out, v.members[i].value, limit);
      }
      out += '}';
      return;
  }
}

}  // namespace

// Escapes in a single pass, so the '~' of a new "~1" is not escaped again: "a/b~c" becomes
// "a~1b~0c".
std::string jsonPointerKey(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

// Must not return: asNumber() and asInteger() have no value to give after calling it.
void JsonValue::misread(const char* what) { throw std::logic_error(std::string("content value read as ") + what); }

bool JsonValue::asBool() const {
  if (!isBool()) misread("a bool");
  return node_.boolean;
}

double JsonValue::asNumber() const {
  switch (node_.kind) {
    // Above 2^53 this may round: 9007199254740993 becomes 9007199254740992.
    case JsonNode::Kind::Integer: return static_cast<double>(node_.integer);
    case JsonNode::Kind::Unsigned: return static_cast<double>(node_.whole);
    case JsonNode::Kind::Double: return node_.number;
    default: misread("a number");
  }
}

std::int64_t JsonValue::asInteger() const {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  switch (node_.kind) {
    case JsonNode::Kind::Integer: return node_.integer;
    case JsonNode::Kind::Unsigned: return node_.whole > static_cast<std::uint64_t>(kMax) ? kMax : static_cast<std::int64_t>(node_.whole);
    case JsonNode::Kind::Double:  // towards zero, held to the 64-bit range
      // Casting a double outside the range is undefined, so it is caught first. The negated test
      // also catches NaN, which gives kMax; 1e19 does too, while -2.7 passes on and becomes -2.
      if (!(std::fabs(node_.number) < 0x1p63)) return node_.number < 0 ? std::numeric_limits<std::int64_t>::min() : kMax;
      return static_cast<std::int64_t>(node_.number);
    default: misread("an integer");
  }
}

std::string JsonValue::text() const {
  constexpr std::size_t kShown = 40;
  std::string out;
  appendText(out, node_, kShown);
  if (out.size() > kShown) out = out.substr(0, kShown) + "...";
  return out;
}

std::string JsonValue::asString() const { return std::string(asStringView()); }

std::string_view JsonValue::asStringView() const {
  if (!isString()) misread("a string");
  return node_.string();
}

JsonValue JsonValue::at(std::size_t i) const {
  if (!isArray() || i >= node_.size) misread("an array with more elements");
  if (node_.layout == JsonNode::Layout::Stored) return JsonValue(&node_.items[i], *this);
  // Readers read a list in order: the next element begins where the last one read ended.
  const char* begins = next_ && i == nextIndex_ ? next_ : numberListItemAt(node_, i);
  JsonValue element(*this);
  // The copy brings the list's cursor along. Kept, it would make at(1).at(1) on [[1,2],[3,4]],
  // read in order, return the row [3,4] instead of 4.
  element.next_ = nullptr;
  element.at_ = begins;
  next_ = readNumberListItem(begins, element.node_);
  nextIndex_ = i + 1;
  return element;
}

JsonValue JsonValue::get(std::string_view key) const {
  const JsonNode* found = node_.find(key);
  if (!found) misread(("an object with \"" + std::string(key) + "\"").c_str());
  return JsonValue(found, *this);
}

std::string JsonValue::pointer() const {
  std::string out = *base_;
  if (keyed_) {
    out += '/';
    out += jsonPointerKey(key_);
  }
  // Leads to the stored value; an element of a list kept as text has no node there, so at_ adds
  // the rest, such as "/2/1" for the second number of the third row.
  pathTo(*top_, stored_, out);
  if (at_) appendNumberListPath(*stored_, at_, out);
  return out;
}

std::vector<std::string> JsonValue::keys() const {
  std::vector<std::string> out;
  for (const JsonMember& m : node_.object()) out.emplace_back(m.key);
  return out;
}

std::string JsonValue::describe() const {
  switch (node_.kind) {
    case JsonNode::Kind::Null: return "null";
    case JsonNode::Kind::Bool: return "a bool";
    case JsonNode::Kind::Integer:
    case JsonNode::Kind::Unsigned: return "an integer";
    case JsonNode::Kind::Double: return "a number";
    case JsonNode::Kind::String: return "a string";
    case JsonNode::Kind::Array: return "an array";
    case JsonNode::Kind::Object: return "an object";
  }
  return "";
}

}  // namespace engine

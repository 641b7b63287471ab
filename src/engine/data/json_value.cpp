#include "engine/data/json_value.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

namespace {
const nlohmann::json& j(const void* n) { return *static_cast<const nlohmann::json*>(n); }

// Appends the JSON pointer of `target` below `at` to `out`; false (and `out` as it was) when
// `target` is not within `at`. Only an error message asks, so a walk is cheap enough.
bool pathTo(const nlohmann::json& at, const nlohmann::json* target, std::string& out) {
  if (&at == target) return true;
  const std::size_t mark = out.size();
  if (at.is_object()) {
    for (auto it = at.begin(); it != at.end(); ++it) {
      out += '/';
      out += jsonPointerKey(it.key());
      if (pathTo(*it, target, out)) return true;
      out.resize(mark);
    }
  } else if (at.is_array()) {
    for (std::size_t i = 0; i < at.size(); ++i) {
      out += '/';
      out += std::to_string(i);
      if (pathTo(at[i], target, out)) return true;
      out.resize(mark);
    }
  }
  return false;
}

}  // namespace

std::string jsonPointerKey(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

bool JsonValue::isNull() const { return j(node_).is_null(); }
bool JsonValue::isBool() const { return j(node_).is_boolean(); }
bool JsonValue::isNumber() const { return j(node_).is_number(); }
bool JsonValue::isInteger() const { return j(node_).is_number_integer(); }
bool JsonValue::isString() const { return j(node_).is_string(); }
bool JsonValue::isArray() const { return j(node_).is_array(); }
bool JsonValue::isObject() const { return j(node_).is_object(); }

bool JsonValue::asBool() const { return j(node_).get<bool>(); }
double JsonValue::asNumber() const { return j(node_).get<double>(); }
std::int64_t JsonValue::asInteger() const {
  const auto& v = j(node_);
  if (v.is_number_unsigned() &&
      v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return std::numeric_limits<std::int64_t>::max();
  return v.get<std::int64_t>();
}

std::string JsonValue::text() const {
  constexpr std::size_t kShown = 40;
  std::string out = j(node_).dump();
  if (out.size() > kShown) out = out.substr(0, kShown) + "...";
  return out;
}
std::string JsonValue::asString() const { return j(node_).get<std::string>(); }

std::size_t JsonValue::size() const {
  const auto& v = j(node_);
  return v.is_array() || v.is_object() ? v.size() : 0;
}

JsonValue JsonValue::at(std::size_t i) const { return JsonValue(&j(node_).at(i), *this); }

bool JsonValue::has(std::string_view key) const {
  const auto& v = j(node_);
  return v.is_object() && v.contains(key);
}

JsonValue JsonValue::get(std::string_view key) const {
  const auto& v = j(node_);
  const auto it = v.find(key);
  if (it == v.end()) v.at(std::string(key));  // throws the library's error for a missing key, as always
  return JsonValue(&*it, *this);
}

std::string JsonValue::pointer() const {
  std::string out = *base_;
  if (keyed_) {
    out += '/';
    out += jsonPointerKey(key_);
  }
  pathTo(j(top_), &j(node_), out);
  return out;
}

std::vector<std::string> JsonValue::keys() const {
  std::vector<std::string> out;
  const auto& v = j(node_);
  if (v.is_object())
    for (auto it = v.begin(); it != v.end(); ++it) out.push_back(it.key());
  return out;
}

std::string JsonValue::describe() const {
  const auto& v = j(node_);
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "a bool";
  if (v.is_number_integer()) return "an integer";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "a string";
  if (v.is_array()) return "an array";
  return "an object";
}

}  // namespace engine

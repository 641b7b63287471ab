#include "engine/data/content_json.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/data/json_value.h"

namespace engine {

namespace {

using json = nlohmann::json;

std::string cleanParseMessage(const std::string& what) {
  // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." -> from "parse error".
  auto p = what.find("parse error");
  return p == std::string::npos ? what : what.substr(p);
}

// Builds the document as the library's own builder does, while keeping track of where in it
// the parser is, so that a number out of range or too deep a nesting names its place.
class LocatingBuilder {
 public:
  explicit LocatingBuilder(json& root) : dom_(root, false) {}

  bool null() { return value() && dom_.null(); }
  bool boolean(bool v) { return value() && dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return value() && dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return value() && dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const std::string& s) { return value() && dom_.number_float(v, s); }
  bool string(std::string& v) { return value() && dom_.string(v); }
  bool binary(json::binary_t& v) { return value() && dom_.binary(v); }
  bool start_object(std::size_t n) { return open(false) && dom_.start_object(n); }
  bool key(std::string& k) {
    frames_.back().key = k;
    return dom_.key(k);
  }
  bool end_object() {
    frames_.pop_back();
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return open(true) && dom_.start_array(n); }
  bool end_array() {
    frames_.pop_back();
    return dom_.end_array();
  }

  template <class Exception>
  bool parse_error(std::size_t, const std::string& token, const Exception& ex) {
    if (error_.empty()) {
      // The library reports a number beyond double range as out_of_range 406 at the value.
      if constexpr (std::is_same_v<Exception, json::out_of_range>) {
        error_ = pointer(true) + ": number " + token.substr(0, 40) + " is beyond the range of a double";
      } else {
        error_ = cleanParseMessage(ex.what());
      }
    }
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  struct Frame {
    bool array = false;
    std::size_t count = 0;  // arrays: elements started so far
    std::string key;        // objects: the key being read
  };

  bool value() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
    return true;
  }

  bool open(bool array) {
    value();
    if (frames_.size() >= kMaxContentNesting) {
      error_ = pointer(false) + ": too deep: containers nest more than " + std::to_string(kMaxContentNesting) +
               " levels";
      return false;
    }
    frames_.push_back({array, 0, {}});
    return true;
  }

  // The place of the current value; `pending` when the failing value was not started yet.
  std::string pointer(bool pending) const {
    std::string out;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      const bool innermost = i + 1 == frames_.size();
      out += '/';
      out += f.array ? std::to_string(innermost && pending ? f.count : f.count - 1) : jsonPointerKey(f.key);
    }
    return out.empty() ? "/" : out;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  std::vector<Frame> frames_;
  std::string error_;
};

}  // namespace

std::optional<std::string> parseContentJson(std::string_view text, json& out) {
  LocatingBuilder builder(out);
  bool ok = false;
  try {
    ok = json::sax_parse(text, &builder, json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
  } catch (const json::exception& e) {  // the library's own limits (sizes, encodings)
    return cleanParseMessage(e.what());
  }
  if (ok) return std::nullopt;
  out = json();
  return builder.error().empty() ? std::string("parse error") : builder.error();
}

}  // namespace engine

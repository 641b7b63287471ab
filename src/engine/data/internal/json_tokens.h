#pragma once
// The tokens of a content file's text, for its parser. Where a message places a fault, it
// counts as the loader always has: lines from 1, columns in bytes read on the line, the end of
// the text counting as one more byte each time it is read.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/data/content_json.h"

namespace engine {

enum class JsonToken {
  BeginArray, EndArray, BeginObject, EndObject, Colon, Comma,
  String, Number, True, False, Null, End,
  Broken,             // no token: whyBroken() says what is wrong
  AnyValue, Nothing,  // only as what a parser expected
};

// "'['", "string literal", "end of input", ...
const char* jsonTokenName(JsonToken t);

// The value of a number's text as the tokens have checked it; `whole`: it has no fraction and
// no exponent. `beyondDouble` tells whether it is too large for a double (it then reads as 0,
// as a number too small for one does).
JsonNode readJsonNumber(std::string_view text, bool whole, bool& beyondDouble);

class JsonTokens {
 public:
  // The text must outlive the tokens (a std::string: the NUL after it ends the fast loops).
  explicit JsonTokens(const std::string& text) : s_(text.data()), n_(text.size()) {}

  // Steps over a byte order mark at the very start; false (Broken) when one is cut short.
  bool skipByteOrderMark();
  JsonToken next();

  // The last String: a view into the text, or, when it had escapes, into a buffer that the
  // next String reuses (inText() false).
  std::string_view string() const { return string_; }
  bool inText() const { return inText_; }
  // The last Number, and whether it is beyond the range of a double (it then reads as 0).
  const JsonNode& number() const { return number_; }

  // Steps over a list of numbers that another reader has checked, from its '[' (the last
  // token) to `end`, just after its ']'; `lastNumber`, where its last number began, if any.
  void skipNumberList(const char* end, const char* lastNumber);
  bool beyondDouble() const { return beyondDouble_; }

  // The text after the last token.
  const char* rest() const { return s_ + std::min(p_, n_); }

  // "parse error at line L, column C" after the last token.
  std::string position() const;
  const std::string& whyBroken() const { return whyBroken_; }
  // The text read since the last string or number began, control bytes spelled "<U+001F>".
  std::string lastRead() const;

 private:
  int get();
  JsonToken scan();
  void unget() { --p_; }
  JsonToken broken(std::string why);
  bool skipComment();
  JsonToken scanWord(const char* rest, JsonToken t);
  JsonToken scanString();
  JsonToken scanStringByteByByte();
  bool readUtf8Tail(int c);
  int readCodeUnit();
  bool readEscape();
  JsonToken scanNumber();

  const char* s_;
  std::size_t n_;
  std::size_t p_ = 0;           // bytes read, the end counting once each time it is read
  std::size_t tokenStart_ = 0;  // where the last string or number began
  JsonToken last_ = JsonToken::Nothing;
  std::string whyBroken_;
  std::string_view string_;
  bool inText_ = true;
  std::string decoded_;
  JsonNode number_;
  bool beyondDouble_ = false;
};

}  // namespace engine

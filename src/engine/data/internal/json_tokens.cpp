#include "engine/data/internal/json_tokens.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "engine/core/read_double.h"

namespace engine {

namespace {

constexpr int kEnd = -1;  // what reading past the last byte of the text gives

// "invalid string: control character U+000A (LF) must be escaped to \u000A or \n"
std::string controlCharacterMessage(int c) {
  static const char* const names[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "HT", "LF",
                                        "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                        "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
  static const char hex[] = "0123456789ABCDEF";
  const std::string code = std::string("00") + hex[c >> 4] + hex[c & 15];
  std::string out = "invalid string: control character U+" + code + " (" + names[c] + ") must be escaped to \\u" + code;
  const char* shortForm = c == '\b' ? "b" : c == '\t' ? "t" : c == '\n' ? "n" : c == '\f' ? "f" : c == '\r' ? "r" : nullptr;
  if (shortForm) out += std::string(" or \\") + shortForm;
  return out;
}

bool isDigit(int c) { return c >= '0' && c <= '9'; }

// What a byte is to the scanner's fast loops: space between tokens, and the end of a run of
// plain string content (a quote, a backslash, a control or non-ASCII byte).
constexpr unsigned char kSpace = 1, kEndsPlainRun = 2;
constexpr auto kByteKind = [] {
  std::array<unsigned char, 256> kinds{};
  for (int c = 0; c < 256; ++c) {
    const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
    const bool endsPlainRun = c < 0x20 || c >= 0x80 || c == '"' || c == '\\';
    kinds[static_cast<std::size_t>(c)] = (space ? kSpace : 0) | (endsPlainRun ? kEndsPlainRun : 0);
  }
  return kinds;
}();
bool is(char c, unsigned char kind) { return kByteKind[static_cast<unsigned char>(c)] & kind; }

// A number of at most 15 significant digits and a power of ten within 10^22 either way: both
// are exact doubles, so one multiplication or division rounds correctly, as the full reading
// would. False for any other number.
bool readShortDecimal(std::string_view number, double& out) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::size_t i = number[0] == '-' ? 1 : 0;
  std::uint64_t digits = 0;
  int significant = 0, scale = 0;
  for (bool fraction = false; i < number.size(); ++i) {
    const char c = number[i];
    if (c == '.') {
      fraction = true;
      continue;
    }
    if (!isDigit(c)) break;
    if (digits != 0 || c != '0') ++significant;
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    if (fraction) --scale;
    if (significant > 15) return false;
  }
  if (i < number.size()) {  // the exponent: a few digits at most, or this is no short decimal
    ++i;
    const bool negative = number[i] == '-';
    if (number[i] == '+' || number[i] == '-') ++i;
    if (number.size() - i > 3) return false;
    int exponent = 0;
    for (; i < number.size(); ++i) exponent = exponent * 10 + (number[i] - '0');
    scale += negative ? -exponent : exponent;
  }
  if (scale < -22 || scale > 22) return false;
  const double magnitude = static_cast<double>(digits);
  out = scale >= 0 ? magnitude * kPowers[scale] : magnitude / kPowers[-scale];
  if (number[0] == '-') out = -out;
  return true;
}

int hexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Whether a number that no double holds is too large (else too small: it reads as zero).
// Its size is only estimated, which is enough: the two limits are 10^632 apart.
bool beyondTheLargestDouble(std::string_view number) {
  std::size_t i = number[0] == '-' ? 1 : 0;
  long magnitude = 0;  // the power of ten of the first digit that is not zero
  bool found = false;
  long integerDigits = 0;
  for (; i < number.size() && isDigit(number[i]); ++i) {
    if (found) ++integerDigits;
    else if (number[i] != '0') found = true;
  }
  if (found) {
    magnitude = integerDigits;
  } else if (i < number.size() && number[i] == '.') {
    long zeros = 0;
    for (++i; i < number.size() && number[i] == '0'; ++zeros, ++i) {}
    magnitude = -(zeros + 1);
  }
  for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {}
  long exponent = 0;
  if (i < number.size()) {
    ++i;
    const bool negative = number[i] == '-';
    if (number[i] == '+' || number[i] == '-') ++i;
    for (; i < number.size(); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), 1000000000L);
    if (negative) exponent = -exponent;
  }
  return magnitude + exponent >= 0;
}

// A whole number into `out`, or false when it needs more than 64 bits.
bool readWhole(std::string_view text, JsonNode& out) {
  const bool negative = text[0] == '-';
  std::uint64_t value = 0;
  for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
    const auto digit = static_cast<std::uint64_t>(text[i] - '0');
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
    value = value * 10 + digit;
  }
  if (!negative) {
    out.kind = JsonNode::Kind::Unsigned;
    out.whole = value;
    return true;
  }
  constexpr auto kMostNegative = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
  if (value > kMostNegative) return false;
  out.kind = JsonNode::Kind::Integer;
  out.integer = value == kMostNegative ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(value);
  return true;
}

}  // namespace

JsonNode readJsonNumber(std::string_view text, bool whole, bool& beyondDouble) {
  JsonNode out;
  beyondDouble = false;
  if (whole && readWhole(text, out)) return out;
  out.kind = JsonNode::Kind::Double;
  if (readShortDecimal(text, out.number)) return out;
  if (readDouble(text.data(), text.data() + text.size(), out.number).ec == std::errc::result_out_of_range) {
    beyondDouble = beyondTheLargestDouble(text);
    out.number = text[0] == '-' ? -0.0 : 0.0;
  }
  return out;
}

const char* jsonTokenName(JsonToken t) {
  switch (t) {
    case JsonToken::BeginArray: return "'['";
    case JsonToken::EndArray: return "']'";
    case JsonToken::BeginObject: return "'{'";
    case JsonToken::EndObject: return "'}'";
    case JsonToken::Colon: return "':'";
    case JsonToken::Comma: return "','";
    case JsonToken::String: return "string literal";
    case JsonToken::Number: return "number literal";
    case JsonToken::True: return "true literal";
    case JsonToken::False: return "false literal";
    case JsonToken::Null: return "null literal";
    case JsonToken::End: return "end of input";
    case JsonToken::Broken: return "<parse error>";
    case JsonToken::AnyValue: return "'[', '{', or a literal";
    case JsonToken::Nothing: return "";
  }
  return "";
}

int JsonTokens::get() {
  const std::size_t i = p_++;
  return i < n_ ? static_cast<unsigned char>(s_[i]) : kEnd;
}

bool JsonTokens::skipByteOrderMark() {
  if (get() != 0xEF) {
    unget();
    return true;
  }
  if (get() == 0xBB && get() == 0xBF) return true;
  whyBroken_ = "invalid BOM; must be 0xEF 0xBB 0xBF if given";
  return false;
}

JsonToken JsonTokens::broken(std::string why) {
  whyBroken_ = std::move(why);
  return JsonToken::Broken;
}

JsonToken JsonTokens::next() { return last_ = scan(); }

JsonToken JsonTokens::scan() {
  // Indentation is nearly half of a content file: runs of it are skipped without the checks
  // of get(), stopping at the NUL after the text at the latest.
  if (p_ < n_) {
    std::size_t i = p_;
    while (is(s_[i], kSpace)) ++i;
    p_ = i;
  }
  int c;
  do c = get();
  while (c == ' ' || c == '\n' || c == '\t' || c == '\r');
  while (c == '/') {
    if (!skipComment()) return JsonToken::Broken;
    do c = get();
    while (c == ' ' || c == '\n' || c == '\t' || c == '\r');
  }
  switch (c) {
    case '[': return JsonToken::BeginArray;
    case ']': return JsonToken::EndArray;
    case '{': return JsonToken::BeginObject;
    case '}': return JsonToken::EndObject;
    case ':': return JsonToken::Colon;
    case ',': return JsonToken::Comma;
    case '"': return scanString();
    case 't': return scanWord("rue", JsonToken::True);
    case 'f': return scanWord("alse", JsonToken::False);
    case 'n': return scanWord("ull", JsonToken::Null);
    case '\0':
    case kEnd: return JsonToken::End;
    default:
      if (c == '-' || isDigit(c)) return scanNumber();
      return broken("invalid literal");
  }
}

// After a '/': a line comment ends at a line break, a NUL or the end; a block at "*/".
bool JsonTokens::skipComment() {
  const int kind = get();
  if (kind == '/') {
    for (int c = get(); c != '\n' && c != '\r' && c != '\0' && c != kEnd; c = get()) {}
    return true;
  }
  if (kind != '*') {
    whyBroken_ = "invalid comment; expecting '/' or '*' after '/'";
    return false;
  }
  for (;;) {
    const int c = get();
    if (c == kEnd || c == '\0') {
      whyBroken_ = "invalid comment; missing closing '*/'";
      return false;
    }
    if (c == '*') {
      if (get() == '/') return true;
      unget();
    }
  }
}

JsonToken JsonTokens::scanWord(const char* rest, JsonToken t) {
  for (; *rest; ++rest)
    if (get() != *rest) return broken("invalid literal");
  return t;
}

JsonToken JsonTokens::scanString() {
  tokenStart_ = p_ - 1;
  // Most strings are plain ASCII without escapes: a view into the text. The NUL after the
  // text ends the loop at the latest.
  std::size_t i = p_;
  while (!is(s_[i], kEndsPlainRun)) ++i;
  if (s_[i] == '"') {
    string_ = std::string_view(s_ + p_, i - p_);
    inText_ = true;
    p_ = i + 1;
    return JsonToken::String;
  }
  return scanStringByteByByte();
}

JsonToken JsonTokens::scanStringByteByByte() {
  const std::size_t start = p_;
  decoded_.clear();
  bool escaped = false;
  for (;;) {
    const int c = get();
    if (c == kEnd) return broken("invalid string: missing closing quote");
    if (c == '"') break;
    if (c == '\\') {
      escaped = true;
      if (!readEscape()) return JsonToken::Broken;
    } else if (c < 0x20) {
      return broken(controlCharacterMessage(c));
    } else if (c < 0x80) {
      decoded_ += static_cast<char>(c);
    } else if (!readUtf8Tail(c)) {
      return broken("invalid string: ill-formed UTF-8 byte");
    }
  }
  inText_ = !escaped;
  string_ = escaped ? std::string_view(decoded_) : std::string_view(s_ + start, p_ - 1 - start);
  return JsonToken::String;
}

// The bytes after a multi-byte sequence's first byte `c`, each in its range (RFC 3629).
bool JsonTokens::readUtf8Tail(int c) {
  int lo = 0x80, hi = 0xBF, more;
  if (c >= 0xC2 && c <= 0xDF) more = 1;
  else if (c == 0xE0) more = 2, lo = 0xA0;
  else if (c == 0xED) more = 2, hi = 0x9F;
  else if (c >= 0xE1 && c <= 0xEF) more = 2;
  else if (c == 0xF0) more = 3, lo = 0x90;
  else if (c >= 0xF1 && c <= 0xF3) more = 3;
  else if (c == 0xF4) more = 3, hi = 0x8F;
  else return false;
  decoded_ += static_cast<char>(c);
  for (int k = 0; k < more; ++k, lo = 0x80, hi = 0xBF) {
    const int b = get();
    if (b < lo || b > hi) return false;
    decoded_ += static_cast<char>(b);
  }
  return true;
}

// Four hex digits after "\u", or -1.
int JsonTokens::readCodeUnit() {
  int unit = 0;
  for (int k = 0; k < 4; ++k) {
    const int h = hexValue(get());
    if (h < 0) return -1;
    unit = unit * 16 + h;
  }
  return unit;
}

bool JsonTokens::readEscape() {
  const int c = get();
  const char* simple = nullptr;
  switch (c) {
    case '"': simple = "\""; break;
    case '\\': simple = "\\"; break;
    case '/': simple = "/"; break;
    case 'b': simple = "\b"; break;
    case 'f': simple = "\f"; break;
    case 'n': simple = "\n"; break;
    case 'r': simple = "\r"; break;
    case 't': simple = "\t"; break;
    case 'u': break;
    default:
      whyBroken_ = "invalid string: forbidden character after backslash";
      return false;
  }
  if (simple) {
    decoded_ += *simple;
    return true;
  }
  const char* const kNotHex = "invalid string: '\\u' must be followed by 4 hex digits";
  const int first = readCodeUnit();
  if (first < 0) return (whyBroken_ = kNotHex), false;
  std::uint32_t cp = static_cast<std::uint32_t>(first);
  if (first >= 0xD800 && first <= 0xDBFF) {
    const char* const kLoneHigh = "invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF";
    if (get() != '\\' || get() != 'u') return (whyBroken_ = kLoneHigh), false;
    const int second = readCodeUnit();
    if (second < 0) return (whyBroken_ = kNotHex), false;
    if (second < 0xDC00 || second > 0xDFFF) return (whyBroken_ = kLoneHigh), false;
    cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<std::uint32_t>(second) - 0xDC00);
  } else if (first >= 0xDC00 && first <= 0xDFFF) {
    whyBroken_ = "invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF";
    return false;
  }
  appendUtf8(decoded_, cp);
  return true;
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, read up to the byte after it.
JsonToken JsonTokens::scanNumber() {
  tokenStart_ = p_ - 1;
  int c = static_cast<unsigned char>(s_[tokenStart_]);
  bool whole = true;
  if (c == '-' && !isDigit(c = get())) return broken("invalid number; expected digit after '-'");
  if (c == '0') c = get();  // a leading zero stands alone
  else do c = get(); while (isDigit(c));
  if (c == '.') {
    whole = false;
    if (!isDigit(c = get())) return broken("invalid number; expected digit after '.'");
    while (isDigit(c)) c = get();
  }
  if (c == 'e' || c == 'E') {
    whole = false;
    c = get();
    if (c == '+' || c == '-') {
      if (!isDigit(c = get())) return broken("invalid number; expected digit after exponent sign");
    } else if (!isDigit(c)) {
      return broken("invalid number; expected '+', '-', or digit after exponent");
    }
    while (isDigit(c)) c = get();
  }
  unget();
  number_ = readJsonNumber(std::string_view(s_ + tokenStart_, p_ - tokenStart_), whole, beyondDouble_);
  return JsonToken::Number;
}

void JsonTokens::skipNumberList(const char* end, const char* lastNumber) {
  p_ = static_cast<std::size_t>(end - s_);
  if (lastNumber) tokenStart_ = static_cast<std::size_t>(lastNumber - s_);
  last_ = JsonToken::EndArray;
}

std::string JsonTokens::position() const {
  const std::size_t read = std::min(p_, n_);
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < read; ++i)
    if (s_[i] == '\n') ++line, lineStart = i + 1;
  // A number is read up to the byte after it and that byte put back; when it is a line
  // break, the column counts as 0 until it is read again.
  const bool afterNumberAtLineBreak = last_ == JsonToken::Number && p_ < n_ && s_[p_] == '\n';
  const std::size_t column = afterNumberAtLineBreak ? 0 : p_ - lineStart;
  return "parse error at line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string JsonTokens::lastRead() const {
  std::string out;
  for (std::size_t i = tokenStart_; i < std::min(p_, n_); ++i) {
    const auto c = static_cast<unsigned char>(s_[i]);
    if (c < 0x20) {
      static const char hex[] = "0123456789ABCDEF";
      out += std::string("<U+00") + hex[c >> 4] + hex[c & 15] + ">";
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace engine

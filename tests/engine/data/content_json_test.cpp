// The content file parser: what it accepts, what it rejects and in which words (the same
// words content authors have always seen), the values it reads at the edges of their ranges,
// and key order and repeated keys as the loader sees them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <vector>

#include "engine/data/content_json.h"
#include "engine/data/json_value.h"
#include "support/parsed_content.h"

namespace {

using testing_support::parsedContent;

using engine::JsonNode;
using Kind = JsonNode::Kind;

// Feeds JSON texts to the content parser and pins down both its error messages and the nodes it
// builds. The rejected texts are a parameterized table: one test body runs for each text and
// expected message, grouped into syntax, strings and limits. The accepted texts go through
// parsedContent, and the tests then walk the nodes from the document's root, checking a node's
// kind before trusting the matching value field where the kind is in question. Messages are
// compared whole, so a change in wording, line, column or quoted text fails a case.
struct RejectCase {
  std::string text;
  std::string error;
};

// Zero times gives an empty string; the nesting case below uses this to build both its brackets
// and the path expected in the message.
std::string repeated(const std::string& part, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += part;
  return out;
}

// GoogleTest finds this overload by argument type when it prints a parameter. Only the first 40
// bytes are shown, which keeps the case with hundreds of brackets readable.
void PrintTo(const RejectCase& c, std::ostream* os) { *os << '\'' << c.text.substr(0, 40) << '\''; }

class RejectedText : public ::testing::TestWithParam<RejectCase> {};

TEST_P(RejectedText, IsAnErrorInTheseWords) {
  engine::ContentDocument doc;
  const auto error = engine::parseContentJson(GetParam().text, doc);
  // Stops the test here if the text was accepted, since the next line dereferences the error.
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, GetParam().error);
  EXPECT_EQ(doc.root().kind, Kind::Null);  // nothing half-read is left behind
}

// Columns count from 1 and name the byte at which the parser gave up, so a text that ends too soon
// reports one past its last byte: "[1, 2" has five bytes and fails at column 6. Syntax messages
// name the unexpected token and what was expected, while a token that is itself malformed also
// gets a "last read" quote.
INSTANTIATE_TEST_SUITE_P(
    Syntax, RejectedText,
    ::testing::Values(
        RejectCase{"", "parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; "
                       "expected '[', '{', or a literal"},
        RejectCase{"[1, 2", "parse error at line 1, column 6: syntax error while parsing array - unexpected end of input; "
                            "expected ']'"},
        RejectCase{"[1,]", "parse error at line 1, column 4: syntax error while parsing value - unexpected ']'; expected "
                           "'[', '{', or a literal"},
        RejectCase{R"({"a": 1,})", "parse error at line 1, column 9: syntax error while parsing object key - unexpected "
                                   "'}'; expected string literal"},
        RejectCase{R"({"a" 1})", "parse error at line 1, column 6: syntax error while parsing object separator - "
                                 "unexpected number literal; expected ':'"},
        RejectCase{"{1: 2}", "parse error at line 1, column 2: syntax error while parsing object key - unexpected number "
                             "literal; expected string literal"},
        RejectCase{R"({"a":1}})", "parse error at line 1, column 8: syntax error while parsing value - unexpected '}'; "
                                  "expected end of input"},
        RejectCase{"[1]\n[2]", "parse error at line 2, column 1: syntax error while parsing value - unexpected '['; "
                               "expected end of input"},
        // A leading zero ends its number.
        RejectCase{"[01]", "parse error at line 1, column 3: syntax error while parsing array - unexpected number "
                           "literal; expected ']'"},
        // A number is read up to the byte after it; a line break there counts as column 0.
        RejectCase{"[1 2\n]", "parse error at line 1, column 0: syntax error while parsing array - unexpected number "
                              "literal; expected ']'"},
        // What was read since the last string began is quoted.
        RejectCase{R"({"a": tru})", "parse error at line 1, column 10: syntax error while parsing value - invalid "
                                    "literal; last read: '\"a\": tru}'"},
        RejectCase{"nul", "parse error at line 1, column 4: syntax error while parsing value - invalid literal; last "
                          "read: 'nul'"},
        RejectCase{"-", "parse error at line 1, column 2: syntax error while parsing value - invalid number; expected "
                        "digit after '-'; last read: '-'"},
        RejectCase{"1.e5", "parse error at line 1, column 3: syntax error while parsing value - invalid number; "
                           "expected digit after '.'; last read: '1.e'"},
        RejectCase{"1e", "parse error at line 1, column 3: syntax error while parsing value - invalid number; expected "
                         "'+', '-', or digit after exponent; last read: '1e'"},
        RejectCase{"1e+", "parse error at line 1, column 4: syntax error while parsing value - invalid number; "
                          "expected digit after exponent sign; last read: '1e+'"},
        RejectCase{"/* open", "parse error at line 1, column 8: syntax error while parsing value - invalid comment; "
                              "missing closing '*/'; last read: '/* open'"},
        RejectCase{"/x 1", "parse error at line 1, column 2: syntax error while parsing value - invalid comment; "
                           "expecting '/' or '*' after '/'; last read: '/x'"},
        RejectCase{"\xEF\xBB", "parse error at line 1, column 3: syntax error while parsing value - invalid BOM; must "
                               "be 0xEF 0xBB 0xBF if given; last read: '\xEF\xBB'"}));

INSTANTIATE_TEST_SUITE_P(
    Strings, RejectedText,
    ::testing::Values(
        RejectCase{"\"abc", "parse error at line 1, column 5: syntax error while parsing value - invalid string: missing "
                            "closing quote; last read: '\"abc'"},
        RejectCase{R"("\x")", "parse error at line 1, column 3: syntax error while parsing value - invalid string: "
                              "forbidden character after backslash; last read: '\"\\x'"},
        RejectCase{R"("\u12g4")", "parse error at line 1, column 6: syntax error while parsing value - invalid string: "
                                  "'\\u' must be followed by 4 hex digits; last read: '\"\\u12g'"},
        RejectCase{R"("\ud800")", "parse error at line 1, column 8: syntax error while parsing value - invalid string: "
                                  "surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF; last read: '\"\\ud800\"'"},
        RejectCase{R"("\ud800\u0041")", "parse error at line 1, column 13: syntax error while parsing value - invalid "
                                        "string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF; last "
                                        "read: '\"\\ud800\\u0041'"},
        RejectCase{R"("\udc00")", "parse error at line 1, column 7: syntax error while parsing value - invalid string: "
                                  "surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF; last read: '\"\\udc00'"},
        RejectCase{"\"a\x01\"", "parse error at line 1, column 3: syntax error while parsing value - invalid string: "
                                "control character U+0001 (SOH) must be escaped to \\u0001; last read: '\"a<U+0001>'"},
        RejectCase{"\"\n\"", "parse error at line 2, column 0: syntax error while parsing value - invalid string: "
                             "control character U+000A (LF) must be escaped to \\u000A or \\n; last read: '\"<U+000A>'"},
        // UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing past U+10FFFF.
        RejectCase{"\"\xC0\xAF\"", "parse error at line 1, column 2: syntax error while parsing value - invalid string: "
                                   "ill-formed UTF-8 byte; last read: '\"\xC0'"},
        RejectCase{"\"\xED\xA0\x80\"", "parse error at line 1, column 3: syntax error while parsing value - invalid "
                                       "string: ill-formed UTF-8 byte; last read: '\"\xED\xA0'"},
        RejectCase{"\"\xF4\x90\x80\x80\"", "parse error at line 1, column 3: syntax error while parsing value - invalid "
                                           "string: ill-formed UTF-8 byte; last read: '\"\xF4\x90'"}));

// These texts are well formed, so their messages give the path to the value instead of a line and
// column. Path keys are escaped as in JSON Pointer, "~" as "~0" and "/" as "~1", which turns the
// key b~/ into b~0~1. In the nesting case the outer array is level 1 and the first inner one, at
// /1, is level 2; 255 further steps of /0 reach level 257, the first one over the limit.
INSTANTIATE_TEST_SUITE_P(
    Limits, RejectedText,
    ::testing::Values(RejectCase{"1e400", "/: number 1e400 is beyond the range of a double"},
                      RejectCase{R"({"a": [0, {"b~/": -1e999}]})", "/a/1/b~0~1: number -1e999 is beyond the range of a double"},
                      // The 257th container, inside 256 arrays
                      RejectCase{"[0, " + repeated("[", 256) + repeated("]", 256) + "]",
                                 "/1" + repeated("/0", 255) + ": too deep: containers nest more than 256 levels"}));

// An array's elements, as the loader reads them one by one.
std::vector<JsonNode> elements(const JsonNode& array) {
  std::vector<JsonNode> out;
  JsonNode made;
  // The same scratch node is passed for each element, so each result is copied into the list
  // before the next call can reuse it.
  for (std::size_t i = 0; i < array.size; ++i) out.push_back(array.item(i, made));
  return out;
}

TEST(ContentJson, ContainersNestUpToTheLimit) {
  const std::string deepest = std::string(engine::kMaxContentNesting, '[') + std::string(engine::kMaxContentNesting, ']');
  const auto doc = parsedContent(deepest);
  JsonNode v = doc.root(), made;
  std::size_t depth = 0;
  // The innermost array is empty and ends the loop without being counted, hence the + 1 below:
  // with a limit of 256 the loop counts 255.
  for (; v.isArray() && v.size > 0; v = v.item(0, made)) ++depth;
  EXPECT_EQ(depth + 1, engine::kMaxContentNesting);
}

TEST(ContentJson, CommentsAreSpaceAndANulByteEndsTheText) {
  EXPECT_EQ(parsedContent("/* a */ {\"a\": // b\n 1 /**/}").root().find("a")->whole, 1u);
  // The length is given because a string built from the bare literal would stop at the NUL itself.
  // The 11 bytes are three for [1], the NUL, and seven that would be a syntax error if they were
  // read.
  EXPECT_EQ(parsedContent(std::string("[1]\0garbage", 11)).root().size, 1u);
}

TEST(ContentJson, KeysAreInByteOrderAndARepeatedKeyKeepsItsLastValue) {
  const auto doc = parsedContent(R"({"b": 1, "\u00e9": 2, "a": {"x": 1}, "B": 3, "b": [4]})");
  std::vector<std::string_view> keys;
  for (const auto& m : doc.root().object()) keys.push_back(m.key);
  EXPECT_EQ(keys, (std::vector<std::string_view>{"B", "a", "b", "\xC3\xA9"}));
  const JsonNode* b = doc.root().find("b");
  ASSERT_TRUE(b && b->isArray());
  JsonNode made;
  EXPECT_EQ(b->item(0, made).whole, 4u);
  EXPECT_EQ(doc.root().find("c"), nullptr);
}

TEST(ContentJson, EscapesAndSurrogatePairsDecodeToUtf8) {
  // The raw literal stops after caf so that the next literal can add the two UTF-8 bytes of é
  // directly; the last string thus holds the letter once as an escape and once as plain bytes, and
  // both must read the same.
  const auto doc = parsedContent(R"(["\"\\\/\b\f\n\r\t", "\u0041\u00e9\u20AC\ud83d\ude00", "\u0000", "plain \u00e9 caf)"
                          "\xC3\xA9\"]");
  const auto items = elements(doc.root());
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].string(), "\"\\/\b\f\n\r\t");
  // The pair d83d de00 joins into one code point: 0x10000 + (0x3d << 10) + 0x200 = 0x1F600, which
  // takes four bytes in UTF-8.
  EXPECT_EQ(items[1].string(), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  // An escaped NUL is part of the string, unlike a raw NUL byte, which ends the text. The length
  // of 1 is needed because the view would otherwise be empty.
  EXPECT_EQ(items[2].string(), std::string_view("\0", 1));
  EXPECT_EQ(items[3].string(), "plain \xC3\xA9 caf\xC3\xA9");
}

TEST(ContentJson, NumbersAtTheEdgesOfTheirRanges) {
  // A whole number without a minus is Unsigned up to 2^64 - 1, and one with a minus is Integer
  // down to -2^63. The second and fourth entries lie one step past those limits and fall back to
  // Double instead of being rejected.
  const auto doc = parsedContent(
      "[18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809, -0, 0, 2.5e0, "
      "1.7976931348623157e308, 4.9e-324, 1e-400, -1e-400, 0.1]");
  const auto v = elements(doc.root());
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[0].kind, Kind::Unsigned);
  EXPECT_EQ(v[0].whole, std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(v[1].kind, Kind::Double);
  EXPECT_EQ(v[1].number, 18446744073709551616.0);
  EXPECT_EQ(v[2].kind, Kind::Integer);
  EXPECT_EQ(v[2].integer, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(v[3].kind, Kind::Double);
  // A double cannot hold this value exactly: both sides round to -2^63, the same amount as the
  // entry before, so the kind is what tells the two apart.
  EXPECT_EQ(v[3].number, -9223372036854775809.0);
  EXPECT_EQ(v[4].kind, Kind::Integer);  // a minus sign makes a signed integer, even of zero
  EXPECT_EQ(v[4].integer, 0);
  EXPECT_EQ(v[5].kind, Kind::Unsigned);
  EXPECT_EQ(v[6].kind, Kind::Double);  // an exponent makes a double, even of a whole number
  EXPECT_EQ(v[6].number, 2.5);
  EXPECT_EQ(v[7].number, std::numeric_limits<double>::max());
  EXPECT_EQ(v[8].number, std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(v[9].number, 0.0);  // too small for a double reads as zero, keeping its sign
  // The sign needs its own check because 0.0 and -0.0 compare equal.
  EXPECT_FALSE(std::signbit(v[9].number));
  EXPECT_EQ(v[10].number, 0.0);
  EXPECT_TRUE(std::signbit(v[10].number));
  EXPECT_EQ(v[11].number, 0.1);
}

// How a value is written in messages, as content authors have always seen it.
TEST(ContentJson, ValuesAreWrittenShortInMessages) {
  // Doubles keep a mark of their kind: 100.0 stays 100.0 while the whole number 100 has no point.
  // Exponents appear from 1e15 upwards and at 1e-5, with a sign and at least two digits, while
  // 1e14 and 0.0001 are written out. Whole numbers too big for 64 bits are written as the doubles
  // they were read as. Objects come out in key order without spaces, and a long text is cut and
  // ended with dots, leaving its quote and bracket unclosed.
  const std::pair<const char*, const char*> cases[] = {
      {"1e39", "1e+39"},       {"-3.5e38", "-3.5e+38"},     {"1e-5", "1e-05"},
      {"0.0001", "0.0001"},    {"100", "100"},              {"100.0", "100.0"},
      {"1e14", "100000000000000.0"}, {"1e15", "1e+15"},     {"-0.0", "-0.0"},
      {"-99999999999999999999999", "-9.999999999999999e+22"},
      {"340282366920938463463374607431768211456", "3.402823669209385e+38"},
      {"-9223372036854775809", "-9.223372036854776e+18"},
      {R"({"b": [1, true, null], "a": "x\"\n\u0001"})", R"({"a":"x\"\n\u0001","b":[1,true,null]})"},
      {R"(["aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"])", R"(["aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...)"},
  };
  for (const auto& [text, written] : cases) {
    // Held in a local because the JsonValue below is given a pointer to this document's root.
    const auto doc = parsedContent(text);
    EXPECT_EQ(engine::JsonValue(&doc.root(), "").text(), written) << text;
  }
}

}  // namespace

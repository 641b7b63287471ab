// Lists of numbers, and lists of short lists of numbers, are kept as their text and read back
// element by element: read through JsonValue they must be what the same values stored one by
// one are (a comment after each '[' keeps every array stored), and a fault inside one is the
// same error in the same words and at the same place as before.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/data/content_json.h"
#include "engine/data/json_value.h"
#include "engine/data/scene_loader.h"
#include "engine/engine_modules.h"
#include "support/parsed_content.h"

namespace {

using testing_support::parsedContent;

using engine::JsonNode;
using engine::JsonValue;
using Layout = JsonNode::Layout;

// The same values with a comment after every '[' outside strings: no array is then kept as text.
std::string storedOneByOne(const std::string& text) {
  std::string out;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (inString && text[i] == '\\') out += text[++i];
    else if (text[i] == '"') inString = !inString;
    else if (!inString && text[i] == '[') out += "/**/";
  }
  return out;
}

void expectSame(const JsonValue& kept, const JsonValue& stored) {
  ASSERT_EQ(kept.describe(), stored.describe()) << stored.pointer();
  EXPECT_EQ(kept.pointer(), stored.pointer());
  EXPECT_EQ(kept.text(), stored.text()) << stored.pointer();
  ASSERT_EQ(kept.size(), stored.size()) << stored.pointer();
  if (stored.isNumber()) {
    EXPECT_EQ(kept.asNumber(), stored.asNumber()) << stored.pointer();
    EXPECT_EQ(std::signbit(kept.asNumber()), std::signbit(stored.asNumber())) << stored.pointer();
    EXPECT_EQ(kept.asInteger(), stored.asInteger()) << stored.pointer();
    EXPECT_EQ(kept.isInteger(), stored.isInteger()) << stored.pointer();
  }
  if (stored.isString()) {
    EXPECT_EQ(kept.asString(), stored.asString());
  }
  if (stored.isBool()) {
    EXPECT_EQ(kept.asBool(), stored.asBool());
  }
  if (stored.isArray())
    for (std::size_t i = 0; i < stored.size(); ++i) expectSame(kept.at(i), stored.at(i));
  if (stored.isObject()) {
    ASSERT_EQ(kept.keys(), stored.keys());
    for (const std::string& key : stored.keys()) expectSame(kept.get(key), stored.get(key));
  }
}

std::string numbers(std::size_t count, const std::string& separator = ",") {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += (i ? separator : "") + std::to_string(i % 7 == 3 ? -static_cast<long>(i) : static_cast<long>(i)) + (i % 5 == 1 ? ".25" : "");
  return "[" + out + "]";
}

std::string points(std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += (i ? ",[" : "[") + std::to_string(i) + ",0.5,-" + std::to_string(i % 10) + "e1]";
  return "[" + out + "]";
}

const std::string kShapes[] = {
    "[]",
    "[[]]",
    "[[], [ ], []]",
    "[0]",
    // every kind of number, and numbers at the edges of their ranges
    "[18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809, -0, 0, -0.0, 2.5e0, "
    "1.7976931348623157e308, 4.9e-324, 1e-400, -1e-400, 0.1, 1E5, 1e+2, 100.0, 123456789012345678901234567890]",
    "[ 1 ,\n\t2 ,\r\n 3\n]",
    "[[0, 0, 1], [1.5, -2, 3e2], [-0], []]",
    // rows of the longest length kept inside a list, and one longer
    "[[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16], [1]]",
    "[[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17], [1]]",
    // lists three deep: the inner lists are kept, the outer one stored
    "[[[1, 2], [3]], [[4]]]",
    // lists that hold more than numbers stay stored
    "[1, \"a\"]", "[1, true, false]", "[1, null]", "[[1], {\"a\": [2, 3]}]", "[1, [2, [3]]]", "[[1, 2], \"[3]\"]",
    "{\"a\": [1, 2], \"b\": [[1, 2], [3, 4]], \"c\": {\"d\": [[[5]]]}}",
    // lengths about the marks every few elements of a long list
    numbers(7), numbers(8), numbers(9), numbers(16), numbers(17), numbers(300), numbers(300, " ,\n  "),
    points(8), points(9), points(300),
    "[" + points(100) + ", " + numbers(100) + "]",
};

TEST(NumberLists, ReadBackAsTheSameValuesStoredOneByOne) {
  for (const std::string& text : kShapes) {
    SCOPED_TRACE(text.substr(0, 60));
    const auto kept = parsedContent(text);
    const auto stored = parsedContent(storedOneByOne(text));
    const std::string base = "/base";
    expectSame(JsonValue(&kept.root(), base), JsonValue(&stored.root(), base));
    expectSame(JsonValue(&kept.root(), base, "key"), JsonValue(&stored.root(), base, "key"));
  }
}

// The loader's own reading (JsonNode::item) sees the same elements.
TEST(NumberLists, ElementsReadOneByOneAreTheSameToo) {
  const auto kept = parsedContent(points(50));
  const auto stored = parsedContent(storedOneByOne(points(50)));
  ASSERT_EQ(kept.root().size, stored.root().size);
  JsonNode made, innerMade;
  for (std::size_t i = 0; i < kept.root().size; ++i) {
    const JsonNode& a = kept.root().item(i, made);
    const JsonNode& b = stored.root().item(i, innerMade);
    ASSERT_EQ(a.size, b.size);
    for (std::size_t j = 0; j < a.size; ++j) {
      JsonNode x, y;
      EXPECT_EQ(a.item(j, x).kind, b.item(j, y).kind);
      EXPECT_EQ(a.item(j, x).number, b.item(j, y).number);
    }
  }
  // A made element may be read into itself.
  JsonNode row = kept.root().item(7, made);
  row = row.item(2, row);
  EXPECT_EQ(row.number, -70.0);
}

TEST(NumberLists, OnlyListsOfNumbersAreKeptAsText) {
  const std::pair<std::string, Layout> cases[] = {
      {"[1, 2, 3]", Layout::Text},
      {"[]", Layout::Text},
      {"[[0, 0, 1], [1, 0, 0]]", Layout::Text},
      {numbers(8), Layout::Text},
      {numbers(9), Layout::TextWithMarks},
      {points(5000), Layout::TextWithMarks},
      {"[1, \"a\"]", Layout::Stored},
      {"[[1, 2], [3, [4]]]", Layout::Stored},
      {"[[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17]]", Layout::Stored},
      {"[1, /* one */ 2]", Layout::Stored},
      {"[1e100, -1e-400, 0.30000000000000004]", Layout::Text},
      {"[{}]", Layout::Stored},
  };
  for (const auto& [text, layout] : cases) {
    const auto doc = parsedContent(text);
    EXPECT_EQ(doc.root().layout, layout) << text;
  }
}

// Faults inside lists of numbers, in the words and at the places the parser has always given.
TEST(NumberLists, FaultsInsideAListAreTheSameErrors) {
  const std::pair<std::string, std::string> cases[] = {
      {"[1, 2, 1e400]", "/2: number 1e400 is beyond the range of a double"},
      {"[[0, 0], [0, -1e999]]", "/1/1: number -1e999 is beyond the range of a double"},
      {"[[[1e400]]]", "/0/0/0: number 1e400 is beyond the range of a double"},
      {"{\"a\": [[0, 0, 0], [0, 1e309, 0]]}", "/a/1/1: number 1e309 is beyond the range of a double"},
      {"[1, 2,]", "parse error at line 1, column 7: syntax error while parsing value - unexpected ']'; expected '[', "
                  "'{', or a literal"},
      {"[1 2]", "parse error at line 1, column 4: syntax error while parsing array - unexpected number literal; "
                "expected ']'"},
      {"[[1, 2], [3, 4]", "parse error at line 1, column 16: syntax error while parsing array - unexpected end of "
                          "input; expected ']'"},
      {"[[1, 2], [3, 4]]]", "parse error at line 1, column 17: syntax error while parsing value - unexpected ']'; "
                            "expected end of input"},
      {"[[1, 2],, [3]]", "parse error at line 1, column 9: syntax error while parsing value - unexpected ','; "
                         "expected '[', '{', or a literal"},
      {"[[1,2],\n [3, 4 5]]", "parse error at line 2, column 8: syntax error while parsing array - unexpected number "
                              "literal; expected ']'"},
      {"[1,\n  2,\n  3e+]", "parse error at line 3, column 6: syntax error while parsing value - invalid number; "
                            "expected digit after exponent sign; last read: '3e+]'"},
      {"[[1,]]", "parse error at line 1, column 5: syntax error while parsing value - unexpected ']'; expected '[', "
                 "'{', or a literal"},
      {"[[0, 0], [1,, 2]]", "parse error at line 1, column 13: syntax error while parsing value - unexpected ','; "
                            "expected '[', '{', or a literal"},
      {"[[-], 1]", "parse error at line 1, column 4: syntax error while parsing value - invalid number; expected "
                   "digit after '-'; last read: '-]'"},
      {"[[1 2]]", "parse error at line 1, column 5: syntax error while parsing array - unexpected number literal; "
                  "expected ']'"},
      // After a list, what was read last is quoted from its last number on.
      {"[1, 2] tru", "parse error at line 1, column 11: syntax error while parsing value - invalid literal; last "
                     "read: '2] tru'; expected end of input"},
      {"[[1], 2]x", "parse error at line 1, column 9: syntax error while parsing value - invalid literal; last read: "
                    "'2]x'; expected end of input"},
      // Not numbers in JSON, though they may look like some.
      {"[NaN]", "parse error at line 1, column 2: syntax error while parsing value - invalid literal; last read: '[N'"},
      {"[1, nan]", "parse error at line 1, column 6: syntax error while parsing value - invalid literal; last read: "
                   "'1, na'"},
      {"[-Infinity]", "parse error at line 1, column 3: syntax error while parsing value - invalid number; expected "
                      "digit after '-'; last read: '-I'"},
      {"[1, +1]", "parse error at line 1, column 5: syntax error while parsing value - invalid literal; last read: "
                  "'1, +'"},
      {"[.5]", "parse error at line 1, column 2: syntax error while parsing value - invalid literal; last read: '[.'"},
      {"[1, 2.]", "parse error at line 1, column 7: syntax error while parsing value - invalid number; expected digit "
                  "after '.'; last read: '2.]'"},
      {"[1e5e5]", "parse error at line 1, column 5: syntax error while parsing array - invalid literal; last read: "
                  "'1e5e'; expected ']'"},
      {"[0x10]", "parse error at line 1, column 3: syntax error while parsing array - invalid literal; last read: "
                 "'0x'; expected ']'"},
      {"[01]", "parse error at line 1, column 3: syntax error while parsing array - unexpected number literal; "
               "expected ']'"},
      {"[1, --2]", "parse error at line 1, column 6: syntax error while parsing value - invalid number; expected digit "
                   "after '-'; last read: '--'"},
  };
  for (const auto& [text, error] : cases) {
    engine::ContentDocument doc;
    const auto got = engine::parseContentJson(text, doc);
    ASSERT_TRUE(got) << text;
    EXPECT_EQ(*got, error) << text;
    EXPECT_EQ(doc.root().kind, JsonNode::Kind::Null) << text;
  }
}

// A fault far into a long list of points, found by the field's reader, names its element.
TEST(NumberLists, AReaderNamesTheElementOfALongListAtFault) {
  engine::Registry registry;
  engine::registerEngineModules(registry);
  std::string points;
  for (int i = 0; i < 3000; ++i) points += (i ? ",[" : "[") + std::to_string(i) + (i == 2345 ? ",1e39,0]" : ",0,0]");
  const std::string scene = R"({"scene": [{"name": "Track", "components": [{"type": "Path", "points": [)" + points + "]}]}]}";
  for (const std::string& text : {scene, storedOneByOne(scene)}) {
    const auto result = engine::loadSceneText(text, "big.json", registry);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0],
              "big.json: /scene/0/components/0/points/2345/1: number 1e+39 is beyond the range of a float");
  }
}

}  // namespace

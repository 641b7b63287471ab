// Keys as they stand in the JSON locations of content errors: "~" and "/" are escaped as a
// JSON pointer writes them, so a key like "a/b" is not read as two levels. A value read some
// levels down names its whole place, even when the values it was read through are long gone.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/data/content_json.h"
#include "engine/data/json_value.h"

namespace {

struct KeyCase {
  const char* key;
  const char* pointer;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << '"' << c.key << "\" -> \"" << c.pointer << '"'; }

class JsonPointerKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(JsonPointerKey, EscapesTildeAndSlash) { EXPECT_EQ(engine::jsonPointerKey(GetParam().key), GetParam().pointer); }

INSTANTIATE_TEST_SUITE_P(Keys, JsonPointerKey,
                         ::testing::Values(KeyCase{"plain", "plain"}, KeyCase{"", ""}, KeyCase{"a/b", "a~1b"},
                                           KeyCase{"a~b", "a~0b"}, KeyCase{"~1", "~01"}, KeyCase{"/~", "~1~0"},
                                           KeyCase{"//", "~1~1"}));

TEST(JsonValuePointer, NamesTheWholePlaceOfAValueReadThroughValuesThatAreGone) {
  engine::ContentDocument doc;
  ASSERT_FALSE(engine::parseContentJson(R"({"fields": {"a/b": [1, {"x~": [true, null]}]}})", doc));
  const std::string base = "/scene/3/components/0";
  const engine::JsonValue field(doc.root().find("fields"), base, "Path");
  // Each value in between is a temporary that ends with its statement.
  const engine::JsonValue deep = field.get("a/b").at(1).get("x~").at(1);
  const engine::JsonValue first = field.get("a/b").at(0);
  EXPECT_TRUE(deep.isNull());
  EXPECT_EQ(deep.pointer(), "/scene/3/components/0/Path/a~1b/1/x~0/1");
  EXPECT_EQ(first.pointer(), "/scene/3/components/0/Path/a~1b/0");
  EXPECT_EQ(field.pointer(), "/scene/3/components/0/Path");
  EXPECT_EQ(engine::JsonValue(&doc.root(), base).pointer(), base);
}

}  // namespace

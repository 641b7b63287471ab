// Keys as they stand in the JSON locations of content errors: "~" and "/" are escaped as a
// JSON pointer writes them, so a key like "a/b" is not read as two levels.
#include <gtest/gtest.h>

#include <ostream>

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

}  // namespace

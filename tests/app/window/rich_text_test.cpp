#include <gtest/gtest.h>

#include "app/window/rich_text.h"

namespace {

TEST(StripTags, LeavesThePlainTextOfARichLabel) {
  const std::pair<const char*, const char*> cases[] = {
      {"plain", "plain"},
      {"<color=#FF0>1st</color> place", "1st place"},
      {"<b><i>GO</i></b>!", "GO!"},
      {"<size=40>+100</size> coins", "+100 coins"},
      {"3 < 5 and 7 > 2", "3 < 5 and 7 > 2"},  // comparisons are not tags
      {"<3 you", "<3 you"},
      {"open <b never closed", "open <b never closed"},
      {"<b<i>x</i>", "<bx"},  // a '<' inside a tag ends it as text
      {"<>", "<>"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(app::stripTags(in), out) << in;
}

}  // namespace

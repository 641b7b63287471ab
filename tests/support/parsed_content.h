#pragma once
// A content text parsed for a test: a text that does not parse fails the test.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/content_json.h"

namespace testing_support {

inline engine::ContentDocument parsedContent(const std::string& text) {
  engine::ContentDocument doc;
  const auto error = engine::parseContentJson(text, doc);
  EXPECT_FALSE(error) << *error;
  return doc;
}

}  // namespace testing_support

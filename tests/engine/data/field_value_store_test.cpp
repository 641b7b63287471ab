// The store a scene asset keeps its field values in: many values of mixed types and sizes,
// each where it was put for as long as the store lives, each destroyed once when it goes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/field_value_store.h"

namespace {

// Notes its destruction in a shared list, so that order and count can be checked.
struct Noted {
  Noted(int i, std::shared_ptr<std::vector<int>> e) : id(i), ended(std::move(e)) {}
  Noted(Noted&& from) noexcept : id(from.id), ended(std::move(from.ended)) {}
  int id;
  std::shared_ptr<std::vector<int>> ended;
  ~Noted() {
    if (ended) ended->push_back(id);
  }
};

TEST(FieldValueStore, ValuesOfMixedSizesStayWhereTheyWerePutAndKeepTheirContents) {
  engine::FieldValueStore store;
  std::vector<const char*> chars;
  std::vector<const double*> doubles;
  std::vector<const std::string*> strings;
  std::vector<const engine::Vec3*> vectors;
  // Enough to fill many blocks, with a char between wider values to upset the alignment.
  for (int i = 0; i < 20000; ++i) {
    chars.push_back(store.add(static_cast<char>('a' + i % 26)));
    doubles.push_back(store.add(i * 0.5));
    strings.push_back(store.add(std::string(static_cast<std::size_t>(i % 40), 'x') + std::to_string(i)));
    vectors.push_back(store.add(engine::Vec3(static_cast<float>(i), 1.0f, -2.0f)));
  }
  for (int i = 0; i < 20000; ++i) {
    const auto at = static_cast<std::size_t>(i);
    ASSERT_EQ(*chars[at], static_cast<char>('a' + i % 26));
    ASSERT_EQ(*doubles[at], i * 0.5);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(doubles[at]) % alignof(double), 0u);
    ASSERT_EQ(*strings[at], std::string(static_cast<std::size_t>(i % 40), 'x') + std::to_string(i));
    ASSERT_EQ(*vectors[at], engine::Vec3(static_cast<float>(i), 1.0f, -2.0f));
  }
}

TEST(FieldValueStore, AValueLargerThanABlockIsKeptWholeAndSmallOnesGoOnAroundIt) {
  engine::FieldValueStore store;
  const int* before = store.add(7);
  std::array<int, 100000> big{};
  big.back() = 42;
  const auto* kept = store.add(big);
  const int* after = store.add(8);
  EXPECT_EQ(*before, 7);
  EXPECT_EQ(kept->front(), 0);
  EXPECT_EQ(kept->back(), 42);
  EXPECT_EQ(*after, 8);
  EXPECT_GE(store.reserved(), sizeof big);
}

TEST(FieldValueStore, EachValueWithADestructorIsDestroyedOnceNewestFirstWhenTheStoreGoes) {
  auto ended = std::make_shared<std::vector<int>>();
  {
    engine::FieldValueStore store;
    for (int id = 1; id <= 3; ++id) store.add(Noted{id, ended});
    // The moved-from temporaries noted nothing; the kept values are still alive.
    EXPECT_TRUE(ended->empty());
  }
  EXPECT_EQ(*ended, (std::vector<int>{3, 2, 1}));
}

}  // namespace

// Content files read and parsed ahead of the loader: each file's outcome, a good parse, a
// parse error, a missing file, is handed over once, under the identity it was started with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/data/internal/content_read_ahead.h"

namespace {

namespace fs = std::filesystem;

class ContentReadAheadTest : public ::testing::Test {
 protected:
  ContentReadAheadTest() { fs::create_directories(dir); }
  ~ContentReadAheadTest() override { fs::remove_all(dir); }
  fs::path write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return dir / name;
  }
  const fs::path dir = fs::temp_directory_path() / ("crashway_read_ahead_" + std::to_string(getpid()));
};

TEST_F(ContentReadAheadTest, EachFileIsHandedOverOnceWithWhatReadingAndParsingItGave) {
  const fs::path good = write("good.json", R"({"scene": [1, 2]})");
  const fs::path broken = write("broken.json", R"({"scene": )");
  const fs::path missing = dir / "missing.json";
  engine::ContentReadAhead ahead;
  ahead.start({{"id-good", good}, {"id-broken", broken}, {"id-missing", missing}}, 1 << 20);

  // Asked out of order: the loader may come to the files in any order.
  auto m = ahead.take("id-missing");
  auto b = ahead.take("id-broken");
  auto g = ahead.take("id-good");
  const bool threads = g.has_value();
  if (!threads) GTEST_SKIP() << "no threads here: the loader reads every file itself";
  ASSERT_TRUE(m && b);
  EXPECT_TRUE(m->problem && m->missing);
  EXPECT_FALSE(b->problem);
  EXPECT_TRUE(b->parsed.problem) << "a parse error is the loader's to report";
  EXPECT_FALSE(g->problem);
  EXPECT_FALSE(g->parsed.problem);
  EXPECT_EQ(g->bytes, fs::file_size(good));
  ASSERT_NE(g->parsed.content.root().find("scene"), nullptr);
  EXPECT_EQ(g->parsed.content.root().find("scene")->size, 2u);

  EXPECT_FALSE(ahead.take("id-good")) << "taken once already";
  EXPECT_FALSE(ahead.take("id-other")) << "never started";
}

TEST_F(ContentReadAheadTest, ALoadThatEndsEarlyLeavesTheFilesStillUnderWayToFinishFirst) {
  engine::ContentReadAhead::Files files;
  for (int i = 0; i < 20; ++i)
    files.emplace_back("id" + std::to_string(i), write("f" + std::to_string(i) + ".json", "[" + std::to_string(i) + "]"));
  std::optional<engine::ReadFile> second;
  {
    engine::ContentReadAhead ahead;
    ahead.start(files, 1 << 20);
    second = ahead.take("id1");
  }  // the others, read or not, go with it (the sanitizers catch a thread left writing)
  if (!second) GTEST_SKIP() << "no threads here: the loader reads every file itself";
  ASSERT_FALSE(second->parsed.problem);
  engine::JsonNode made;
  EXPECT_EQ(second->parsed.content.root().item(0, made).whole, 1u);
}

TEST_F(ContentReadAheadTest, ThreadsStartedBeforeTheFilesAreKnownReadThemWhenGivenAndEndWhenNoneCome) {
  const fs::path good = write("early.json", "[7]");
  std::optional<engine::ReadFile> read;
  {
    engine::ContentReadAhead ahead;
    ahead.startThreads(1);
    ahead.start({{"id-early", good}}, 1 << 20);
    read = ahead.take("id-early");
  }
  {
    engine::ContentReadAhead idle;
    idle.startThreads(3);
  }  // never given files: its threads end with it instead of waiting for ever
  if (!read) GTEST_SKIP() << "no threads here: the loader reads every file itself";
  ASSERT_FALSE(read->parsed.problem);
  engine::JsonNode made;
  EXPECT_EQ(read->parsed.content.root().item(0, made).whole, 7u);
}

}  // namespace

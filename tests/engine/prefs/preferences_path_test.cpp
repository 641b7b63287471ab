/*
 * Checks where the progress file goes by default, depending on XDG_DATA_HOME and HOME. Each case
 * sets or unsets both variables, asks for the path and compares it with the expected one. The
 * variables belong to the whole process, so they are restored when the test's scope ends, even
 * after a failed check.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/prefs/preferences.h"

namespace {

// Sets or unsets one environment variable for the length of a test and puts it back after.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // The value is copied because changing the variable may invalidate the pointer from getenv. An
    // empty optional means it was unset, which differs from set but empty.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

struct PathCase {
  const char* name;
  const char* dataHome;  // null: unset
  const char* home;
  const char* expected;
};

class DefaultPreferencesPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(DefaultPreferencesPath, FollowsTheDataFolderRules) {
  ScopedEnvironment dataHome("XDG_DATA_HOME", GetParam().dataHome);
  ScopedEnvironment home("HOME", GetParam().home);
  EXPECT_EQ(engine::defaultPreferencesPath(), std::filesystem::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    , DefaultPreferencesPath,
    ::testing::Values(
        PathCase{"DataHomeWins", "/data", "/home/p", "/data/crashway/progress.db"},
        PathCase{"NoDataHomeUsesHome", nullptr, "/home/p", "/home/p/.local/share/crashway/progress.db"},
        PathCase{"EmptyDataHomeUsesHome", "", "/home/p", "/home/p/.local/share/crashway/progress.db"},
        PathCase{"RelativeDataHomeIsIgnored", "data", "/home/p", "/home/p/.local/share/crashway/progress.db"},
        PathCase{"NeitherUsesWorkingFolder", nullptr, nullptr, "./crashway-progress.db"},
        PathCase{"EmptyHomeUsesWorkingFolder", nullptr, "", "./crashway-progress.db"}),
    [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace

// What the program does with files it is handed: a progress file it cannot use, and scene and
// script paths that are not readable text files.
#include <gtest/gtest.h>

#include <fstream>

#include "run_program.h"

namespace {

using app::testing::Program;
using app::testing::runProgram;

TEST_F(Program, TheWarningAboutAProgressFileSetAsideReachesTheConsole) {
  std::ofstream(dir / "p.db") << "not a database at all, just some text the player typed";
  auto [code, out] = runProgram("--headless --seconds 0.1 --prefs " + (dir / "p.db").string());
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("warning: Saved progress file " + (dir / "p.db").string() + " was unusable"), std::string::npos)
      << out;
}

}  // namespace

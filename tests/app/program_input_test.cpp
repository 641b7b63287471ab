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
  // The exit code stays 0: an unusable progress file brings a warning and does not stop the run.
  auto [code, out] = runProgram("--headless --seconds 0.1 --prefs " + (dir / "p.db").string());
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("warning: Saved progress file " + (dir / "p.db").string() + " was unusable"), std::string::npos)
      << out;
}

// One run to try: the flag and file it is given, then the exit code and the message it must
// produce. The message is looked up as a part of the output, so the scratch folder's path may
// stand before the file name.
struct BadInputFile {
  const char* flag;
  const char* file;  // relative to the scratch folder, or absolute
  int exitCode;
  const char* message;
};

// Reading /dev/zero never reaches an end, so the kind of file has to be settled without reading it
// through.
TEST_F(Program, ScenesAndScriptsMustBeRegularFilesWithinTheSizeLimit) {
  std::filesystem::create_directory(dir / "folder");
  // The comma expression first creates an empty huge.json, since resize_file needs an existing
  // file, and then yields its path. At 65 MB it is just over the 64 MB limit.
  std::filesystem::resize_file((std::ofstream(dir / "huge.json"), dir / "huge.json"), 65ull * 1024 * 1024);
  const BadInputFile cases[] = {
      {"--script", "folder", 2, "folder: cannot read the script: it is a folder, not a file"},
      {"--script", "/dev/zero", 2, "/dev/zero: cannot read the script: it is not a regular file"},
      {"--script", "huge.json", 2, "huge.json: cannot read the script: it is larger than the 64 MB limit"},
      {"--scene", "/dev/zero", 1, "/dev/zero: cannot read the scene file: it is not a regular file"},
      {"--scene", "folder", 1, "folder: cannot read the scene file: it is a folder, not a file"},
      {"--scene", "huge.json", 1, "huge.json: cannot read the scene file: it is larger than the 64 MB limit"},
  };
  for (const auto& c : cases) {
    const std::string file = c.file[0] == '/' ? std::string(c.file) : (dir / c.file).string();
    auto [code, out] = runProgram(std::string("--headless --seconds 0.1 ") + c.flag + " " + file + " --prefs " +
                                  (dir / "p.db").string());
    EXPECT_EQ(code, c.exitCode) << c.flag << " " << c.file << "\n" << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << c.flag << " " << c.file << "\n" << out;
  }
}

}  // namespace

#pragma once
// A test of the progress file: a fresh folder of its own, the file's place in it (nothing is
// made there until a test opens it) and the log the file's warnings go to.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "temp_folder.h"

namespace engine::testing {

class ProgressFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path file = folder / "progress.db";
  Log log;
};

}  // namespace engine::testing

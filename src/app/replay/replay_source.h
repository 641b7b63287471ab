#pragma once
// The replay of --replay, read and checked against this game before anything plays: a file
// that cannot be read, is damaged, is of a newer format or was made on other content is
// refused with a message naming the file and what is wrong.
#include <string>

#include "app/replay/replay.h"

namespace app::replay {

struct OpenedReplay {
  bool ok = false;
  Replay replay;
  std::string error;    // when not ok: "FILE: ..."
  std::string warning;  // made by another version of the game (it may still match)
};

OpenedReplay openReplay(const std::string& file, const std::string& sceneFile);

}  // namespace app::replay

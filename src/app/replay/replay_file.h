#pragma once
// The replay file: a heading (what it is, the layout's version, the game and the content it was
// made with), the races in turn, and a check over everything before it, so that a damaged
// file is told from a race that went another way.
#include <optional>
#include <string>
#include <string_view>

#include "app/replay/replay.h"

namespace app::replay {

std::string encodeReplay(const Replay& replay);

struct ReplayRead {
  std::optional<Replay> replay;
  std::string error;  // why there is none: "not a Crashway replay", "damaged: ...", ...
};
// Any bytes give a replay or a reason; nothing in them can make the reader fail otherwise.
ReplayRead decodeReplay(std::string_view bytes);

// The same for files; the error then names the file ("FILE: damaged: ...").
ReplayRead readReplayFile(const std::string& file);
// False with the reason in `error` when the file cannot be written.
bool writeReplayFile(const std::string& file, const Replay& replay, std::string& error);

}  // namespace app::replay

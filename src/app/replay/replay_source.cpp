/*
 * Lets a replay through in stages: it must decode, then its content digest must equal the one
 * computed for the given scene file. A failure at either returns early with `ok` still false,
 * while another game version only sets a warning.
 */
#include "app/replay/replay_source.h"

#include <cstdio>

#include "app/replay/content_digest.h"
#include "app/replay/replay_file.h"

namespace app::replay {

namespace {

// Pads to 16 digits, so 255 gives 00000000000000ff; the buffer has room for them and the ending
// zero.
std::string hex(std::uint64_t v) {
  char out[20];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(v));
  return out;
}

}  // namespace

OpenedReplay openReplay(const std::string& file, const std::string& sceneFile) {
  OpenedReplay out;
  ReplayRead read = readReplayFile(file);
  if (!read.replay) {
    out.error = read.error;
    return out;
  }
  const std::uint64_t ours = contentDigest(sceneFile);
  if (read.replay->contentDigest != ours) {
    out.error = file + ": recorded on other content than this game's (content digest " + hex(read.replay->contentDigest) +
                ", this game's " + hex(ours) + "); it would play another race";
    return out;
  }
  if (read.replay->gameVersion != CRASHWAY_VERSION)
    out.warning = file + ": recorded by crashway " + read.replay->gameVersion + ", this is " + CRASHWAY_VERSION;
  out.replay = std::move(*read.replay);
  out.ok = true;
  return out;
}

}  // namespace app::replay

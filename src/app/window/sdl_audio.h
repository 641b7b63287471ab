#pragma once
// Sound in the window front end. The game has no sound files yet, so a clip is announced in
// the log ("sound: coin") instead of played: the log shows when each sound would be heard.
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace app {

class SdlAudio final : public engine::Audio {
 public:
  void play(const std::string& clip) override {
    if (log_) log_->info("sound: " + clip);
  }
  void setLog(engine::Log* log) { log_ = log; }

 private:
  engine::Log* log_ = nullptr;
};

}  // namespace app

#pragma once
// Sound as the game uses it: fire off a clip (a coin pickup, a crash) and forget it.
#include <string>
#include <vector>

namespace engine {

class Audio {
 public:
  virtual ~Audio() = default;
  // Starts the named clip; several may sound at once.
  virtual void play(const std::string& clip) = 0;
};

// Silent audio for headless runs and tests: writes down what would have played.
class HeadlessAudio final : public Audio {
 public:
  void play(const std::string& clip) override { played_.push_back(clip); }
  // Every clip played so far, in order.
  const std::vector<std::string>& played() const { return played_; }

 private:
  std::vector<std::string> played_;
};

}  // namespace engine

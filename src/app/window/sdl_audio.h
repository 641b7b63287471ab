#pragma once
// Sound in the window front end, mixed by the game itself (SoundMixer) on SDL's audio device:
// one-shot clips on voices, the engine hum on a voice of its own whose pitch a LoopVoice
// sets, and the music track read from its file as it plays (WavStream).
// A clip named "coin" is the file coin.wav in the sounds folder, loaded on first use.
//
// Without a sound device (none on the machine, SDL_AUDIODRIVER=dummy on a build server) the
// game plays on: open() reports why in the log and every sound is then dropped.
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace app {

class SdlAudio final : public engine::Audio {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void setLog(engine::Log* log) { log_ = log; }
  // Starts SDL's audio and the mixer; the sounds wanted so far begin. False, with a warning
  // in the log, when there is no device to play on.
  bool open(const std::string& soundsFolder);
  // Stops every sound and lets the device go; later sounds are dropped. Called before SDL
  // itself shuts down.
  void close();
  bool isOpen() const;
  // The SDL audio driver in use ("pulseaudio", "dummy", ...), empty while closed.
  std::string driver() const;

 protected:
  void startClip(const std::string& clip, float volume) override;
  void startLoop(const std::string& clip, float pitch) override;
  void changeLoopPitch(const std::string& clip, float pitch) override;
  void endLoop(const std::string& clip) override;
  void startMusic(const std::string& clip) override;
  void holdMusic(bool held) override;
  void endMusic() override;

 private:
  struct Mixer;
  void warn(const std::string& text) const;

  engine::Log* log_ = nullptr;
  std::unique_ptr<Mixer> mixer_;  // null while closed
};

}  // namespace app

#include "app/window/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <span>

#include "app/window/loop_voice.h"
#include "engine/audio/mix_limiter.h"

namespace app {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kMixerChannels = 24;  // one-shots and loops together; a clip with none free is dropped

struct ChunkFree {
  void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
struct MusicFree {
  void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};

// Why the mixer could not load a sound file.
std::string whyNot(const std::string& file) {
  return std::filesystem::is_regular_file(file) ? Mix_GetError() : "no such file";
}

// The mixer's hook on the finished mix: the limiter brings it up to level without clipping.
void limitMix(void* limiter, Uint8* stream, int bytes) {
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  static_cast<engine::MixLimiter*>(limiter)->process(
      std::span(samples, static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
}

// The mixer's effect hook for a pitched loop: the channel's own samples are replaced by the
// voice's, read at its pitch.
void pitchEffect(int /*channel*/, void* stream, int bytes, void* voice) {
  auto* samples = static_cast<std::int16_t*>(stream);
  static_cast<LoopVoice*>(voice)->fill(std::span(samples, static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
}

}  // namespace

struct SdlAudio::Mixer {
  std::string folder;
  bool pitchable = false;  // the device takes 16-bit samples, which LoopVoice reads
  int deviceChannels = kChannels;
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> chunks;
  std::set<std::string> missing;  // clips already reported as unreadable
  struct Loop {
    int channel = -1;
    std::unique_ptr<LoopVoice> voice;  // null when the device cannot take a pitch
  };
  std::map<std::string, Loop> loops;
  std::unique_ptr<Mix_Music, MusicFree> music;
  std::unique_ptr<engine::MixLimiter> limiter;  // null when the device does not take 16-bit samples

  std::string fileOf(const std::string& clip) const { return folder + "/" + clip + ".wav"; }

  // The clip's sound, loaded on first use; null (reported once) when its file is missing or bad.
  Mix_Chunk* chunk(const std::string& clip, engine::Log* log) {
    if (auto it = chunks.find(clip); it != chunks.end()) return it->second.get();
    if (missing.contains(clip)) return nullptr;
    const std::string file = fileOf(clip);
    Mix_Chunk* loaded = std::filesystem::is_regular_file(file) ? Mix_LoadWAV(file.c_str()) : nullptr;
    if (!loaded) {
      missing.insert(clip);
      if (log) log->warning("Cannot play sound \"" + clip + "\" from " + file + ": " + whyNot(file));
      return nullptr;
    }
    chunks[clip].reset(loaded);
    return loaded;
  }
};

SdlAudio::SdlAudio() = default;
SdlAudio::~SdlAudio() { close(); }

void SdlAudio::warn(const std::string& text) const {
  if (log_) log_->warning(text);
}

bool SdlAudio::open(const std::string& soundsFolder) {
  if (mixer_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    warn(std::string("No sound: cannot start SDL audio: ") + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
    warn(std::string("No sound: cannot open the sound device: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kMixerChannels);
  mixer_ = std::make_unique<Mixer>();
  mixer_->folder = soundsFolder;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) != 0) {
    mixer_->pitchable = format == AUDIO_S16SYS;
    mixer_->deviceChannels = channels;
  }
  if (mixer_->pitchable) {
    // Every sound and the music are mixed with headroom and brought back up by the limiter,
    // so that sounds peaking together never clip.
    mixer_->limiter = std::make_unique<engine::MixLimiter>(rate, channels);
    const int mixed = static_cast<int>(MIX_MAX_VOLUME / engine::MixLimiter::kHeadroom);
    Mix_MasterVolume(mixed);
    Mix_VolumeMusic(mixed);
    Mix_SetPostMix(limitMix, mixer_->limiter.get());
  }
  speakersOpened();
  return true;
}

void SdlAudio::close() {
  if (!mixer_) return;
  Mix_HaltChannel(-1);  // also ends every pitch effect before its voice goes
  Mix_HaltMusic();
  Mix_SetPostMix(nullptr, nullptr);  // before the limiter goes
  mixer_.reset();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::isOpen() const { return mixer_ != nullptr; }

std::string SdlAudio::driver() const {
  const char* name = mixer_ ? SDL_GetCurrentAudioDriver() : nullptr;
  return name ? name : "";
}

void SdlAudio::startClip(const std::string& clip, float volume) {
  if (!mixer_) return;
  Mix_Chunk* chunk = mixer_->chunk(clip, log_);
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel >= 0) Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME));
}

void SdlAudio::startLoop(const std::string& clip, float pitch) {
  if (!mixer_) return;
  Mix_Chunk* chunk = mixer_->chunk(clip, log_);
  if (!chunk) return;
  Mixer::Loop loop;
  loop.channel = Mix_PlayChannel(-1, chunk, -1);
  if (loop.channel < 0) return;
  Mix_Volume(loop.channel, MIX_MAX_VOLUME);
  if (mixer_->pitchable) {
    const std::span samples(reinterpret_cast<const std::int16_t*>(chunk->abuf), chunk->alen / sizeof(std::int16_t));
    loop.voice = std::make_unique<LoopVoice>(samples, mixer_->deviceChannels);
    loop.voice->setPitch(pitch);
    if (Mix_RegisterEffect(loop.channel, pitchEffect, nullptr, loop.voice.get()) == 0) loop.voice.reset();
  }
  mixer_->loops[clip] = std::move(loop);
}

void SdlAudio::changeLoopPitch(const std::string& clip, float pitch) {
  if (!mixer_) return;
  if (auto it = mixer_->loops.find(clip); it != mixer_->loops.end() && it->second.voice) it->second.voice->setPitch(pitch);
}

void SdlAudio::endLoop(const std::string& clip) {
  if (!mixer_) return;
  auto it = mixer_->loops.find(clip);
  if (it == mixer_->loops.end()) return;
  Mix_UnregisterAllEffects(it->second.channel);
  Mix_HaltChannel(it->second.channel);
  mixer_->loops.erase(it);
}

void SdlAudio::startMusic(const std::string& clip) {
  if (!mixer_) return;
  Mix_HaltMusic();
  const std::string file = mixer_->fileOf(clip);
  mixer_->music.reset(std::filesystem::is_regular_file(file) ? Mix_LoadMUS(file.c_str()) : nullptr);
  if (!mixer_->music) {
    if (mixer_->missing.insert(clip).second) warn("Cannot play music \"" + clip + "\" from " + file + ": " + whyNot(file));
    return;
  }
  Mix_PlayMusic(mixer_->music.get(), -1);
}

void SdlAudio::holdMusic(bool held) {
  if (!mixer_ || !mixer_->music) return;
  held ? Mix_PauseMusic() : Mix_ResumeMusic();
}

void SdlAudio::endMusic() {
  if (!mixer_) return;
  Mix_HaltMusic();
  mixer_->music.reset();
}

}  // namespace app

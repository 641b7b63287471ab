/*
 * Plays named clips, loops and a music track through an SDL audio device. open() creates the
 * Mixer, which owns the device, the converted clips, the running loops and the music stream; while
 * it is null, the start methods do nothing. A clip is converted to the device's format once,
 * cached, and handed to the SoundMixer as a span. SDL's thread pulls mixed, then limited blocks
 * through Mixer::play, so voices and music are swapped only under hold().
 */
#include "app/window/sdl_audio.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "app/window/loop_voice.h"
#include "app/window/sound_mixer.h"
#include "app/window/wav_stream.h"
#include "engine/audio/mix_limiter.h"

namespace app {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr std::size_t kVoices = 24;  // one-shots and loops together; a clip with none free is dropped

// Every sound and the music are mixed with headroom and brought back up by the limiter, so
// that sounds peaking together never clip.
const int kMixedVolume = static_cast<int>(SoundMixer::kFullVolume / engine::MixLimiter::kHeadroom);

// A clip's samples in the device's format, whatever rate and channels its file has.
std::optional<std::vector<std::int16_t>> loadClip(const std::string& file, const SDL_AudioSpec& device, std::string& why) {
  SDL_AudioSpec recorded;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.c_str(), &recorded, &data, &bytes)) {
    why = SDL_GetError();
    return std::nullopt;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, recorded.format, recorded.channels, recorded.freq, device.format, device.channels, device.freq) < 0) {
    why = SDL_GetError();
    SDL_FreeWAV(data);
    return std::nullopt;
  }
  // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
  // the input, not just the result.
  std::vector<Uint8> work(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::copy_n(data, bytes, work.begin());
  SDL_FreeWAV(data);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    why = SDL_GetError();
    return std::nullopt;
  }
  // len_cvt is the size after conversion: 1000 bytes of 16-bit mono turned into stereo at the same
  // rate give 2000 bytes, so 1000 samples. With no conversion needed the loaded size stands.
  const std::size_t converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
  std::vector<std::int16_t> samples(converted / sizeof(std::int16_t));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(std::int16_t));
  return samples;
}

}  // namespace

struct SdlAudio::Mixer {
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec output{};  // what the device takes
  std::string folder;
  std::map<std::string, std::vector<std::int16_t>> clips;
  // Music that fails to open is entered here too, so clips and music share one report per name.
  std::set<std::string> missing;  // clips already reported as unreadable
  struct Loop {
    int voice = -1;
    std::unique_ptr<LoopVoice> pitched;
  };
  // Keyed by clip name, which is how pitch changes and endLoop find the voice again.
  std::map<std::string, Loop> loops;
  std::unique_ptr<WavStream> music;
  std::unique_ptr<engine::MixLimiter> limiter;
  std::unique_ptr<SoundMixer> mix;

  std::string fileOf(const std::string& clip) const { return folder + "/" + clip + ".wav"; }

  // The clip's samples, loaded on first use; null (reported once) when its file is missing or bad.
  const std::vector<std::int16_t>* clip(const std::string& name, engine::Log* log) {
    if (auto it = clips.find(name); it != clips.end()) return &it->second;
    if (missing.contains(name)) return nullptr;
    const std::string file = fileOf(name);
    std::string why = "no such file";
    std::optional<std::vector<std::int16_t>> loaded;
    if (std::filesystem::is_regular_file(file)) loaded = loadClip(file, output, why);
    if (!loaded) {
      missing.insert(name);
      if (log) log->warning("Cannot play sound \"" + name + "\" from " + file + ": " + why);
      return nullptr;
    }
    // Map nodes stay put as more clips are added, so the spans that voices keep into these samples
    // remain valid until the Mixer goes.
    return &(clips[name] = std::move(*loaded));
  }

  // The device's thread is held off while the game changes what plays.
  struct Held {
    explicit Held(SDL_AudioDeviceID d) : device(d) { SDL_LockAudioDevice(device); }
    ~Held() { SDL_UnlockAudioDevice(device); }
    SDL_AudioDeviceID device;
  };
  Held hold() const { return Held(device); }

  // Runs on SDL's audio thread with the device lock held. The size arrives in bytes and covers all
  // channels: 4096 bytes are 2048 samples, or 1024 stereo frames.
  static void play(void* self, Uint8* stream, int bytes) {
    auto& m = *static_cast<Mixer*>(self);
    const std::span out(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
    m.mix->mix(out);
    m.limiter->process(out);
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
  auto m = std::make_unique<Mixer>();
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = &Mixer::play;
  // The callback keeps this raw pointer; moving the unique_ptr into mixer_ later leaves the Mixer
  // at the same address.
  wanted.userdata = m.get();
  // The samples stay 16-bit (SDL converts if the hardware wants otherwise): the mixer, the
  // limiter and the pitched hum all work on them.
  m->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &m->output,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (m->device == 0) {
    warn(std::string("No sound: cannot open the sound device: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  m->folder = soundsFolder;
  // Built only now because the rate and channels are the ones the device granted, not those asked
  // for. SDL opens a device paused, so the callback cannot run before the limiter and the mixer
  // exist.
  m->limiter = std::make_unique<engine::MixLimiter>(m->output.freq, m->output.channels);
  m->mix = std::make_unique<SoundMixer>(kVoices, kMixedVolume, kMixedVolume);
  mixer_ = std::move(m);
  SDL_PauseAudioDevice(mixer_->device, 0);
  // Comes after mixer_ is set, as sounds started earlier would be dropped.
  speakersOpened();
  return true;
}

void SdlAudio::close() {
  if (!mixer_) return;
  SDL_CloseAudioDevice(mixer_->device);  // the device's thread ends before the sounds go
  mixer_.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::isOpen() const { return mixer_ != nullptr; }

std::string SdlAudio::driver() const {
  const char* name = mixer_ ? SDL_GetCurrentAudioDriver() : nullptr;
  return name ? name : "";
}

void SdlAudio::startClip(const std::string& clip, float volume) {
  if (!mixer_) return;
  // Looked up before the hold, so that reading and converting a file does not stall the device's
  // thread.
  const auto* samples = mixer_->clip(clip, log_);
  if (!samples) return;
  auto held = mixer_->hold();
  // Maps 0 to 1 onto the mixer's scale, so 0.5 becomes 64; the mixer clamps what falls outside.
  mixer_->mix->play(*samples, static_cast<int>(volume * SoundMixer::kFullVolume));
}

void SdlAudio::startLoop(const std::string& clip, float pitch) {
  if (!mixer_) return;
  const auto* samples = mixer_->clip(clip, log_);
  if (!samples) return;
  Mixer::Loop loop;
  loop.pitched = std::make_unique<LoopVoice>(*samples, mixer_->output.channels);
  loop.pitched->setPitch(pitch);
  auto held = mixer_->hold();
  // The mixer keeps a raw pointer to the LoopVoice. Moving the Loop into the map hands over
  // ownership without moving the object itself.
  loop.voice = mixer_->mix->play(*samples, SoundMixer::kFullVolume, true, loop.pitched.get());
  // With every voice busy no entry is made, so later pitch changes and endLoop for this clip find
  // nothing to act on.
  if (loop.voice < 0) return;
  mixer_->loops[clip] = std::move(loop);
}

void SdlAudio::changeLoopPitch(const std::string& clip, float pitch) {
  if (!mixer_) return;
  if (auto it = mixer_->loops.find(clip); it != mixer_->loops.end()) it->second.pitched->setPitch(pitch);
}

void SdlAudio::endLoop(const std::string& clip) {
  if (!mixer_) return;
  auto it = mixer_->loops.find(clip);
  if (it == mixer_->loops.end()) return;
  auto held = mixer_->hold();
  // The voice must let go of the LoopVoice before the erase frees it, both within one hold.
  mixer_->mix->stop(it->second.voice);
  mixer_->loops.erase(it);
}

void SdlAudio::startMusic(const std::string& clip) {
  if (!mixer_) return;
  const std::string file = mixer_->fileOf(clip);
  std::string why = "no such file";
  std::unique_ptr<WavStream> music;
  if (std::filesystem::is_regular_file(file)) music = WavStream::open(file, mixer_->output.freq, mixer_->output.channels, why);
  {
    auto held = mixer_->hold();
    // The callback captures the stream by raw pointer, so it is replaced in the same hold as the
    // owner. A file that failed to open installs an empty callback, which silences the earlier
    // track.
    mixer_->mix->setMusic(music ? SoundMixer::Music([track = music.get()](std::span<std::int16_t> out) { track->fill(out); })
                                : SoundMixer::Music());
    // A new track starts running even if the one before it was held.
    mixer_->mix->holdMusic(false);
    std::swap(mixer_->music, music);
  }
  // The track that played before goes here, outside the hold.
  if (!mixer_->music && mixer_->missing.insert(clip).second)
    warn("Cannot play music \"" + clip + "\" from " + file + ": " + why);
}

void SdlAudio::holdMusic(bool held) {
  if (!mixer_ || !mixer_->music) return;
  auto h = mixer_->hold();
  mixer_->mix->holdMusic(held);
}

void SdlAudio::endMusic() {
  if (!mixer_) return;
  // Declared before the hold so that it is destroyed after it: the device is unlocked first, then
  // the stream is freed.
  std::unique_ptr<WavStream> ended;
  auto held = mixer_->hold();
  mixer_->mix->setMusic({});
  std::swap(mixer_->music, ended);
}

}  // namespace app

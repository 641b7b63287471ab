/*
 * Mixes the busy voices and the music into one 16-bit block. play() claims a free voice, and each
 * mix() call reads every busy voice into a shared scratch block, adds it at its volume and frees
 * one-shots that have ended. An empty clip span is what marks a voice as free.
 */
#include "app/window/sound_mixer.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace app {

SoundMixer::SoundMixer(std::size_t voices, int masterVolume, int musicVolume)
    : voices_(voices), masterVolume_(masterVolume), musicVolume_(musicVolume) {}

int SoundMixer::play(std::span<const std::int16_t> clip, int volume, bool loop, LoopVoice* pitched) {
  // An empty clip would leave its voice looking free.
  if (clip.empty()) return -1;
  auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip.empty(); });
  if (free == voices_.end()) return -1;
  *free = Voice{clip, 0, std::clamp(volume, 0, kFullVolume), loop, pitched};
  return static_cast<int>(free - voices_.begin());
}

void SoundMixer::stop(int voice) {
  // Out-of-range numbers are ignored, including the -1 of a refused play().
  if (voice >= 0 && static_cast<std::size_t>(voice) < voices_.size()) voices_[static_cast<std::size_t>(voice)] = Voice{};
}

void SoundMixer::stopAll() { std::fill(voices_.begin(), voices_.end(), Voice{}); }

bool SoundMixer::playing(int voice) const {
  return voice >= 0 && static_cast<std::size_t>(voice) < voices_.size() &&
         !voices_[static_cast<std::size_t>(voice)].clip.empty();
}

void SoundMixer::setMusic(Music music) { music_ = std::move(music); }

// `to` must be at least as long as `from`. Adding 10000 at volume 64 to 30000 makes 35000, held at
// 32767.
void SoundMixer::add(std::span<std::int16_t> to, std::span<const std::int16_t> from, int volume) {
  constexpr int kLow = std::numeric_limits<std::int16_t>::min();
  constexpr int kHigh = std::numeric_limits<std::int16_t>::max();
  for (std::size_t i = 0; i < from.size(); ++i) {
    const int scaled = from[i] * volume / kFullVolume;
    to[i] = static_cast<std::int16_t>(std::clamp(to[i] + scaled, kLow, kHigh));
  }
}

std::size_t SoundMixer::read(Voice& v, std::span<std::int16_t> block) {
  if (v.pitched) {
    v.pitched->fill(block);
    return block.size();
  }
  std::size_t done = 0;
  while (done < block.size()) {
    // A loop may wrap several times in one block: 6 samples from position 4 fill 10 as 2 + 6 + 2,
    // ending at position 2. A one-shot returns just the 2.
    if (v.position == v.clip.size()) {
      if (!v.loop) break;
      v.position = 0;
    }
    const std::size_t n = std::min(block.size() - done, v.clip.size() - v.position);
    std::copy_n(v.clip.begin() + static_cast<std::ptrdiff_t>(v.position), n, block.begin() + static_cast<std::ptrdiff_t>(done));
    v.position += n;
    done += n;
  }
  return done;
}

void SoundMixer::mix(std::span<std::int16_t> out) {
  std::fill(out.begin(), out.end(), std::int16_t{0});
  block_.resize(out.size());
  const std::span block(block_);
  // Held music is not called at all, so it keeps its place.
  if (music_ && !musicHeld_) {
    music_(block);
    add(out, block, musicVolume_);
  }
  for (Voice& v : voices_) {
    if (v.clip.empty()) continue;
    const std::size_t n = read(v, block);
    add(out, block.first(n), masterVolume_ * v.volume / kFullVolume);
    // A pitched voice never advances position, so only stop() frees it.
    if (!v.loop && !v.pitched && v.position == v.clip.size()) v = Voice{};
  }
}

}  // namespace app

#pragma once
// A WAV file's samples read as the sound device plays them, converted to the device's rate
// and channels, starting over at the end: the music, without the whole track in memory.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace app {

class WavStream {
 public:
  // Null, with `why` said, for a file that is not a 16-bit or 8-bit PCM WAV file.
  static std::unique_ptr<WavStream> open(const std::string& file, int deviceRate, int deviceChannels, std::string& why);
  ~WavStream();
  WavStream(const WavStream&) = delete;
  WavStream& operator=(const WavStream&) = delete;

  // The next of the track into `out` (interleaved 16-bit frames of the device).
  void fill(std::span<std::int16_t> out);

 private:
  WavStream(SDL_RWops* file, Sint64 dataStart, Sint64 dataBytes, SDL_AudioStream* converter);

  SDL_RWops* file_;
  Sint64 dataStart_;
  Sint64 dataBytes_;
  Sint64 read_ = 0;  // of the data, since the last start
  SDL_AudioStream* converter_;
};

}  // namespace app

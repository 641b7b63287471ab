/*
 * Streams a WAV file's samples through an SDL converter, a small block at a time. open() walks the
 * chunks to the samples, checks the format met on the way, and leaves the file positioned at the
 * first sample. fill() depends on that position: it reads on from there, feeds the converter until
 * enough converted bytes wait, and seeks back to the start when the samples run out.
 */
#include "app/window/wav_stream.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace app {

namespace {

// How much of the file is read at a time on the device's thread.
constexpr Sint64 kReadBytes = 4096;

// Closes the file on each early return of open(); release() ends that once the stream takes over.
struct FileClose {
  void operator()(SDL_RWops* f) const { SDL_RWclose(f); }
};

// False when fewer than four tag bytes remain, which is how the chunk walk in open() ends.
bool readTag(SDL_RWops* f, char (&tag)[4], Uint32& size) {
  if (SDL_RWread(f, tag, 1, 4) != 4) return false;
  size = SDL_ReadLE32(f);
  return true;
}

}  // namespace

std::unique_ptr<WavStream> WavStream::open(const std::string& file, int deviceRate, int deviceChannels, std::string& why) {
  std::unique_ptr<SDL_RWops, FileClose> f(SDL_RWFromFile(file.c_str(), "rb"));
  if (!f) {
    why = SDL_GetError();
    return nullptr;
  }
  char tag[4];
  Uint32 size = 0;
  char wave[4];
  if (!readTag(f.get(), tag, size) || std::memcmp(tag, "RIFF", 4) != 0 || SDL_RWread(f.get(), wave, 1, 4) != 4 ||
      std::memcmp(wave, "WAVE", 4) != 0) {
    why = "not a WAV file";
    return nullptr;
  }
  Uint16 format = 0, channels = 0, bits = 0;
  Uint32 rate = 0;
  bool haveFormat = false;
  // The chunks in their order: the format comes before the samples.
  while (readTag(f.get(), tag, size)) {
    // The next chunk is found from here, not from where reading stopped, so extra format bytes are
    // skipped: 5 bytes starting at 100 put the next tag at 106.
    const Sint64 start = SDL_RWtell(f.get());
    if (std::memcmp(tag, "fmt ", 4) == 0 && size >= 16) {
      format = SDL_ReadLE16(f.get());
      channels = SDL_ReadLE16(f.get());
      rate = SDL_ReadLE32(f.get());
      haveFormat = true;
      SDL_ReadLE32(f.get());  // bytes a second
      SDL_ReadLE16(f.get());  // bytes a frame
      bits = SDL_ReadLE16(f.get());
    } else if (std::memcmp(tag, "data", 4) == 0) {
      if (!haveFormat || format != 1 || (bits != 8 && bits != 16) || channels == 0 || rate == 0) {
        why = "not an 8- or 16-bit PCM WAV file";
        return nullptr;
      }
      SDL_AudioStream* converter = SDL_NewAudioStream(bits == 8 ? AUDIO_U8 : AUDIO_S16LSB, static_cast<Uint8>(channels),
                                                      static_cast<int>(rate), AUDIO_S16SYS,
                                                      static_cast<Uint8>(deviceChannels), deviceRate);
      if (!converter) {
        why = SDL_GetError();
        return nullptr;
      }
      const Sint64 end = SDL_RWsize(f.get());
      // A header may claim more than the file holds; the smaller count keeps the wrap in fill()
      // within real data.
      const Sint64 bytes = std::min<Sint64>(size, end - start);
      return std::unique_ptr<WavStream>(new WavStream(f.release(), start, bytes, converter));
    }
    // Chunks are padded to an even length.
    if (SDL_RWseek(f.get(), start + size + (size & 1), RW_SEEK_SET) < 0) break;
  }
  why = "no samples in the WAV file";
  return nullptr;
}

// Takes ownership of both pointers; the destructor frees them.
WavStream::WavStream(SDL_RWops* file, Sint64 dataStart, Sint64 dataBytes, SDL_AudioStream* converter)
    : file_(file), dataStart_(dataStart), dataBytes_(dataBytes), converter_(converter) {}

WavStream::~WavStream() {
  SDL_FreeAudioStream(converter_);
  SDL_RWclose(file_);
}

void WavStream::fill(std::span<std::int16_t> out) {
  const int wanted = static_cast<int>(out.size_bytes());
  std::array<Uint8, kReadBytes> raw;
  while (dataBytes_ > 0 && SDL_AudioStreamAvailable(converter_) < wanted) {
    // The converter is not flushed here, so the end runs straight into the start.
    if (read_ == dataBytes_) {
      SDL_RWseek(file_, dataStart_, RW_SEEK_SET);
      read_ = 0;
    }
    const auto n = static_cast<Sint64>(SDL_RWread(file_, raw.data(), 1, static_cast<size_t>(std::min(kReadBytes, dataBytes_ - read_))));
    if (n <= 0) break;  // the file gave out early: what was read plays, then silence
    read_ += n;
    SDL_AudioStreamPut(converter_, raw.data(), static_cast<int>(n));
  }
  // A failed get returns -1 and counts as nothing. Bytes become samples: 1000 bytes fill 500, and
  // the rest is zeroed.
  const int got = std::max(0, SDL_AudioStreamGet(converter_, out.data(), wanted));
  std::fill(out.begin() + got / static_cast<int>(sizeof(std::int16_t)), out.end(), std::int16_t{0});
}

}  // namespace app

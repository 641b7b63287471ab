#pragma once
// Which span of a sorted sequence holds a value, for askers that move along it a little at a
// time: playback along a track's keys, a follower along a path's samples.
#include <algorithm>
#include <cstddef>

namespace engine {

// How many elements of `seq` lie at or before `x`, by `key(element)`, which never falls along
// `seq`: 0 before the first, seq.size() at or past the last. `near`, when given, is the span
// (the element it starts at) the asker's last `x` fell in: that span and the next are tried
// before a search, and `near` takes the span found; it is left as it was when `x` lies outside
// every span. The count is the same with `near` or without it.
template <class Seq, class Key>
std::size_t countUpTo(const Seq& seq, float x, std::size_t* near, Key key) {
  const auto holds = [&](std::size_t i) { return i + 1 < seq.size() && key(seq[i]) <= x && x < key(seq[i + 1]); };
  std::size_t count = 0;
  if (near && holds(*near)) {
    count = *near + 1;
  } else if (near && holds(*near + 1)) {
    count = *near + 2;
  } else {
    const auto past = std::upper_bound(seq.begin(), seq.end(), x, [&](float v, const auto& e) { return v < key(e); });
    count = static_cast<std::size_t>(past - seq.begin());
  }
  if (near && count > 0 && count < seq.size()) *near = count - 1;
  return count;
}

}  // namespace engine

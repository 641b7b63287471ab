#pragma once
// A value's bits read as another type of the same size (a float as its 32 bits, and back), as
// std::bit_cast does; the browser build's C++ library (libc++ 13) has no bit_cast.
#include <cstring>
#include <type_traits>

namespace engine {

template <class To, class From>
To bitCopy(const From& from) {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}

}  // namespace engine

#pragma once
// A decimal number read as std::from_chars reads a double: no leading blank or '+', no
// hexadecimal, out left alone when the text is no number or out of range. The browser build's
// C++ library (libc++ 13) has no floating-point from_chars; there the C library reads it.
#include <charconv>

namespace engine {

std::from_chars_result readDouble(const char* first, const char* last, double& out);

}  // namespace engine

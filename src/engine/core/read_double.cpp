#include "engine/core/read_double.h"

#if !defined(__cpp_lib_to_chars)
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#endif

namespace engine {

#if defined(__cpp_lib_to_chars)
std::from_chars_result readDouble(const char* first, const char* last, double& out) {
  return std::from_chars(first, last, out);
}
#else
std::from_chars_result readDouble(const char* first, const char* last, double& out) {
  const std::string text(first, last);  // strtod needs the end of the text marked
  const char* s = text.c_str();
  const char* digits = s[0] == '-' ? s + 1 : s;
  // What from_chars refuses and strtod would take: a blank, a sign of its own, hexadecimal.
  const bool refused = text.empty() || std::isspace(static_cast<unsigned char>(s[0])) || *digits == '+' ||
                       (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
  if (refused) return {first, std::errc::invalid_argument};
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(s, &end);
  if (end == s) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - s);
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  out = value;
  return {stop, std::errc()};
}
#endif

}  // namespace engine

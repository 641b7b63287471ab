/*
 * Judges a link by its scheme: the text before the first "://" is checked, lowered and compared
 * with http, https and the store link's own scheme. The rest of the link only has to exist and
 * hold no control characters.
 */
#include "engine/device/link_check.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

namespace {

// The scheme before "://" in lower case, or empty when the text does not start with one.
std::string schemeOf(std::string_view url) {
  const std::size_t colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme(url.substr(0, colon));
  const bool wellFormed = std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                          std::all_of(scheme.begin(), scheme.end(), [](char c) {
                            return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
                          });
  if (!wellFormed) return {};
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return scheme;
}

}  // namespace

bool isOpenableLink(std::string_view url, std::string_view storeLink) {
  const bool plain = std::none_of(url.begin(), url.end(), [](char c) {
    return static_cast<unsigned char>(c) < ' ' || c == '\x7f';
  });
  const std::string scheme = schemeOf(url);
  if (!plain || scheme.empty() || url.size() == scheme.size() + 3) return false;
  // `scheme` is not empty here, so a store link without a scheme matches nothing.
  return scheme == "http" || scheme == "https" || scheme == schemeOf(storeLink);
}

}  // namespace engine

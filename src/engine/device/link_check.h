#pragma once
// Which links the game hands to the system's browser: web pages and the store's own scheme,
// nothing the opener could take for an option ("-...") or for a local program or file.
#include <string_view>

namespace engine {

// True for an http or https link, or one in the scheme of `storeLink` (the store page the
// settings name, e.g. "market://..."), with no control characters in it.
bool isOpenableLink(std::string_view url, std::string_view storeLink);

}  // namespace engine

#pragma once
// Rich-text labels keep markup such as <color=#FF0> or <b> in their string; the window draws
// them as plain text for now.
#include <string>
#include <string_view>

namespace app {

// The text without its tags. A tag is '<', an optional '/', a letter, then anything but '<' up
// to the next '>'; anything else, such as "3 < 5" or a '<' never closed, stays as written.
std::string stripTags(std::string_view text);

}  // namespace app

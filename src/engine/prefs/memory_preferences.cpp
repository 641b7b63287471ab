/*
 * Serves integer reads and writes from an in-object map.
 */
#include "engine/prefs/preferences.h"

namespace engine {

int MemoryPreferences::getInt(std::string_view key, int fallback) const {
  // The map's std::less<> compares the view directly, without a temporary string.
  auto found = values_.find(key);
  return found == values_.end() ? fallback : found->second;
}

void MemoryPreferences::setInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
}

}  // namespace engine

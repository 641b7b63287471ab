/*
 * Keeps numbers and records in separate maps, so the same key can hold one of each.
 */
#include "engine/prefs/preferences.h"

namespace engine {

int MemoryPreferences::getInt(std::string_view key, int fallback) const {
  auto found = values_.find(key);
  return found == values_.end() ? fallback : found->second;
}

void MemoryPreferences::setInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
}

std::string MemoryPreferences::getRecord(std::string_view key) const {
  auto found = records_.find(key);
  return found == records_.end() ? std::string() : found->second;
}

void MemoryPreferences::setRecord(std::string_view key, std::string bytes) {
  // A refused record leaves any earlier one under the key in place; exactly kLongestRecord bytes
  // still fits.
  if (bytes.size() > kLongestRecord) return;
  records_.insert_or_assign(std::string(key), std::move(bytes));
}

}  // namespace engine

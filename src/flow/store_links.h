#pragma once
// Store links are settings of the build (CMake cache variables); these are the fallbacks.
namespace game {

#ifndef CRASHWAY_STORE_PAGE_URL
#define CRASHWAY_STORE_PAGE_URL "https://example.com/crashway"
#endif

// The game's own store page, opened by the rate button.
inline constexpr const char* kStorePageUrl = CRASHWAY_STORE_PAGE_URL;

}  // namespace game

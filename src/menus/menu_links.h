#pragma once
// The menus' store links are settings of the build (CMake cache variables); these are the
// fallbacks.
namespace game {

#ifndef CRASHWAY_REVIEW_PAGE_URL
#define CRASHWAY_REVIEW_PAGE_URL "https://example.com/crashway-review"
#endif
#ifndef CRASHWAY_DEVELOPER_PAGE_URL
#define CRASHWAY_DEVELOPER_PAGE_URL "https://example.com/crashway-developer"
#endif
#ifndef CRASHWAY_DEFAULT_LINK_URL
#define CRASHWAY_DEFAULT_LINK_URL "https://example.com/crashway-developer"
#endif

// The store page the review button opens (not the game's own page behind the rate button).
inline constexpr const char* kReviewPageUrl = CRASHWAY_REVIEW_PAGE_URL;
// The maker's developer page in the store, behind "more games".
inline constexpr const char* kDeveloperPageUrl = CRASHWAY_DEVELOPER_PAGE_URL;
// What an OpenURL opens when the scene data gives it no link of its own.
inline constexpr const char* kDefaultLinkUrl = CRASHWAY_DEFAULT_LINK_URL;

}  // namespace game

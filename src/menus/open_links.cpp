#include "menus/open_links.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/device/device.h"
#include "engine/device/link_check.h"
#include "state/build_settings.h"

namespace game {

namespace {
// A link from the scene data goes to the browser only if it is a web or store page.
void openInBrowser(const engine::Component& from, const std::string& url) {
  if (!engine::isOpenableLink(url, kStorePageUrl)) {
    from.scene().log().warning("Not opening \"" + url.substr(0, 80) + "\": only http, https and store links are opened");
    return;
  }
  from.scene().device().openUrl(url);
}
}  // namespace

void OpenLinks::describe(engine::TypeBuilder<OpenLinks>& t) {
  t.method("review", &OpenLinks::review).method("moregames", &OpenLinks::moregames);
}

void OpenLinks::review() { openInBrowser(*this, kReviewPageUrl); }
void OpenLinks::moregames() { openInBrowser(*this, kDeveloperPageUrl); }

OpenURL::OpenURL() : URL(kDefaultLinkUrl) {}

void OpenURL::describe(engine::TypeBuilder<OpenURL>& t) {
  t.field("URL", &OpenURL::URL).method("openLink", &OpenURL::openLink);
}

void OpenURL::openLink() { openInBrowser(*this, URL); }

}  // namespace game

#include "menus/coin_balance_label.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/objects/entity.h"
#include "engine/scene/scene.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/text.h"
#include "state/saved_progress.h"

namespace game {

void CoinBalanceLabel::describe(engine::TypeBuilder<CoinBalanceLabel>& t) {
  t.field("CountUpSeconds", &CoinBalanceLabel::CountUpSeconds);
}

void CoinBalanceLabel::onEnable() {
  target_ = scene().prefs().getInt(progress::kCoins, 0);
  shown_ = static_cast<double>(target_);
  show();
}

void CoinBalanceLabel::onFrame() {
  const long long saved = scene().prefs().getInt(progress::kCoins, 0);
  if (saved != target_) {
    target_ = saved;
    if (static_cast<double>(saved) < shown_ || CountUpSeconds <= 0.0f) shown_ = static_cast<double>(saved);
    // A second rise during a count carries on from where the label stands, as fast as it needs.
    perSecond_ = (static_cast<double>(saved) - shown_) / std::max(CountUpSeconds, 1e-3f);
  }
  // Real time: the count shows while the game stands still, too.
  shown_ = std::min(static_cast<double>(target_), shown_ + perSecond_ * scene().time().unscaledFrameTime);
  show();
}

void CoinBalanceLabel::show() {
  if (auto* label = entity().get<engine::TextLabel>())
    label->setText("$" + std::to_string(static_cast<long long>(std::floor(shown_))));
}

}  // namespace game

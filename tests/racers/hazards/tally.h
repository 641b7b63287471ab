#pragma once
// Counts how often an event list fires: a listener entry whose call adds one.
#include "engine/data/events.h"

namespace hazards_test {

struct Tally {
  Tally() = default;
  Tally(const Tally&) = delete;  // the listener points back at this tally
  Tally& operator=(const Tally&) = delete;

  // `host` is any live component: an entry is skipped once its component has gone.
  void listen(engine::CustomEvents& list, engine::Component& host) {
    list.add({engine::EntityRef(&host.entity()), engine::Ref<engine::Component>(&host), &method, {}});
  }

  int count = 0;
  engine::MethodInfo method{"Count", engine::ArgKind::None,
                            [this](engine::Component&, const engine::MethodArg&) { ++count; }};
};

}  // namespace hazards_test

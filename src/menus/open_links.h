#pragma once
// Buttons that open store pages in the browser. Only web and store links go to the device
// (engine/device/link_check.h), never through a shell, and nothing comes back.
#include <string>

#include "engine/objects/component.h"
#include "engine/data/registry.h"

namespace game {

class OpenLinks final : public engine::Component {
 public:
  static void describe(engine::TypeBuilder<OpenLinks>& t);
  void review();
  void moregames();
};

class OpenURL final : public engine::Component {
 public:
  std::string URL;

  OpenURL();
  static void describe(engine::TypeBuilder<OpenURL>& t);
  void openLink();
};

}  // namespace game

#pragma once
// An event list: callbacks authored in scene data, called in their listed order. Each entry
// calls a registered method of a component (with its authored argument), or switches an
// entity on or off. Entries whose target has gone are skipped.
#include <string>
#include <vector>

#include "engine/data/registry.h"

namespace engine {

class CustomEvents {
 public:
  struct Entry {
    EntityRef entity;          // the target entity
    Ref<Component> component;  // the target component; empty for the built-in SetActive
    const MethodInfo* method = nullptr;
    MethodArg arg;
  };

  void invoke() const;
  // For code that wires listeners at run time (tests, the front end).
  void add(Entry e) { entries_.push_back(std::move(e)); }
  void addSetActive(Entity& target, bool on) { entries_.push_back({EntityRef(&target), nullptr, nullptr, on}); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  friend struct FieldTraits<CustomEvents>;
  std::vector<Entry> entries_;
};

// Scene data form: [{"target": "Path/To/Entity", "component": "Type", "method": "Name",
// "arg": value}], or {"target": ..., "method": "SetActive", "arg": true} for the switch.
template <>
struct FieldTraits<CustomEvents> {
  struct LoadedEntry {
    AssetRef entity;
    AssetRef component;  // component == -1 for SetActive
    const MethodInfo* method = nullptr;
    MethodArg arg;
    std::optional<AssetRef> entityArg;
  };
  using Loaded = std::vector<LoadedEntry>;
  static std::optional<Loaded> load(const JsonValue& v, LoadContext& ctx);
  static void build(CustomEvents& out, const Loaded& l, const BuildContext& b);
  static void copy(const CustomEvents& from, CustomEvents& to, const CloneMap& m);
};

}  // namespace engine

/*
 * Checks an authored event list, turns it into live callbacks, copies it for clones and runs it.
 * Loading resolves paths and names to asset references and a registered method, building swaps
 * those for live objects, and invoke calls them in order. In each stage a null method marks the
 * built-in SetActive, whose entry has no component. One bad entry makes the whole list fail to
 * load, but the entries after it are still checked, so their errors are reported too.
 */
#include "engine/data/events.h"

#include "engine/objects/component.h"

namespace engine {

void CustomEvents::invoke() const {
  // A listener may change this very list (a reload cannot happen mid-frame, but code may add
  // listeners); walk a copy so every entry present at the call runs once.
  const std::vector<Entry> snapshot = entries_;
  for (const auto& e : snapshot) {
    // SetActive entries must hold a bool, since std::get throws on any other alternative; load and
    // addSetActive see to that, callers of add() must do it themselves.
    if (!e.method) {
      if (Entity* target = e.entity.get()) target->setActive(std::get<bool>(e.arg));
      continue;
    }
    // The reference is asked only when its turn comes, so a component that an earlier listener
    // removed is skipped although the snapshot still lists it.
    if (Component* c = e.component.get()) e.method->call(*c, e.arg);
  }
}

namespace {

const char* argKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "no argument";
    case ArgKind::Bool: return "a bool";
    case ArgKind::Int: return "an integer";
    case ArgKind::Float: return "a number";
    case ArgKind::String: return "a string";
    case ArgKind::Entity: return "an entity path";
  }
  return "?";
}

// Reads "arg" for a method taking `kind`; false after reporting a mismatch.
bool loadArg(const JsonValue& entry, ArgKind kind, FieldTraits<CustomEvents>::LoadedEntry& out, LoadContext& ctx) {
  const bool has = entry.has("arg");
  if (kind == ArgKind::None) {
    if (has) ctx.error(entry.get("arg"), "this method takes no argument");
    return !has;
  }
  if (!has) {
    ctx.error(entry, std::string("missing \"arg\": the method takes ") + argKindName(kind));
    return false;
  }
  JsonValue a = entry.get("arg");
  switch (kind) {
    case ArgKind::Bool:
      if (auto v = FieldTraits<bool>::load(a, ctx)) { out.arg = *v; return true; }
      return false;
    case ArgKind::Int:
      if (auto v = FieldTraits<int>::load(a, ctx)) { out.arg = *v; return true; }
      return false;
    case ArgKind::Float:
      if (auto v = FieldTraits<float>::load(a, ctx)) { out.arg = *v; return true; }
      return false;
    case ArgKind::String:
      if (auto v = FieldTraits<std::string>::load(a, ctx)) { out.arg = *v; return true; }
      return false;
    case ArgKind::Entity:
      // Null is a valid argument: entityArg stays unset, so build keeps this empty reference.
      if (a.isNull()) { out.arg = EntityRef(); return true; }
      // No live entity is at hand while loading, so the resolved path waits in entityArg and the
      // empty reference only holds its place until build.
      if (auto r = ctx.entity(a)) { out.entityArg = *r; out.arg = EntityRef(); return true; }
      return false;
    case ArgKind::None:
      break;
  }
  return false;
}

}  // namespace

std::optional<FieldTraits<CustomEvents>::Loaded> FieldTraits<CustomEvents>::load(const JsonValue& v, LoadContext& ctx) {
  if (!v.isArray()) {
    ctx.error(v, "expected a list of event entries, got " + v.describe());
    return std::nullopt;
  }
  Loaded out;
  bool ok = true;
  for (std::size_t i = 0; i < v.size(); ++i) {
    JsonValue entry = v.at(i);
    if (!entry.isObject() || !entry.has("target") || !entry.has("method")) {
      ctx.error(entry, "an event entry needs \"target\" and \"method\"");
      ok = false;
      continue;
    }
    // An unknown key does not end the entry's checks: "args" written for "arg" is reported here,
    // and again by loadArg as a missing argument if the method takes one.
    for (const auto& key : entry.keys())
      if (key != "target" && key != "component" && key != "method" && key != "arg") {
        ctx.error(entry.get(key), "unknown key \"" + key + "\" in an event entry");
        ok = false;
      }
    JsonValue methodName = entry.get("method");
    if (!methodName.isString()) {
      ctx.error(methodName, "expected a method name, got " + methodName.describe());
      ok = false;
      continue;
    }
    LoadedEntry le;
    const std::string method = methodName.asString();
    // With a "component" key the name SetActive is looked up like any other method, so a component
    // may register its own.
    if (method == "SetActive" && !entry.has("component")) {
      auto target = ctx.entity(entry.get("target"));
      if (!target) { ok = false; continue; }
      le.entity = *target;
      if (!loadArg(entry, ArgKind::Bool, le, ctx)) { ok = false; continue; }
      out.push_back(std::move(le));
      continue;
    }
    if (!entry.has("component") || !entry.get("component").isString()) {
      ctx.error(entry, "an event entry calling \"" + method + "\" needs a \"component\" type name");
      ok = false;
      continue;
    }
    auto target = ctx.entity(entry.get("target"));
    if (!target) { ok = false; continue; }
    auto comp = ctx.componentNamed(entry.get("target"), entry.get("component"));
    if (!comp) { ok = false; continue; }
    // The method pointer found here is handed on unchanged by build and copy, so it must outlive
    // every list made from this data.
    const ComponentType* type = ctx.typeAt(*comp);
    const MethodInfo* m = type ? type->method(method) : nullptr;
    if (!m) {
      ctx.error(methodName, "no method \"" + method + "\" on " + (type ? type->name : std::string("that component")));
      ok = false;
      continue;
    }
    le.entity = *target;
    le.component = *comp;
    le.method = m;
    // The registered kind picks the alternative stored in the argument, so invoke can pass it on
    // unchecked.
    if (!loadArg(entry, m->arg, le, ctx)) { ok = false; continue; }
    out.push_back(std::move(le));
  }
  if (!ok) return std::nullopt;
  return out;
}

void FieldTraits<CustomEvents>::build(CustomEvents& out, const Loaded& l, const BuildContext& b) {
  out.entries_.clear();
  for (const auto& le : l) {
    CustomEvents::Entry e;
    e.entity = b.entity(le.entity);
    e.method = le.method;
    e.arg = le.arg;
    // A SetActive entry has no component reference to resolve.
    if (le.method) e.component = b.component(le.component);
    // Must follow the plain assignment of the argument, whose placeholder it replaces.
    if (le.entityArg) e.arg = EntityRef(b.entity(*le.entityArg));
    out.entries_.push_back(std::move(e));
  }
}

void FieldTraits<CustomEvents>::copy(const CustomEvents& from, CustomEvents& to, const CloneMap& m) {
  // The two lists must be distinct, or the source would be emptied before it is read.
  to.entries_.clear();
  for (const auto& e : from.entries_) {
    // The whole entry is copied first for its method and plain argument; then each reference, an
    // entity argument included, is redirected through the map.
    CustomEvents::Entry c = e;
    c.entity = static_cast<Entity*>(m.remap(e.entity.get()));
    c.component = static_cast<Component*>(m.remap(e.component.get()));
    if (auto* arg = std::get_if<EntityRef>(&e.arg)) c.arg = EntityRef(static_cast<Entity*>(m.remap(arg->get())));
    to.entries_.push_back(std::move(c));
  }
}

}  // namespace engine

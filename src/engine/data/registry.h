#pragma once
// The component registry: every component type that content may name registers its fields
// (so scene files can set them) and its methods and routines (so event lists, delayed calls
// and routines can reach them by name).
//
//   void HammerScript::describe(engine::TypeBuilder<HammerScript>& t) {
//     t.field("PlayerInRange", &HammerScript::PlayerInRange)
//      .field("Effect", &HammerScript::Effect)
//      .method("HammerTouchesGroud", &HammerScript::HammerTouchesGroud);
//   }
//   registry.add<HammerScript>("HammerScript");
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "engine/objects/entity.h"
#include "engine/data/asset_ref.h"
#include "engine/data/field_value_store.h"
#include "engine/data/json_value.h"
#include "engine/sched/routine.h"

namespace engine {

struct Prototype;
struct ComponentType;

// What a method called by name takes: nothing, or one simple value.
enum class ArgKind { None, Bool, Int, Float, String, Entity };
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, EntityRef>;

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const MethodArg&)> call;
};

struct RoutineInfo {
  std::string name;
  std::function<Routine(Component&)> start;
};

// What the loader offers a field reader while it reads one content value.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Records a content error at `where`; the load fails once reading is over.
  virtual void error(const JsonValue& where, const std::string& what) = 0;
  // A path to an entity; reports and returns nothing if no entity has that path.
  virtual std::optional<AssetRef> entity(const JsonValue& path) = 0;
  // The first component on the entity at `path` whose type is or derives from `wanted`.
  virtual std::optional<AssetRef> component(const JsonValue& path, std::type_index wanted) = 0;
  // The first component of the type registered as `typeName` on the entity at `path`.
  virtual std::optional<AssetRef> componentNamed(const JsonValue& path, const JsonValue& typeName) = 0;
  // The registered type of a referenced component (null for an entity reference).
  virtual const ComponentType* typeAt(const AssetRef& r) = 0;
  // A template of the scene file ("@Name"), or a scene entity used as a template.
  virtual std::optional<std::variant<const Prototype*, AssetRef>> templ(const JsonValue& name) = 0;
  // A named resource of a section ("materials", "animations", ...); null after reporting.
  virtual std::shared_ptr<const void> resource(const JsonValue& name, std::string_view section) = 0;
};


// How one C++ type reads from content, builds into a live value and copies in a clone.
// Specialised for bool, int, float, std::string, Vec3, Color/Vec4, Ref<T>, EntityRef,
// TemplateRef, CustomEvents, std::vector<X> and by engine modules for their own types.
//   static std::optional<Loaded> load(const JsonValue&, LoadContext&);
//   static void build(T& out, const Loaded&, const BuildContext&);
//   static void copy(const T& from, T& to, const CloneMap&);
template <class T>
struct FieldTraits;

// What FieldTraits<T>::load yields: the value a scene asset keeps for a field of type T.
template <class T>
using LoadedOf = typename decltype(FieldTraits<T>::load(std::declval<const JsonValue&>(),
                                                        std::declval<LoadContext&>()))::value_type;

struct FieldInfo {
  std::string name;
  std::size_t minCount = 0;  // lists: fewer entries is a content error
  // Reads the value and keeps it in the store; null after an error has been reported.
  std::function<const void*(const JsonValue&, LoadContext&, FieldValueStore&)> load;
  // Sets the field of a built component to a value `load` kept.
  std::function<void(Component&, const void* value, const BuildContext&)> set;
  std::function<void(const Component&, Component&, const CloneMap&)> copy;
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::vector<std::type_index> kinds;  // the type itself and its registered bases
  std::function<std::unique_ptr<Component>()> create;
  // Which of the per-step, per-frame and after-frame calls the type has: the frame passes
  // over the others.
  bool stepCall = true;
  bool frameCall = true;
  bool afterFrameCall = true;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<RoutineInfo> routines;

  bool is(std::type_index t) const;
  const FieldInfo* field(std::string_view n) const;
  const MethodInfo* method(std::string_view n) const;
  const RoutineInfo* routine(std::string_view n) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& t) : t_(t) {}

  template <class C, class F>
  TypeBuilder& field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.load = [](const JsonValue& v, LoadContext& ctx, FieldValueStore& store) -> const void* {
      auto loaded = FieldTraits<F>::load(v, ctx);
      return loaded ? store.add(std::move(*loaded)) : nullptr;
    };
    f.set = [member](Component& c, const void* value, const BuildContext& b) {
      FieldTraits<F>::build(static_cast<T&>(c).*member, *static_cast<const LoadedOf<F>*>(value), b);
    };
    f.copy = [member](const Component& from, Component& to, const CloneMap& m) {
      FieldTraits<F>::copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, m);
    };
    t_.fields.push_back(std::move(f));
    return *this;
  }
  // The list field registered last needs at least n entries.
  TypeBuilder& minCount(std::size_t n) {
    t_.fields.back().minCount = n;
    return *this;
  }

  template <class C>
  TypeBuilder& method(std::string name, void (C::*fn)()) {
    return add(std::move(name), ArgKind::None, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class C>
  TypeBuilder& method(std::string name, void (C::*fn)(bool)) {
    return add(std::move(name), ArgKind::Bool,
               [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(std::get<bool>(a)); });
  }
  template <class C>
  TypeBuilder& method(std::string name, void (C::*fn)(int)) {
    return add(std::move(name), ArgKind::Int,
               [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(std::get<int>(a)); });
  }
  template <class C>
  TypeBuilder& method(std::string name, void (C::*fn)(float)) {
    return add(std::move(name), ArgKind::Float,
               [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(std::get<float>(a)); });
  }
  template <class C>
  TypeBuilder& method(std::string name, void (C::*fn)(const std::string&)) {
    return add(std::move(name), ArgKind::String,
               [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); });
  }
  // Entity arguments arrive as a pointer that may be null when the target has gone.
  template <class C>
  TypeBuilder& method(std::string name, void (C::*fn)(Entity*)) {
    return add(std::move(name), ArgKind::Entity,
               [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(std::get<EntityRef>(a).get()); });
  }
  template <class C>
  TypeBuilder& routine(std::string name, Routine (C::*fn)()) {
    t_.routines.push_back({std::move(name), [fn](Component& c) { return (static_cast<T&>(c).*fn)(); }});
    return *this;
  }

 private:
  TypeBuilder& add(std::string name, ArgKind k, std::function<void(Component&, const MethodArg&)> call) {
    t_.methods.push_back({std::move(name), k, std::move(call)});
    return *this;
  }
  ComponentType& t_;
};

class Registry {
 public:
  // Reads the entry called `name` of a section.
  using ResourceReader =
      std::function<std::shared_ptr<const void>(const std::string& name, const JsonValue&, LoadContext&)>;

  Registry() = default;
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // Registers T under `name`; T::describe(TypeBuilder<T>&) is called when T has one.
  // Bases lets a reference typed as a base (Collider, say) point at T.
  template <class T, class... Bases>
  TypeBuilder<T> add(std::string name) {
    auto t = std::make_unique<ComponentType>();
    t->name = name;
    t->type = typeid(T);
    t->kinds = {std::type_index(typeid(T)), std::type_index(typeid(Bases))...};
    t->create = [] { return std::make_unique<T>(); };
    using Hook = void (Component::*)();
    t->stepCall = !std::is_same_v<decltype(&T::onPhysicsStep), Hook>;
    t->frameCall = !std::is_same_v<decltype(&T::onFrame), Hook>;
    t->afterFrameCall = !std::is_same_v<decltype(&T::onAfterFrame), Hook>;
    ComponentType& ref = *t;
    byType_[t->type] = t.get();
    byName_[std::move(name)] = std::move(t);
    TypeBuilder<T> builder(ref);
    if constexpr (requires { T::describe(builder); }) T::describe(builder);
    return builder;
  }
  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(std::type_index type) const;

  // A top-level section of scene files ("materials", ...) whose entries one reader parses.
  void addResourceSection(std::string section, ResourceReader reader) { sections_[std::move(section)] = std::move(reader); }
  const ResourceReader* resourceReader(std::string_view section) const;
  std::vector<std::string> resourceSections() const;

 private:
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
  std::map<std::type_index, const ComponentType*> byType_;
  std::map<std::string, ResourceReader, std::less<>> sections_;
};

}  // namespace engine

#include "engine/data/field_traits.h"

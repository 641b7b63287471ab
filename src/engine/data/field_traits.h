/*
 * Reads JSON into component fields in two stages and copies fields for clones. A load function
 * checks the value, reports what is wrong and returns nullopt on failure; build later writes the
 * loaded result into the field, when references can be resolved to live objects; copy fills a
 * clone's field, passing scene references through the clone map. Plain values are their own loaded
 * form, while references wait as asset references. Lists and records hand each element or member
 * to the traits of its type, so they can nest.
 */
#pragma once
// Field readers for the value types content can hold. Included by registry.h.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/template_ref.h"

namespace engine {

// The common shape for plain values: the loaded value is the value itself.
template <class T>
struct PlainFieldTraits {
  static void build(T& out, const T& loaded, const BuildContext&) { out = loaded; }
  // The clone map is ignored, so a type holding a scene reference must not use this base: its
  // clones would still point at the original's objects.
  static void copy(const T& from, T& to, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<bool> : PlainFieldTraits<bool> {
  static std::optional<bool> load(const JsonValue& v, LoadContext& ctx) {
    if (!v.isBool()) {
      ctx.error(v, "expected a bool, got " + v.describe());
      return std::nullopt;
    }
    return v.asBool();
  }
};

template <>
struct FieldTraits<int> : PlainFieldTraits<int> {
  static std::optional<int> load(const JsonValue& v, LoadContext& ctx) {
    // A whole number too long for 64 bits arrives as a number with a fraction part of zero.
    const bool wholeButHuge = v.isNumber() && !v.isInteger() && std::trunc(v.asNumber()) == v.asNumber() &&
                              std::fabs(v.asNumber()) > static_cast<double>(std::numeric_limits<int>::max());
    // A whole number too large for an int passes this test to get the clearer range message below:
    // 1e30 goes on, while 2.5 is refused here as no integer.
    if (!v.isInteger() && !wholeButHuge) {
      ctx.error(v, "expected an integer, got " + v.describe());
      return std::nullopt;
    }
    // The huge case is tested first, so asInteger() is not asked of a value stored as a double.
    if (wholeButHuge || v.asInteger() < std::numeric_limits<int>::min() ||
        v.asInteger() > std::numeric_limits<int>::max()) {
      ctx.error(v, "integer " + v.text() + " does not fit in 32 bits");
      return std::nullopt;
    }
    return static_cast<int>(v.asInteger());
  }
};

// A number for a float field: finite, and inside the float range (a larger double would not
// convert to any float).
inline std::optional<float> loadFloat(const JsonValue& v, LoadContext& ctx) {
  if (!v.isNumber()) {
    ctx.error(v, "expected a number, got " + v.describe());
    return std::nullopt;
  }
  const double d = v.asNumber();
  // Compared as a double before narrowing, since converting an out-of-range value such as 1e39 is
  // undefined. Lost precision is no error: 0.1 becomes the nearest float.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    ctx.error(v, "number " + v.text() + " is beyond the range of a float");
    return std::nullopt;
  }
  return static_cast<float>(d);
}

template <>
struct FieldTraits<float> : PlainFieldTraits<float> {
  static std::optional<float> load(const JsonValue& v, LoadContext& ctx) { return loadFloat(v, ctx); }
};

template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string> {
  static std::optional<std::string> load(const JsonValue& v, LoadContext& ctx) {
    if (!v.isString()) {
      ctx.error(v, "expected a string, got " + v.describe());
      return std::nullopt;
    }
    return v.asString();
  }
};

// [x, y, z] for vectors, [r, g, b] or [r, g, b, a] for colours.
template <int N>
std::optional<glm::vec<N, float>> loadNumbers(const JsonValue& v, LoadContext& ctx, int minCount) {
  const char* what = N == 2 ? "expected [x, y]" : N == 3 ? "expected [x, y, z]" : "expected [r, g, b] or [r, g, b, a]";
  // Only colours have a minimum below N: they take three or four numbers, vectors exactly N.
  if (!v.isArray() || v.size() < static_cast<std::size_t>(minCount) || v.size() > static_cast<std::size_t>(N)) {
    ctx.error(v, std::string(what) + ", got " + v.describe());
    return std::nullopt;
  }
  // Starting from ones gives a colour without alpha full opacity: [0.2, 0.4, 0.6] becomes (0.2,
  // 0.4, 0.6, 1). For the vectors each component is overwritten.
  glm::vec<N, float> out(1.0f);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::optional<float> f = loadFloat(v.at(i), ctx);
    if (!f) return std::nullopt;
    out[static_cast<int>(i)] = *f;
  }
  return out;
}

template <>
struct FieldTraits<Vec2> : PlainFieldTraits<Vec2> {
  static std::optional<Vec2> load(const JsonValue& v, LoadContext& ctx) { return loadNumbers<2>(v, ctx, 2); }
};

template <>
struct FieldTraits<Vec3> : PlainFieldTraits<Vec3> {
  static std::optional<Vec3> load(const JsonValue& v, LoadContext& ctx) { return loadNumbers<3>(v, ctx, 3); }
};

template <>
struct FieldTraits<Vec4> : PlainFieldTraits<Vec4> {
  static std::optional<Vec4> load(const JsonValue& v, LoadContext& ctx) { return loadNumbers<4>(v, ctx, 3); }
};

// References: a path from the scene root (or "$/..." inside a template); null for none.
template <class T>
struct FieldTraits<Ref<T>> {
  using Loaded = std::optional<AssetRef>;
  static std::optional<Loaded> load(const JsonValue& v, LoadContext& ctx) {
    // Two levels of optional keep two outcomes apart: an outer nullopt is a failed load, while an
    // engaged outer with an empty inner is an authored null.
    if (v.isNull()) return Loaded{};
    std::optional<AssetRef> r;
    if constexpr (std::is_same_v<T, Entity>)
      r = ctx.entity(v);
    else
      r = ctx.component(v, typeid(T));
    if (!r) return std::nullopt;
    return Loaded{*r};
  }
  static void build(Ref<T>& out, const Loaded& r, const BuildContext& b) {
    if (!r) {
      out = nullptr;
    } else if constexpr (std::is_same_v<T, Entity>) {
      out = b.entity(*r);
    } else {
      // A component that is not a T leaves the reference null instead of pointing at the wrong
      // type.
      out = dynamic_cast<T*>(b.component(*r));
    }
  }
  static void copy(const Ref<T>& from, Ref<T>& to, const CloneMap& m) {
    // The cast is unchecked, so it relies on the map answering with an object of the same type as
    // the one given.
    to = static_cast<T*>(m.remap(from.get()));
  }
};

template <>
struct FieldTraits<TemplateRef> {
  using Loaded = std::optional<std::variant<const Prototype*, AssetRef>>;
  static std::optional<Loaded> load(const JsonValue& v, LoadContext& ctx) {
    if (v.isNull()) return Loaded{};
    auto t = ctx.templ(v);
    if (!t) return std::nullopt;
    return Loaded{*t};
  }
  // Three cases: none authored, a prototype used directly by pointer, or an entity of the scene
  // that has to be resolved now.
  static void build(TemplateRef& out, const Loaded& l, const BuildContext& b) {
    if (!l) out = TemplateRef();
    else if (auto* p = std::get_if<const Prototype*>(&*l)) out = TemplateRef(*p);
    else out = TemplateRef(b.entity(std::get<AssetRef>(*l)));
  }
  static void copy(const TemplateRef& from, TemplateRef& to, const CloneMap& m) {
    // A prototype is shared by original and clone; only a reference to a live entity goes through
    // the map.
    if (from.prototype()) to = from;
    else to = TemplateRef(static_cast<Entity*>(m.remap(from.live())));
  }
};

template <class X>
struct FieldTraits<std::vector<X>> {
  using Loaded = std::vector<LoadedOf<X>>;
  static std::optional<Loaded> load(const JsonValue& v, LoadContext& ctx) {
    if (!v.isArray()) {
      ctx.error(v, "expected a list, got " + v.describe());
      return std::nullopt;
    }
    Loaded out;
    bool ok = true;
    for (std::size_t i = 0; i < v.size(); ++i) {
      auto item = FieldTraits<X>::load(v.at(i), ctx);
      // A failed item is left out, which shifts the later ones, so the partial list must be
      // dropped below. Going on still reports the errors of the remaining items in the same load.
      if (!item) ok = false;
      else out.push_back(std::move(*item));
    }
    if (!ok) return std::nullopt;
    return out;
  }
  static void build(std::vector<X>& out, const Loaded& l, const BuildContext& b) {
    out.clear();
    // Elements are default-constructed and then built in place, so X needs a default constructor.
    out.resize(l.size());
    for (std::size_t i = 0; i < l.size(); ++i) FieldTraits<X>::build(out[i], l[i], b);
  }
  static void copy(const std::vector<X>& from, std::vector<X>& to, const CloneMap& m) {
    // Clearing before the resize gives fresh elements with nothing left from earlier contents. The
    // source must be another vector, or its elements would be lost here.
    to.clear();
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) FieldTraits<X>::copy(from[i], to[i], m);
  }
};

// Plain records inside a component (a catalogue entry, say): a JSON object whose keys are the
// record's registered members. A record type offers
//   static void describeRecord(RecordBuilder<T>&);
template <class T>
class RecordBuilder {
 public:
  using Setter = std::function<void(T&, const BuildContext&)>;
  // The functions hide the member's type, so members of different types fit in one list. What load
  // returns is a setter that carries the loaded value.
  struct Member {
    std::string name;
    std::function<std::optional<Setter>(const JsonValue&, LoadContext&)> load;
    std::function<void(const T&, T&, const CloneMap&)> copy;
  };

  template <class F>
  RecordBuilder& field(std::string name, F T::*member) {
    members_.push_back({std::move(name),
                        [member](const JsonValue& v, LoadContext& ctx) -> std::optional<Setter> {
                          auto loaded = FieldTraits<F>::load(v, ctx);
                          if (!loaded) return std::nullopt;
                          // The setter owns the loaded value and passes it to build as const, so
                          // it can run long after loading and on several records.
                          return Setter([member, value = std::move(*loaded)](T& t, const BuildContext& b) {
                            FieldTraits<F>::build(t.*member, value, b);
                          });
                        },
                        [member](const T& from, T& to, const CloneMap& m) {
                          FieldTraits<F>::copy(from.*member, to.*member, m);
                        }});
    return *this;
  }
  const std::vector<Member>& members() const { return members_; }

 private:
  std::vector<Member> members_;
};

// Having a static describeRecord is all that makes a type a record and selects the traits below.
template <class T>
concept Record = requires(RecordBuilder<T>& b) { T::describeRecord(b); };

template <Record T>
const RecordBuilder<T>& recordOf() {
  // Built on first use, once per record type, and constant afterwards. describeRecord must not
  // call recordOf for its own type, since that would re-enter this initialisation.
  static const RecordBuilder<T> builder = [] {
    RecordBuilder<T> b;
    T::describeRecord(b);
    return b;
  }();
  return builder;
}

template <Record T>
struct FieldTraits<T> {
  using Loaded = std::vector<typename RecordBuilder<T>::Setter>;
  static std::optional<Loaded> load(const JsonValue& v, LoadContext& ctx) {
    if (!v.isObject()) {
      ctx.error(v, "expected an object, got " + v.describe());
      return std::nullopt;
    }
    const auto& members = recordOf<T>().members();
    Loaded out;
    bool ok = true;
    // Only the keys present are visited, so no member is required: an empty object loads as an
    // empty list of setters.
    for (const auto& key : v.keys()) {
      auto it = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.name == key; });
      if (it == members.end()) {
        ctx.error(v.get(key), "unknown field \"" + key + "\"");
        ok = false;
        continue;
      }
      auto setter = it->load(v.get(key), ctx);
      if (!setter) ok = false;
      else out.push_back(std::move(*setter));
    }
    if (!ok) return std::nullopt;
    return out;
  }
  static void build(T& out, const Loaded& l, const BuildContext& b) {
    // Resetting first gives members without a key the record's own defaults instead of values from
    // an earlier build.
    out = T();
    for (const auto& s : l) s(out, b);
  }
  static void copy(const T& from, T& to, const CloneMap& m) {
    // Only registered members are copied; one left out of describeRecord keeps what the target
    // already had.
    for (const auto& member : recordOf<T>().members()) member.copy(from, to, m);
  }
};

}  // namespace engine

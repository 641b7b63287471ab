#pragma once
// A material: the look a renderer draws a mesh with, as named colour and vector properties
// ("_Color" is the main colour, the water's "_DeepColor" its depth tint). Shared materials are
// read from the scene file's "materials" section; a renderer that recolours itself works on its
// own copy (see own_material.h) so that the other users of the shared one keep their look.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class Material {
 public:
  Material() = default;
  explicit Material(std::string name) : name_(std::move(name)) {}

  // The name of the scene file's entry it was read from (copies keep it).
  const std::string& name() const { return name_; }

  bool hasProperty(std::string_view property) const { return properties_.find(property) != properties_.end(); }
  // A property this material does not have reads as (0, 0, 0, 0). Colours and vectors are the
  // same four numbers; the two spellings say what the caller means by them.
  Color getColor(std::string_view property) const { return get(property); }
  Vec4 getVector(std::string_view property) const { return get(property); }
  // Adds the property when the material does not have it yet.
  void setColor(std::string_view property, Color value) { set(property, value); }
  void setVector(std::string_view property, Vec4 value) { set(property, value); }

  const std::map<std::string, Vec4, std::less<>>& properties() const { return properties_; }

 private:
  Vec4 get(std::string_view property) const;
  void set(std::string_view property, Vec4 value);

  std::string name_;
  std::map<std::string, Vec4, std::less<>> properties_;
};

}  // namespace engine

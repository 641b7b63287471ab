#pragma once
// The catalogue of everything a racer can look like: skins for runners on foot and cars.
// Entries are addressed by position; a car's position is its car id in the saved progress.
#include <string>
#include <vector>

#include "engine/objects/component.h"
#include "engine/data/registry.h"
#include "engine/data/template_ref.h"
#include "engine/render/material_ref.h"

namespace game {

struct MyChar {
  std::string name;
  engine::MaterialRef mat;
  static void describeRecord(engine::RecordBuilder<MyChar>& r);
};

struct MyCars {
  std::string name;
  engine::TemplateRef CarPrefab;
  int price = 0;
  static void describeRecord(engine::RecordBuilder<MyCars>& r);
};

class Characters final : public engine::Component {
 public:
  std::vector<MyChar> AvailableSkins;
  std::vector<MyCars> AvailableCars;

  static void describe(engine::TypeBuilder<Characters>& t);
};

// Kept from the car information the shop once planned to use; no game flow creates or reads
// these three.
struct SuperCarInformation {
  int CarID = 0;
  std::string CarName;
  int GetCarID() const { return CarID; }
  const std::string& GetCarName() const { return CarName; }
  static void describeRecord(engine::RecordBuilder<SuperCarInformation>& r);
};

class ClassSUB : public SuperCarInformation {
 public:
  SuperCarInformation* xx = nullptr;
  void SetID() { ID = xx ? xx->CarID : ID; }
  void SetName() { Name = xx ? xx->CarName : Name; }

 private:
  int ID = 0;
  std::string Name;
};

class SuperCarScript final : public engine::Component {
 public:
  std::vector<SuperCarInformation> SCI;
  int TestCarNumber = 0;
  int TestCarName = 0;
  static void describe(engine::TypeBuilder<SuperCarScript>& t);
};

}  // namespace game

#pragma once
// What HelperScript's transparency operations do: they look at the colours of materials and
// leave them as they are. A racer hit by a hazard was once meant to fade; the fade was dropped,
// but event lists in the levels may still name the operations, so they stay harmless.
namespace engine {
class Entity;
class Material;
}  // namespace engine

namespace game {

// SetTransparent(x) and ResetTransparecy(x): the "_Color" of the material of every renderer on
// x and its active descendants is read and nothing is changed; no renderer is given its own
// material instance. A missing x does nothing.
void readRendererColours(const engine::Entity* x);

// ChangeAlpha(mat, alphaValue): reads the "_Color" of mat and changes nothing.
void readMaterialColour(const engine::Material& mat, float alphaValue);

}  // namespace game

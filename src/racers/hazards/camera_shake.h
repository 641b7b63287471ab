#pragma once
// The camera shake a hammer's impact gives when the player stands near it: the parent of the
// scene's main camera jitters in its local x and y for a moment, then returns to where it was.
// It runs as the routine "Shake" of the component that owns it (the level's HelperScript), so
// a new impact can stop the running shake by that name.
#include "engine/objects/component.h"

namespace game {

inline constexpr const char* kShakeRoutine = "Shake";
inline constexpr float kImpactShakeDuration = 0.15f;  // seconds of game time
inline constexpr float kImpactShakeMagnitude = 0.05f; // local units either way in x and y

// An impact's shake: writes "Shake Cam", stops the owner's running shake where it stands and
// starts a new one of 0.15 s with magnitude 0.05.
void shakeCam(engine::Component& owner);

// Starts a shake as the owner's routine "Shake". A routine started by name takes no arguments,
// so this hands the duration and magnitude to the routine itself and registers it under that
// name with the owner's scheduler; stopRoutine("Shake") ends it as usual. Its first step runs
// inside this call. A running shake is not stopped here (shakeCam does that).
void startShake(engine::Component& owner, float duration, float magnitude);

}  // namespace game

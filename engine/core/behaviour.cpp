/*
 * Forwards a behaviour's enable changes and routine requests to the World, passing itself as
 * owner, so the flags live here while messages and scheduling are driven from there.
 */
#include "engine/core/behaviour.h"

#include "engine/core/world.h"

namespace engine {

Behaviour::Behaviour() {
    isBehaviour_ = true;
}

Behaviour::~Behaviour() {
    if (routineCount_ > 0)
        World::Get().StopAllRoutines(this);
}

void Behaviour::Enabled(bool enabled) {
    // Setting the same value again returns here, so World hears of real changes only, and enabled_
    // already holds the new value when it does.
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    World::Get().EnabledChanged(this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return World::Get().StartRoutine(this, std::move(routine));
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string name) {
    return World::Get().StartRoutine(this, std::move(routine), std::move(name));
}

void Behaviour::StopRoutine(std::string_view name) {
    World::Get().StopRoutine(this, name);
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    World::Get().StopRoutine(this, handle);
}

void Behaviour::StopAllRoutines() {
    World::Get().StopAllRoutines(this);
}

void Behaviour::Update() {
    hasUpdate_ = false;
}

void Behaviour::LateUpdate() {
    hasLateUpdate_ = false;
}

}  // namespace engine

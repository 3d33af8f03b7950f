#pragma once

#include "engine/core/behaviour.h"

/// On the first scene: sends the player to "Level0" on the very first run and
/// to "Welcome" on every later one.
class LaunchScene : public engine::Behaviour {
public:
    static constexpr const char* kFirstLevel = "Level0";
    static constexpr const char* kWelcome = "Welcome";

protected:
    void Start() override;
};

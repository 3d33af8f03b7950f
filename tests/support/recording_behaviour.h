#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine::testing {

/// Appends "<label>.<Message>" to a shared list for every lifecycle message it gets,
/// so a test can assert the exact order across several objects.
class RecordingBehaviour : public Behaviour {
public:
    /// Where every RecordingBehaviour writes (shared; tests clear it).
    static std::vector<std::string>& Log();

    RecordingBehaviour() = default;
    /// The label prefixes every entry; given here so Awake (run inside AddComponent) has it.
    explicit RecordingBehaviour(std::string l) : label(std::move(l)) {}

    std::string label = "r";

protected:
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

public:
    void OnApplicationFocus(bool focus) override { Add(focus ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationPause(bool paused) override { Add(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Add("Quit"); }

private:
    void Add(const char* message) { Log().push_back(label + "." + message); }
};

/// Records only the messages that do not happen every frame (no Update/LateUpdate).
class QuietRecordingBehaviour : public RecordingBehaviour {
public:
    using RecordingBehaviour::RecordingBehaviour;

protected:
    void Update() override {}
    void LateUpdate() override {}
};

}  // namespace engine::testing

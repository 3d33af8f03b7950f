#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {

class AnimationClip;
class GameObject;
class Transform;
class TypeRegistry;

/// What Animator::GetCurrentAnimatorStateInfo reports about the playing state.
struct AnimatorStateInfo {
    std::string name;          // the state's name: its clip's file name
    float length = 0;          // seconds
    float normalizedTime = 0;  // 0 at the start, 1 at the end; grows past 1 when looping
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

/// Plays animation clips on its object and the objects below it. Each clip is a
/// state named after its file ("Animations/Door/open" is the state "open"); the
/// default state (the first clip unless named) starts when the animator is first
/// updated. Clips advance in the frame's animation step while the animator is
/// enabled; disabling it keeps the pose. Events in a clip call a method by name
/// on the animator's object (SendMessage) once each time playback passes them.
class Animator : public Behaviour {
public:
    /// Normalised time meaning "keep the current time" (start at 0 when the state changes).
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator();
    ~Animator() override;

    /// Plays state `stateName` ("" = the current state) on `layer` (0, or -1 for
    /// the first layer that has it) from `normalizedTime`. An unknown state or
    /// layer logs a line and changes nothing. The pose follows at the next update.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    /// Advances playback by `seconds` (0 re-applies the pose without firing events).
    void Update(float seconds);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    /// The clip of the current state, or null before anything plays.
    const AnimationClip* CurrentClip() const;
    bool HasState(std::string_view stateName) const;
    float Speed() const { return speed_; }
    void Speed(float speed) { speed_ = speed; }

    void AddClip(std::shared_ptr<AnimationClip> clip);
    const std::vector<std::shared_ptr<AnimationClip>>& Clips() const { return clips_; }
    void DefaultState(std::string name) { defaultState_ = std::move(name); }

    /// Advances every enabled animator (the frame loop's animation step).
    static void UpdateAll(float seconds);

    /// Scene fields: clips (resource paths), defaultState, speed.
    static void RegisterType(TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding;
    int FindState(std::string_view name) const;
    void Enter(int state, float normalizedTime);
    void Bind();
    void ApplyPose(float time);
    void FireEvents(float from, float to, bool includeFrom);

    std::vector<std::shared_ptr<AnimationClip>> clips_;
    std::string defaultState_;
    float speed_ = 1.0f;

    int state_ = -1;
    float time_ = 0;                // seconds into the state (grows past the length when looping)
    bool fresh_ = false;            // entered and not yet advanced: events at the start time fire
    std::uint64_t generation_ = 0;  // bumped by every Play, to stop events after a switch
    std::vector<Binding> bindings_;
    int slot_ = -1;
};

}  // namespace engine

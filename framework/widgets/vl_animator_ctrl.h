#pragma once

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class TypeRegistry;
}  // namespace engine

namespace Vela {

/// Plays the animator's states by name and reports their ends: a clip event
/// calling onVLAnimateComplete ends a non-looping state (the animator stops
/// and onComplete hears the clip name) or a loop of a looping one
/// (onLoopComplete); onVLEvent(name) passes custom clip events to onEvent.
class VLAnimatorCtrl : public engine::Behaviour {
public:
    void Play(const std::string& name) { Play(name, 0, 0); }
    void Play(const std::string& name, int layer, float normalizedTime);
    /// Switches the animator off; the pose stays.
    void Stop();
    void Pasue();
    void Resume();
    /// Freezes state `name` on its first frame.
    void StopBegain(const std::string& name);
    /// Freezes state `name` on its last frame.
    void StopEnd(const std::string& name);

    /// Targets of the clips' animation events.
    void onVLAnimateComplete();
    void onVLEvent(const std::string& eventName);

    const std::string& ClipName() const { return m_clipName; }

    bool m_IsAutoPlay = false;
    std::function<void(const std::string& clipName)> onComplete;
    std::function<void(const std::string& clipName)> onLoopComplete;
    std::function<void(const std::string& clipName, const std::string& eventName)> onEvent;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override;

private:
    void PlayName(std::string name) { Play(name); }
    void Freeze(const std::string& name, float normalizedTime);

    engine::Ref<engine::Animator> m_animator;
    std::string m_clipName;
};

}  // namespace Vela

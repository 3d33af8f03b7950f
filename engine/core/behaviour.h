#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {

class Collider2D;

/// A component with an enabled flag and the per-frame lifecycle. Messages, each
/// delivered once per change:
///
///   situation                               messages
///   added to an active object               Awake, OnEnable (at once); Start before its
///                                           first Update (next frame step 3)
///   object inactive when added              nothing until it is first active
///   object (or a parent) activated          Awake if never sent, then OnEnable
///   object (or a parent) deactivated        OnDisable (routines stop)
///   Enabled(false) / Enabled(true)          OnDisable / OnEnable (Start if never sent)
///   destroyed (end of frame) or removed     OnDisable if enabled, OnDestroy if awoken;
///                                           a subtree: every OnDisable, then every OnDestroy
///   scene replaced                          as destroyed, all before the new scene's Awake
///
/// Awake always precedes the first OnEnable. Within an activation, parents come
/// before children and components in the order they were added.
class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    /// Enabling sends OnEnable (and Start before the next Update); disabling sends
    /// OnDisable and stops this behaviour's routines. Both only while the object is active.
    void Enabled(bool enabled);
    /// Enabled and its object active in the hierarchy: it receives Update.
    bool IsActiveAndEnabled() const { return enableSent_; }

    /// Runs `routine` at once up to its first wait; it then resumes from the frame loop.
    /// The routine belongs to this behaviour and stops when it is disabled or destroyed.
    /// Refused (empty handle and a log line) while the object is inactive.
    /// A coroutine lambda must capture nothing: its captures die with the lambda object
    /// while the routine runs on. Pass what it needs as parameters (the routine keeps
    /// copies), or use a member function.
    RoutineHandle StartRoutine(Routine routine);
    /// The same, under a name (usually its function's) that StopRoutine(name) can stop.
    RoutineHandle StartRoutine(Routine routine, std::string name);
    /// Stops one routine of this behaviour; a stopped or finished one is ignored.
    void StopRoutine(RoutineHandle handle);
    /// Stops every routine of this behaviour started under `name`.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    /// Trigger messages, delivered by the 2D physics step to every behaviour of an
    /// object whose collider touches (or stops touching) a trigger collider.
    virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }

    /// Application notifications, sent to every active and enabled behaviour.
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

protected:
    Behaviour();
    ~Behaviour() override;

    virtual void OnEnable() {}
    virtual void Start() {}
    /// Per-frame step. The base version tells the loop this type has none, so a
    /// behaviour that does not override it costs nothing per frame: never call it
    /// from an override.
    virtual void Update();
    /// After every Update and the physics step; same rule as Update.
    virtual void LateUpdate();
    virtual void OnDisable() {}

private:
    friend class World;

    bool enabled_ = true;
    bool enableSent_ = false;  // between OnEnable and OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool hasUpdate_ = true;      // cleared by the base Update
    bool hasLateUpdate_ = true;  // cleared by the base LateUpdate
    std::int32_t updateSlot_ = -1;
    std::int32_t lateSlot_ = -1;
    std::int32_t routineCount_ = 0;
};

}  // namespace engine

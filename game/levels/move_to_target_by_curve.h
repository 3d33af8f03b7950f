#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine
namespace fsm {
class Fsm;
}

/// Each time it is enabled, flies its object along a quadratic curve from
/// where it stood to `mTargetTrans` (bending towards `controlTrans`),
/// optionally turning along the curve and shrinking towards `mTargetScale`,
/// then switches the object's machine to `fsmName`.
class MoveToTargetByCurve : public engine::Behaviour {
public:
    /// The state entered when a flight ends.
    std::string fsmName = "S_End";
    /// Local units per second.
    float speed = 0;
    engine::Ref<engine::Transform> controlTrans;
    engine::Ref<engine::Transform> mTargetTrans;
    /// Scale reached at the end (relative to 1).
    float mTargetScale = 0;
    /// Curve steps; below 1 counts as 1.
    int mContrlPoints = 20;
    bool mIsRotate = true;
    /// Random displacement of target and control point; 0 = none.
    float mOffsetRange = 0;
    /// Jump back to the start position and rotation after the flight.
    bool isEndReset = true;
    engine::Ref<fsm::Fsm> mFsm;
    std::vector<engine::Vector3> pointsList;
    engine::Vector3 mOringinPos;
    engine::Vector3 mOringinRotate;
    bool isRun = false;
    int index = 0;
    float mOffsetScale = 0;

    /// Stops the flight and puts the object back where it started.
    void StopFunc();

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void ResetPlace();
    void StartFlight();
};

/*
 * Flies an object along a curve that is worked out once per flight. Awake records the start place,
 * each enable has StartFlight fill pointsList, and Update then walks the object from point to
 * point at constant speed. isRun says whether a flight is on and index which point comes next.
 * Reaching the last point ends the flight, switches the machine's state and, if wanted, puts the
 * object back.
 */
#include "game/levels/move_to_target_by_curve.h"

#include <cmath>
#include <numbers>

#include "engine/app/random.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/scene/type_registry.h"
#include "fsm/fsm_component.h"

namespace {

// Closer than this to a curve point counts as reaching it.
constexpr float kReached = 0.01f;

engine::Vector3 Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t);
}

}  // namespace

void MoveToTargetByCurve::Awake() {
    // Set up on creation: the first enable comes before the first Start.
    mOringinPos = GetTransform()->LocalPosition();
    mOringinRotate = GetTransform()->LocalEulerAngles();
    mFsm = GetComponent<fsm::Fsm>();
    // Overwrites an earlier value, so another end state has to be set after Awake.
    fsmName = "S_End";
    index = 0;
    pointsList.clear();
}

void MoveToTargetByCurve::OnEnable() {
    StartFlight();
}

void MoveToTargetByCurve::ResetPlace() {
    index = 0;
    GetTransform()->LocalPosition(mOringinPos);
    GetTransform()->LocalEulerAngles(mOringinRotate);
}

void MoveToTargetByCurve::StartFlight() {
    pointsList.clear();
    index = 0;
    // Cleared before the checks, so a refused flight leaves the object standing instead of
    // resuming an old one.
    isRun = false;
    if (!mTargetTrans || !controlTrans || speed <= 0) {
        engine::Log::Warning("MoveToTargetByCurve on '" + Name() +
                             "': needs mTargetTrans, controlTrans and a speed above 0; no flight");
        return;
    }
    int steps = mContrlPoints;
    if (steps < 1) {
        engine::Log::Warning("MoveToTargetByCurve on '" + Name() + "': mContrlPoints " +
                             std::to_string(steps) + " counts as 1");
        steps = 1;
    }
    // These are local positions, used together with the object's own, so all three transforms need
    // the same parent space. They are read once; a target that moves later does not bend a flight
    // under way.
    engine::Vector3 p2 = mTargetTrans->LocalPosition();
    engine::Vector3 p1 = controlTrans->LocalPosition();
    // One sign serves both points, so they shift to the same diagonal side by separate amounts.
    // With a range of 4, a sign of -1 and r1 = 3, the target moves by (-3, -3).
    if (mOffsetRange != 0) {
        const float s = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
        const float r1 = engine::Random::Range(mOffsetRange / 2, mOffsetRange);
        const float r2 = engine::Random::Range(mOffsetRange / 2, mOffsetRange);
        p2 += engine::Vector3{s * r1, s * r1, 0};
        p1 += engine::Vector3{s * r2, s * r2, 0};
    }
    // The place recorded in Awake, not the present one: if the last flight ended without a reset,
    // the object first travels back here.
    const engine::Vector3 p0 = mOringinPos;
    const float step = 1.0f / static_cast<float>(steps);
    // Four steps give t = 0, 0.25, 0.5 and 0.75, and the end point is added after the loop, five
    // points in all. Rounding in the repeated addition can let in one more point just below 1, so
    // the list's size must not be taken from `steps`.
    for (float t = 0; t < 1; t += step) {
        engine::Vector3 point = Bezier(p0, p1, p2, t);
        point.z = 0;
        pointsList.push_back(point);
    }
    pointsList.push_back(p2);
    mOffsetScale = (1 - mTargetScale) / static_cast<float>(pointsList.size());
    isRun = true;
}

void MoveToTargetByCurve::Update() {
    if (!isRun || index >= static_cast<int>(pointsList.size()))
        return;
    engine::Transform* t = GetTransform();
    const engine::Vector3 target = pointsList[index];
    engine::Vector3 pos = t->LocalPosition();
    const engine::Vector3 d = target - pos;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const float reach = speed * engine::Time::DeltaTime();
    // Lands exactly on a point within reach, which prevents overshooting and a division by zero.
    // Otherwise, at speed 5 and 0.02 s, reach is 0.1, and a point 0.4 away is approached by a
    // quarter of `d`.
    pos = distance <= reach || distance == 0 ? target : pos + d * (reach / distance);
    t->LocalPosition(pos);
    const engine::Vector3 left = target - pos;
    if (std::sqrt(left.x * left.x + left.y * left.y + left.z * left.z) >= kReached)
        return;

    // At most one point is passed per frame and the unused reach is dropped, so many close points
    // slow a fast flight down.
    if (index + 1 < static_cast<int>(pointsList.size())) {
        const engine::Vector3 from = pointsList[index];
        ++index;
        // Turns towards the next point: from (0, 0) to (1, 1) is 45 degrees. An angle of 0 means
        // flying right, so the picture should face right when unrotated.
        if (mIsRotate) {
            const engine::Vector3 to = pointsList[index];
            const float a =
                std::atan2(to.y - from.y, to.x - from.x) * 180.0f / std::numbers::pi_v<float>;
            t->LocalEulerAngles({0, 0, a});
        }
        const engine::Vector3 s = t->LocalScale();
        t->LocalScale({s.x - mOffsetScale, s.y - mOffsetScale, s.z - mOffsetScale});
        return;
    }
    // Cleared before SetState: if entering the state began a new flight, clearing it afterwards
    // would cancel that flight.
    isRun = false;
    if (mFsm)
        mFsm->SetState(fsmName);
    if (isEndReset)
        ResetPlace();
}

// Does not enter the end state; flying again takes a new enable.
void MoveToTargetByCurve::StopFunc() {
    isRun = false;
    ResetPlace();
}

void MoveToTargetByCurve::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<MoveToTargetByCurve>("MoveToTargetByCurve")
        .Field("speed", &MoveToTargetByCurve::speed)
        .Field("controlTrans", &MoveToTargetByCurve::controlTrans)
        .Field("mTargetTrans", &MoveToTargetByCurve::mTargetTrans)
        .Field("mTargetScale", &MoveToTargetByCurve::mTargetScale)
        .Field("mContrlPoints", &MoveToTargetByCurve::mContrlPoints)
        .Field("mIsRotate", &MoveToTargetByCurve::mIsRotate)
        .Field("mOffsetRange", &MoveToTargetByCurve::mOffsetRange)
        .Field("isEndReset", &MoveToTargetByCurve::isEndReset)
        .Method("StopFunc", &MoveToTargetByCurve::StopFunc);
}

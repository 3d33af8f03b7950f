/*
 * Checks how transforms and rect transforms place objects: world against local coordinates,
 * parenting, sibling order, activity and anchored rectangles. Tests build small hierarchies,
 * mostly through Make, then compare positions with values worked out by hand. Rotations are in
 * degrees, counter-clockwise. Results that pass through rotation or scale are compared with a
 * tolerance, while handles, indices and simple rectangle sums are compared exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "support/app_fixture.h"

namespace engine {
namespace {

using Transforms = testing::AppFixture;
// An absolute tolerance, for values that have been through sines, cosines and divisions.
constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

// Sets the local placement after the object has been parented, so pos, rot and scale are relative
// to parent. A null parent makes a root, whose local values are also its world values.
Transform* Make(const char* name, Transform* parent, Vector3 pos, float rot, Vector3 scale) {
    Transform* t = GameObject::Create(name, parent)->GetTransform();
    t->LocalPosition(pos);
    t->LocalRotation(rot);
    t->LocalScale(scale);
    return t;
}

TEST_F(Transforms, WorldAndLocalUnderRotatedAndScaledParents) {
    Transform* a = Make("a", nullptr, {10, 0, 1}, 90, {2, 2, 1});
    Transform* b = Make("b", a, {1, 0, 0}, 0, {1, 1, 1});
    // Scale applies first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2), and moving by (10, 0, 1) gives (10, 2, 1).
    ExpectNear(b->Position(), {10, 2, 1});
    EXPECT_NEAR(b->Rotation(), 90, kEps);

    // Non-uniform scale under a rotated parent: a round trip must be exact.
    Transform* c = Make("c", b, {0.5f, -3, 2}, 30, {3, 0.5f, 1});
    Transform* d = Make("d", c, {2, 1, 0}, -45, {1, 1, 1});
    const Vector3 world = d->Position();
    ExpectNear(d->GetTransform()->InverseTransformPoint(world), {0, 0, 0});
    // In its parent's space the same point is d's local position, so this checks the inverse
    // through one level less than the line above.
    ExpectNear(c->InverseTransformPoint(world), {2, 1, 0});
    // The setter has to convert the world point back through c, b and a. The three parents add up
    // to z 3, so reaching world z 0 also needs a local z of -3.
    d->Position({-4, 7, 0});
    ExpectNear(d->Position(), {-4, 7, 0});

    // Direct check of one composed point: c's local (1, 0) goes through c's 30 degrees
    // and (3, 0.5) scale, then b and a.
    const float r = 30 * 3.14159265f / 180;
    const Vector3 inB = Vector3{0.5f, -3, 2} + Vector3{3 * std::cos(r), 3 * std::sin(r), 0};
    const Vector3 inA = b->LocalPosition() + inB;                  // b is unrotated, unscaled
    // A quarter turn sends (x, y) to (-y, x), which is why x takes inA.y with a minus sign and y
    // takes inA.x.
    const Vector3 expected{10 - 2 * inA.y, 2 * inA.x, 1 + inA.z};  // a: 90 degrees, scale 2
    ExpectNear(c->TransformPoint({1, 0, 0}), expected);
}

TEST_F(Transforms, ReparentingKeepsLocalPlacementUnlessAskedToKeepTheWorldOne) {
    Transform* p = Make("p", nullptr, {5, 5, 0}, 90, {2, 2, 1});
    Transform* c = Make("c", nullptr, {1, 2, 0}, 10, {1, 1, 1});
    c->SetParent(p);
    // The local values stay as they were, so the object jumps in the world: (1, 2) under p becomes
    // (2, 4) scaled, (-4, 2) turned and (1, 7) moved.
    ExpectNear(c->LocalPosition(), {1, 2, 0});
    EXPECT_EQ(p->GetChild(0), c);

    Transform* d = Make("d", nullptr, {1, 2, 0}, 10, {1, 1, 1});
    // With true, the local values are recomputed instead. World (1, 2) becomes local (-1.5, 2),
    // with rotation -80 and scale 0.5, which cancel p's 90 degrees and factor 2.
    d->SetParent(p, true);
    ExpectNear(d->Position(), {1, 2, 0});
    EXPECT_NEAR(d->Rotation(), 10, kEps);
    ExpectNear(d->LossyScale(), {1, 1, 1});
}

TEST_F(Transforms, MovingUnderItsOwnDescendantIsRefused) {
    LogCapture capture;
    // The quiet setting is static and outlives the test body, so it is switched back below. The
    // checks in between are EXPECT and not ASSERT, so a failure still reaches that line.
    Log::SetQuiet(true);
    Transform* a = Make("a", nullptr, {}, 0, {1, 1, 1});
    Transform* b = Make("b", a, {}, 0, {1, 1, 1});
    EXPECT_FALSE(a->SetParent(b));
    EXPECT_FALSE(a->SetParent(a));
    Log::SetQuiet(false);
    // A refused move must leave both links as they were; a cycle would make any walk up the
    // parents endless.
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(a->Parent(), nullptr);
}

TEST_F(Transforms, ChildrenByNamePathAndSiblingIndex) {
    Transform* root = Make("Canvas", nullptr, {}, 0, {1, 1, 1});
    Transform* panel = Make("Panel", root, {}, 0, {1, 1, 1});
    Transform* ok = Make("OK", panel, {}, 0, {1, 1, 1});
    Transform* cancel = Make("Cancel", panel, {}, 0, {1, 1, 1});
    EXPECT_EQ(root->Find("Panel"), panel);
    EXPECT_EQ(root->Find("Panel/Cancel"), cancel);
    EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
    // An empty path finds nothing; it does not stand for the object itself.
    EXPECT_EQ(root->Find(""), nullptr);
    EXPECT_EQ(cancel->GetSiblingIndex(), 1);
    // Moving Cancel to the front shifts OK from index 0 to 1.
    cancel->SetAsFirstSibling();
    EXPECT_EQ(panel->GetChild(0), cancel);
    EXPECT_EQ(ok->GetSiblingIndex(), 1);
    // A negative index is clamped to 0, while asking for a child past the end gives null.
    ok->SetSiblingIndex(-5);
    EXPECT_EQ(ok->GetSiblingIndex(), 0);
    EXPECT_EQ(panel->GetChild(7), nullptr);
}

TEST_F(Transforms, ReparentingChangesActivity) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* c = GameObject::Create("c");
    c->GetTransform()->SetParent(off->GetTransform());
    // c is still active itself; it is the inactive ancestor that counts. Going back to the root
    // therefore makes it active again with no SetActive call.
    EXPECT_FALSE(c->ActiveInHierarchy());
    c->GetTransform()->SetParent(nullptr);
    EXPECT_TRUE(c->ActiveInHierarchy());
}

// One anchor set-up with its expected results. rect is measured from the object's own pivot, while
// the corners are measured from the centre of the parent, which lies at the world origin and spans
// -100..100 by -50..50.
struct RectCase {
    const char* setup;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;
    Vector3 lowerLeft, upperRight;  // world corners under the 200 x 100 parent
};

TEST_F(Transforms, RectAndWorldCornersForAnchorSetUps) {
    const RectCase cases[] = {
        {"centred, fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 5},
         {50, 20},
         {-25, -10, 50, 20},
         {-15, -5, 0},
         {35, 15, 0}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         {-90, -45, 180, 90},
         {-90, -45, 0},
         {90, 45, 0}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {30, 30},
         {0, 0, 30, 30},
         {-95, -45, 0},
         {-65, -15, 0}},
        {"top strip, pivot on top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -4},
         {0, 20},
         {-100, -20, 200, 20},
         {-100, 26, 0},
         {100, 46, 0}},
    };
    GameObject* canvas = GameObject::Create("canvas", nullptr, true);
    canvas->GetRectTransform()->SizeDelta({200, 100});
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.setup);
        RectTransform* rt =
            GameObject::Create("ui", canvas->GetTransform(), true)->GetRectTransform();
        // All five inputs are set in each case, so no expected value leans on a default. For the
        // top strip, the width is 200 + 0, the pivot lies at y 50 - 4 = 46 and the height of 20
        // reaches down to 26.
        rt->AnchorMin(c.anchorMin);
        rt->AnchorMax(c.anchorMax);
        rt->Pivot(c.pivot);
        rt->AnchoredPosition(c.anchoredPosition);
        rt->SizeDelta(c.sizeDelta);
        EXPECT_EQ(rt->GetRect(), c.rect);
        const auto corners = rt->GetWorldCorners();
        ExpectNear(corners[0], c.lowerLeft);
        ExpectNear(corners[2], c.upperRight);
        // Fixes the corner order, clockwise from the lower left: index 1 is the upper left one.
        ExpectNear(corners[1], {c.lowerLeft.x, c.upperRight.y, 0});
    }
}

TEST_F(Transforms, OffsetsMoveTheEdgesAndFollowAScaledParent) {
    GameObject* canvas = GameObject::Create("canvas", nullptr, true);
    canvas->GetRectTransform()->SizeDelta({200, 100});
    canvas->GetTransform()->LocalPosition({100, 0, 0});
    canvas->GetTransform()->LocalScale({2, 2, 1});
    RectTransform* rt = GameObject::Create("ui", canvas->GetTransform(), true)->GetRectTransform();
    rt->AnchorMin({0, 0});
    rt->AnchorMax({1, 1});
    rt->OffsetMin({10, 10});
    rt->OffsetMax({-10, -30});
    // The size delta is OffsetMax minus OffsetMin: -10 - 10 = -20 and -30 - 10 = -40. Added to the
    // 200 x 100 anchor area it leaves 180 x 60.
    EXPECT_EQ(rt->SizeDelta(), Vector2(-20, -40));
    EXPECT_EQ(rt->GetRect().Size(), Vector2(180, 60));
    EXPECT_EQ(rt->OffsetMin(), Vector2(10, 10));
    EXPECT_EQ(rt->OffsetMax(), Vector2(-10, -30));
    const auto corners = rt->GetWorldCorners();
    // In canvas units the edges are x -90..90 and y -50 + 10 = -40 to 50 - 30 = 20; the canvas
    // then doubles them and shifts x by 100.
    ExpectNear(corners[0], {100 + 2 * -90, 2 * -40, 0});
    ExpectNear(corners[2], {100 + 2 * 90, 2 * 20, 0});
    // Setting the world position of a UI object moves its anchored position.
    rt->Position({100, 0, 0});
    // The target is the canvas's centre. The pivot was 10 units below it, 20 in the world, so the
    // setter really has to move the object.
    ExpectNear(rt->Position(), {100, 0, 0});
}

}  // namespace
}  // namespace engine

/*
 * Steps the 2D physics by hand and checks which trigger messages reach the two ends of an overlap,
 * in which order and how often, and that a falling body's motion reaches its object's transform.
 * Logging behaviours on both objects append to one shared list of strings, so comparing that list
 * checks content, order and count together. A test places its objects through the transform, calls
 * Physics2D::Step, and only then looks at the log. Objects that overlap from the start need one
 * step before their enter messages exist.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics2d/rigidbody2d.h"
#include "events_test_support.h"

namespace events_test {
namespace {

/// Counts trigger messages by the other collider's object name.
class TriggerLog : public Behaviour {
public:
    // Not owned. It must be set before the first step that can yield a message, because the
    // handlers use it without a check.
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter2D(Collider2D* other) override {
        // The receiver is named first: "Wall enter Mover" means that the wall's behaviour was told
        // about the mover.
        log->push_back(GetGameObject()->Name() + " enter " + other->GetGameObject()->Name());
    }
    void OnTriggerExit2D(Collider2D* other) override {
        log->push_back(GetGameObject()->Name() + " exit " + other->GetGameObject()->Name());
    }
};

class Triggers : public EventsFixture {
protected:
    // A 0.5 x 0.5 trigger box that starts at x = -3, clear of a wall at 0. It gets no rigidbody,
    // so it moves only when a test sets its transform.
    GameObject* Mover(bool rect) {
        GameObject* go = GameObject::Create("Mover", nullptr, rect);
        go->GetTransform()->Position({-3, 0, 0});
        auto* box = go->AddComponent<BoxCollider2D>();
        box->Size({0.5f, 0.5f});
        box->IsTrigger(true);
        go->AddComponent<TriggerLog>()->log = &log;
        return go;
    }
    GameObject* Wall(const std::string& name, float x) {
        GameObject* go = Box(name, x, 0);
        // The wall needs a logger of its own; without it only the mover's half of each pair of
        // messages would show.
        go->AddComponent<TriggerLog>()->log = &log;
        return go;
    }
    /// Moves `go` from x = -3 to x = 3 in small steps, a physics step each.
    void Sweep(GameObject* go) {
        // 61 steps: i = 30 puts the object at x = 0 and i = 60 at x = 3. A move of 0.1 is shorter
        // than the 0.5 wide mover, so it cannot jump over a wall between two steps. The position
        // is worked out from i, so rounding errors do not add up.
        for (int i = 0; i <= 60; ++i) {
            go->GetTransform()->Position({-3 + 0.1f * static_cast<float>(i), 0, 0});
            Physics2D::Step(1.0f / 60);
        }
    }
};

TEST_F(Triggers, MovingTriggerEntersAndExitsEachColliderOnce) {
    struct Case {
        const char* what;
        bool uiObject;
        int body;  // -1: no rigidbody on the wall, else its RigidbodyType2D
    };
    const Case cases[] = {
        {"static collider", false, -1},
        {"trigger on a UI object", true, -1},
        {"kinematic wall", false, static_cast<int>(RigidbodyType2D::Kinematic)},
        {"static-body wall", false, static_cast<int>(RigidbodyType2D::Static)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest calls SetUp and TearDown once around the whole test, so each case renews the scene
        // by hand. TearDown comes first because the SetUp before the test body has already run.
        // The exact comparison below needs a log that is empty at the start of the case.
        TearDown();
        SetUp();
        GameObject* wall = Wall("Wall", 0);
        if (c.body >= 0) {
            wall->AddComponent<Rigidbody2D>()->BodyType(static_cast<RigidbodyType2D>(c.body));
        }
        GameObject* mover = Mover(c.uiObject);
        Sweep(mover);
        // The wall is created before the mover, and the older object hears first, in the enter
        // pair as in the exit pair. Exact equality also catches an enter repeated while the mover
        // is still inside.
        EXPECT_EQ(log, (std::vector<std::string>{"Wall enter Mover", "Mover enter Wall",
                                                 "Wall exit Mover", "Mover exit Wall"}));
    }
}

TEST_F(Triggers, TwoStillCollidersWithoutTriggerSendNothing) {
    // Neither wall is made a trigger or given a rigidbody here, and neither is moved, so none of
    // the five steps has anything to report.
    Wall("A", 0);
    Wall("B", 0.2f);
    for (int i = 0; i < 5; ++i)
        Physics2D::Step(1.0f / 60);
    EXPECT_TRUE(log.empty());
}

TEST_F(Triggers, DisablingATriggerInsideAColliderSendsExit) {
    Wall("Wall", 0);
    GameObject* mover = Mover(false);
    mover->GetTransform()->Position({0, 0, 0});
    Physics2D::Step(1.0f / 60);
    ASSERT_EQ(log.size(), 2u);
    // No step runs between this call and the comparison, so switching the collider off has to send
    // both exits itself.
    mover->GetComponent<BoxCollider2D>()->Enabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"Wall enter Mover", "Mover enter Wall",
                                             "Wall exit Mover", "Mover exit Wall"}));
    // The next step must not report the same end again: two enters and two exits stay four lines.
    Physics2D::Step(1.0f / 60);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(Triggers, DestroyedColliderEndsItsOverlapsWithoutCrashing) {
    GameObject* wall = Wall("Wall", 0);
    GameObject* mover = Mover(false);
    mover->GetTransform()->Position({0, 0, 0});
    Physics2D::Step(1.0f / 60);
    ASSERT_EQ(log.size(), 2u);
    // `wall` must not be used after this call. The log can still be compared, since it holds
    // finished strings and no pointers to the objects.
    DestroyImmediate(wall);
    Physics2D::Step(1.0f / 60);
    // Both ends hear the overlap end, as when the collider is switched off.
    EXPECT_EQ(log, (std::vector<std::string>{"Wall enter Mover", "Mover enter Wall",
                                             "Wall exit Mover", "Mover exit Wall"}));
    // Re-entering another collider works as before.
    Wall("Other", 0);
    Physics2D::Step(1.0f / 60);
    EXPECT_EQ(log.back(), "Other enter Mover");  // the mover is older: it hears first
}

TEST_F(Triggers, DynamicBodyFallsAndIsWrittenBackToItsObject) {
    GameObject* ball = GameObject::Create("Ball");
    ball->GetTransform()->Position({0, 5, 0});
    ball->AddComponent<CircleCollider2D>();
    auto* rb = ball->AddComponent<Rigidbody2D>();
    // 30 steps are half a second. A speed beyond -4 after that time needs an acceleration of more
    // than 8 units per second squared, and y below 4 a fall of more than 1 unit.
    for (int i = 0; i < 30; ++i)
        Physics2D::Step(1.0f / 60);
    float y = ball->GetTransform()->Position().y;
    EXPECT_LT(y, 4.0f);
    EXPECT_LT(rb->Velocity().y, -4.0f);

    // Gravity and speed are cleared before the teleport. At the old speed of over 4 units per
    // second a single step would move the ball by more than 0.06, far beyond the tolerance of
    // 1e-4.
    rb->GravityScale(0);
    rb->Velocity({0, 0});
    ball->GetTransform()->Position({2, 2, 0});  // teleport by the scene
    Physics2D::Step(1.0f / 60);
    EXPECT_NEAR(ball->GetTransform()->Position().x, 2, 1e-4);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 2, 1e-4);
    // The query must find the collider at the new place, which shows that the position set on the
    // transform reached the physics side too.
    EXPECT_EQ(Physics2D::OverlapPoint({2, 2}), ball->GetComponent<CircleCollider2D>());
}

/// Takes the other collider's object away when it comes in, as a pick-up would.
class Collector : public TriggerLog {
public:
    bool destroy = false;
    // When false, the collector only logs, and the test removes the object itself after the step.
    bool inHandler = true;
    void OnTriggerEnter2D(Collider2D* other) override {
        // Logged before the removal, so the enter line stands ahead of any exit that the removal
        // sends.
        TriggerLog::OnTriggerEnter2D(other);
        if (inHandler)
            Remove(other->GetGameObject(), destroy);
    }
    // Static, so that the test can run the very same removal from outside the handler.
    static void Remove(GameObject* go, bool destroy) {
        if (destroy)
            DestroyImmediate(go);
        else
            go->SetActive(false);
    }
};

TEST_F(Triggers, RemovalInsideATriggerHandlerSendsTheSameExitsAsOutside) {
    for (bool destroy : {false, true}) {
        std::vector<std::string> logs[2];
        for (bool inHandler : {false, true}) {
            SCOPED_TRACE(std::string(destroy ? "destroyed" : "switched off") +
                         (inHandler ? " in the handler" : " after the step"));
            TearDown();
            SetUp();
            // Box is used and not Wall, because Collector already logs; a second logger on the
            // object would write each of the wall's messages twice.
            GameObject* wall = Box("Wall", 0, 0);
            auto* collector = wall->AddComponent<Collector>();
            collector->log = &log;
            collector->destroy = destroy;
            collector->inHandler = inHandler;
            GameObject* mover = Mover(false);
            mover->GetTransform()->Position({0, 0, 0});
            Physics2D::Step(1.0f / 60);
            if (!inHandler)
                Collector::Remove(mover, destroy);
            // One more step, so that an overlap still held after the removal would show up as a
            // second exit; the count below allows exactly one.
            Physics2D::Step(1.0f / 60);
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log.front(), "Wall enter Mover");
            EXPECT_EQ(std::count(log.begin(), log.end(), "Wall exit Mover"), 1);
            // The bool serves as the index: 0 holds the log of the removal after the step, 1 that
            // of the removal in the handler.
            logs[inHandler] = log;
        }
        // Only the mover's own enter, which comes after the wall's, is missing in the handler case.
        std::vector<std::string> outside = logs[0];
        outside.erase(std::remove(outside.begin(), outside.end(), "Mover enter Wall"),
                      outside.end());
        EXPECT_EQ(logs[1], outside) << (destroy ? "destroyed" : "switched off");
    }
}

}  // namespace
}  // namespace events_test

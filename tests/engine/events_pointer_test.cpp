/*
 * Checks which pointer events reach which objects, and in what order. Tests place boxes in front
 * of the fixture's camera and attach recorders that append to one shared log. They then drive
 * frames by hand: every `Frame` call starts a new input state, adds that frame's touches or mouse
 * actions and ticks the event system once. Most tests compare the whole log, so an extra, missing
 * or misplaced event fails them.
 */
#include <gtest/gtest.h>

#include "events_test_support.h"

namespace events_test {
namespace {

using Log = std::vector<std::string>;

// Turns a world point into the pixel the input state expects. At(0, 0) is (200, 200), the middle
// of the screen, and At(1, 0) is (300, 200).
Vector2 At(float x, float y) {
    return TestCamera::ToScreen(x, y);
}

class PointerEvents : public EventsFixture {};

TEST_F(PointerEvents, ClickOnAChildReachesTheNearestParentHandler) {
    GameObject* grand = Box("Grand", 5, 5);  // away from the pointer
    Record(grand);
    GameObject* parent = GameObject::Create("Parent", grand->GetTransform());
    Record(parent);
    // The child is what the ray hits, but it has no recorder, so the events have to climb to an
    // ancestor.
    GameObject* child = Box("Child", 0, 0, 1, parent->GetTransform());

    Frame([](InputState& in) { in.TouchDown(0, At(0, 0)); });
    Frame([](InputState& in) { in.TouchUp(0, At(0, 0)); });

    // Enter is given to both listening ancestors, while down, up, click and the exit on lifting
    // the finger stop at the nearest one. That is why Grand has an enter but no exit.
    EXPECT_EQ(log, (Log{"Parent:enter", "Grand:enter", "Parent:down", "Parent:up", "Parent:click",
                        "Parent:exit"}));
    (void)child;
}

TEST_F(PointerEvents, PressOnOneObjectReleasedOnAnotherGivesUpToThePressedAndNoClick) {
    Record(Box("A", -1, 0));
    Record(Box("B", 1, 0));

    Frame([](InputState& in) { in.TouchDown(0, At(-1, 0)); });
    Frame([](InputState& in) { in.TouchMove(0, At(1, 0)); });
    Frame([](InputState& in) { in.TouchUp(0, At(1, 0)); });

    // The release goes to A, which took the press, while the last exit goes to B, which the finger
    // is over. Since the two differ, there is no click.
    EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}));
}

TEST_F(PointerEvents, DragBeginsAtTheThresholdAndNotBefore) {
    struct Case {
        float pixels;
        bool drags;
    };
    for (const Case c : {Case{9, false}, Case{10, true}}) {
        SCOPED_TRACE(c.pixels);
        // Both cases run in one test, so the scene is rebuilt by hand. Otherwise the second case
        // would find the first Item and its log entries still there.
        TearDown();
        SetUp();
        // At 2 units the box reaches 100 pixels from its centre, so the finger is still over it
        // after moving 10 pixels and the click stays possible.
        Record<DragRecorder>(Box("Item", 0, 0, 2));
        Vector2 start = At(0, 0);
        Frame([&](InputState& in) { in.TouchDown(0, start); });
        Frame([&](InputState& in) { in.TouchMove(0, start + Vector2(0, c.pixels)); });
        Frame([&](InputState& in) { in.TouchUp(0, start + Vector2(0, c.pixels)); });

        // An object that takes both clicks and drags still gets its click.
        Log expected =
            c.drags ? Log{"Item:enter", "Item:down",  "Item:potential", "Item:begin", "Item:drag",
                          "Item:up",    "Item:click", "Item:end",       "Item:exit"}
                    : Log{"Item:enter", "Item:down",  "Item:potential",
                          "Item:up",    "Item:click", "Item:exit"};
        EXPECT_EQ(log, expected);
    }
}

TEST_F(PointerEvents, MouseDragThresholdIsTheSame) {
    Input::State().TouchSupported(false);
    Input::State().MousePresent(true);
    Record<DragRecorder>(Box("Item", 0, 0, 2));
    Vector2 start = At(0, 0);
    // The move comes before the press in the same frame, so that the button goes down over Item.
    Frame([&](InputState& in) {
        in.MouseMove(start);
        in.MouseButtonDown(0);
    });
    Frame([&](InputState& in) { in.MouseMove(start + Vector2(9, 0)); });
    // The mouse hovers after its press.
    EXPECT_EQ(log, (Log{"Item:down", "Item:potential", "Item:enter"}));
    // The distance is measured from the press and not from the last frame: this step is 1 pixel,
    // but the total is now 10.
    Frame([&](InputState& in) { in.MouseMove(start + Vector2(10, 0)); });
    // Begin and the first drag arrive in the same frame, with begin just before it.
    EXPECT_EQ(log.back(), "Item:drag");
    EXPECT_EQ(log[log.size() - 2], "Item:begin");
}

TEST_F(PointerEvents, CancelledTouchHasAnEmptyRaycastAndClicksNothing) {
    Record(Box("Button", 0, 0));
    Frame([](InputState& in) { in.TouchDown(4, At(0, 0)); });
    ASSERT_TRUE(module->Record(4)->pointerCurrentRaycast.IsValid());

    // A cancel still ends the press with up and exit, so the object is not left looking pressed,
    // but it gives no click.
    Frame([](InputState& in) { in.TouchCancel(4); });
    PointerEventData* record = module->Record(4);
    ASSERT_NE(record, nullptr);  // kept for the rest of the frame
    EXPECT_FALSE(record->pointerCurrentRaycast.IsValid());
    EXPECT_EQ(log, (Log{"Button:enter", "Button:down", "Button:up", "Button:exit"}));

    Frame();  // no finger down any more: the records go
    EXPECT_EQ(module->Record(4), nullptr);
}

TEST_F(PointerEvents, ReleasedFingerKeepsItsRecordUntilNoFingerIsDown) {
    Box("Target", 0, 0);
    Frame([](InputState& in) {
        in.TouchDown(1, At(0, 0));
        // This finger is at pixel (350, 350), on the screen but clear of Target. It is there only
        // to keep one finger down.
        in.TouchDown(2, At(1.5f, 1.5f));
    });
    Frame([](InputState& in) { in.TouchUp(1, At(0, 0)); });
    ASSERT_NE(module->Record(1), nullptr);
    EXPECT_EQ(module->Record(1)->pointerCurrentRaycast.gameObject->Name(), "Target");
    Frame();
    EXPECT_NE(module->Record(1), nullptr);  // finger 2 is still down
    Frame([](InputState& in) { in.TouchUp(2, At(1.5f, 1.5f)); });
    // The frame of the last release still keeps the records; the next one, with no finger down,
    // drops them.
    Frame();
    EXPECT_EQ(module->Record(1), nullptr);
    EXPECT_EQ(module->Record(2), nullptr);
}

/// Destroys its own object when pressed.
class SelfDestroyer : public Recorder {
public:
    void OnPointerDown(PointerEventData& e) override {
        // Recording comes first, so the log shows that the press was heard before the object asked
        // for its own removal.
        Recorder::OnPointerDown(e);
        Destroy(GetGameObject());
    }
};

TEST_F(PointerEvents, ObjectDestroyedDuringDispatchGetsNoFurtherEvents) {
    GameObject* parent = GameObject::Create("Parent");
    Record(parent);
    GameObject* doomed = Box("Doomed", 0, 0, 1, parent->GetTransform());
    Record<SelfDestroyer>(doomed);

    Frame([](InputState& in) { in.TouchDown(0, At(0, 0)); });
    // No app loop runs here, so the pending destruction is carried out by hand between the press
    // and the release.
    World::Get().FlushDestroys();
    Frame([](InputState& in) { in.TouchUp(0, At(0, 0)); });

    // The up, click and exit are dropped and do not pass to Parent, although Parent listens for
    // them and heard the enter.
    EXPECT_EQ(log, (Log{"Doomed:enter", "Parent:enter", "Doomed:down"}));
}

TEST_F(PointerEvents, BadTouchInputDeliversNothingAndKeepsWorking) {
    Record(Box("Button", 0, 0));
    Frame([](InputState& in) {
        in.TouchUp(9, At(0, 0));    // a release without a press
        in.TouchMove(8, At(0, 0));  // an unknown finger
        // The point (3, 3) is pixel (500, 500), outside the 400 pixel screen, so these twenty
        // fingers hit nothing.
        for (int f = 0; f < 20; ++f)
            in.TouchDown(100 + f, At(3, 3));  // more than expected
    });
    EXPECT_TRUE(log.empty());
    Frame([](InputState& in) {
        for (int f = 0; f < 20; ++f)
            in.TouchUp(100 + f, At(3, 3));
    });
    // A frame without fingers clears the old records before the ordinary click that shows input
    // still works.
    Frame();
    Frame([](InputState& in) { in.TouchDown(0, At(0, 0)); });
    Frame([](InputState& in) { in.TouchUp(0, At(0, 0)); });
    EXPECT_EQ(log,
              (Log{"Button:enter", "Button:down", "Button:up", "Button:click", "Button:exit"}));
}

/// A click handler that can be switched off for interaction.
class GatedButton : public Recorder, public IInteractionGate {
public:
    bool interactable = true;
    // The event system asks this through the gate interface, so a test can shut the button while
    // its recorder stays attached.
    bool IsInteractable() const override { return interactable; }
};

TEST_F(PointerEvents, DisabledSelectableHearsNothingAndSwallowsTheClick) {
    GameObject* panel = GameObject::Create("Panel");
    Record(panel);
    GatedButton* button = Record<GatedButton>(Box("Button", 0, 0, 1, panel->GetTransform()));
    // The panel has handlers for press and click too. The log therefore shows that a shut button
    // stops these events instead of passing them up to its parent.
    button->interactable = false;

    Frame([](InputState& in) { in.TouchDown(0, At(0, 0)); });
    Frame([](InputState& in) { in.TouchUp(0, At(0, 0)); });

    // The panel hears the hover (it is under the finger) but none of the
    // button's press, release or click.
    EXPECT_EQ(log, (Log{"Panel:enter"}));
}

TEST_F(PointerEvents, MouseHoverFollowsThePointer) {
    Input::State().TouchSupported(false);
    Input::State().MousePresent(true);
    Record(Box("A", -1, 0));
    Record(Box("B", 1, 0));
    Frame([](InputState& in) { in.MouseMove(At(-1, 0)); });
    Frame([](InputState& in) { in.MouseMove(At(1, 0)); });
    // This point is over neither box, so B gets its exit and nothing gets an enter.
    Frame([](InputState& in) { in.MouseMove(At(3, 3)); });
    EXPECT_EQ(log, (Log{"A:enter", "A:exit", "B:enter", "B:exit"}));
}

}  // namespace
}  // namespace events_test

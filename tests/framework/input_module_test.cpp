/*
 * Feeds scripted touch, mouse and key input through VLInputModule and checks which events the
 * scene objects receive and which pointer records remain. A test builds boxes, then plays frames:
 * the fixture moves its clock, a lambda adds that frame's input to the shared Input state, and the
 * event system ticks. Recorders write to the fixture's log in delivery order, so a test can clear
 * it just before the step it examines. SetUp leaves a touch device without a mouse, so tests that
 * need mouse or key handling switch both flags before their first frame.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "input_fixture.h"

namespace input_test {
namespace {

/// Remembers the click count of each click it hears.
class ClickCounter : public Behaviour, public IPointerClickHandler {
public:
    std::vector<int> counts;
    void OnPointerClick(PointerEventData& e) override { counts.push_back(e.clickCount); }
};

/// Remembers when it heard each move.
class MoveTimes : public Behaviour, public IMoveHandler, public ISelectHandler {
public:
    // Kept in unscaled time, the same clock the repeat test reads for its start, so the two can be
    // subtracted.
    std::vector<float> times;
    void OnMove(AxisEventData&) override { times.push_back(Time::UnscaledTime()); }
    void OnSelect(BaseEventData&) override {}
};

/// Receives drops.
class DropTarget : public Recorder, public IDropHandler {
public:
    // Goes into the same log as the recorded pointer events, which lets a test check where the
    // drop falls among them.
    void OnDrop(PointerEventData&) override { Add("drop"); }
};

using InputModule = InputFixture;

struct DoubleTapCase {
    const char* name;
    bool touch;
    float gap;  // seconds between the two presses
    // Click count expected of the second press: 2 if it continues the first, 1 if counting starts
    // over.
    int secondCount;
};

// Printed by its name, so that test names stay the same from build to build.
void PrintTo(const DoubleTapCase& c, std::ostream* os) {
    *os << c.name;
}

class DoubleTap : public InputFixture, public ::testing::WithParamInterface<DoubleTapCase> {};

TEST_P(DoubleTap, SecondPressCountsTwoOnlyWithinThreeTenthsOfASecond) {
    const DoubleTapCase& c = GetParam();
    // Exactly one device is enabled per case, because a touch device ignores the mouse even when
    // one is present.
    Input::State().TouchSupported(c.touch);
    Input::State().MousePresent(!c.touch);
    auto* counter = Box("Button", 0, 0)->AddComponent<ClickCounter>();
    const Vector2 p = At(0, 0);
    auto press = [&](InputState& s) {
        if (c.touch) {
            s.TouchDown(0, p);
        } else {
            // The pointer is placed before the button goes down, so the press lands on the box.
            s.MouseMove(p);
            s.MouseButtonDown(0);
        }
    };
    auto release = [&](InputState& s) {
        if (c.touch)
            s.TouchUp(0, p);
        else
            s.MouseButtonUp(0);
    };
    // Press, release 0.05 s later, a frame without input, the next press `gap` after the first.
    Frame(0.1f, press);
    Frame(0.05f, release);
    Frame(0.05f);  // no finger down: the touch records are dropped here
    // Release and idle frame have already used 0.1 s, so this frame lasts the rest of the gap. For
    // a gap of 0.25 it lasts 0.15, and the presses fall at 0.10 and 0.35 on the fixture's clock. A
    // gap must therefore be greater than 0.1.
    Frame(c.gap - 0.1f, press);
    Frame(0.05f, release);
    ASSERT_EQ(counter->counts.size(), 2u);
    EXPECT_EQ(counter->counts[0], 1);
    EXPECT_EQ(counter->counts[1], c.secondCount);
}

// The gaps lie 0.05 s on either side of the 0.3 s limit, for both devices. The returned name
// becomes part of the test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(InputModule, DoubleTap,
                         ::testing::Values(DoubleTapCase{"TouchQuick", true, 0.25f, 2},
                                           DoubleTapCase{"TouchSlow", true, 0.35f, 1},
                                           DoubleTapCase{"MouseQuick", false, 0.25f, 2},
                                           DoubleTapCase{"MouseSlow", false, 0.35f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputModule, ReleaseOverAnotherObjectGivesUpToThePressedAndExitToTheHovered) {
    Record(Box("A", -1, 0));
    Record(Box("B", 1, 0));
    Frame(0.016f, [](InputState& s) { s.TouchDown(0, At(-1, 0)); });
    Frame(0.016f, [](InputState& s) { s.TouchMove(0, At(1, 0)); });
    // Drops the enter, down and move traffic of the first two frames, leaving just what the lift
    // causes.
    log.clear();
    Frame(0.016f, [](InputState& s) { s.TouchUp(0, At(1, 0)); });
    EXPECT_EQ(log, (std::vector<std::string>{"A:up", "B:exit"}));
}

TEST_F(InputModule, LiftedFingerRecordLastsItsFrameAndIsGoneTheNext) {
    Box("A", -1, 0);
    GameObject* b = Box("B", 1, 0);
    Frame(0.016f, [](InputState& s) { s.TouchDown(3, At(-1, 0)); });
    Frame(0.016f, [](InputState& s) { s.TouchMove(3, At(1, 0)); });
    Frame(0.016f, [](InputState& s) { s.TouchUp(3, At(1, 0)); });
    PointerEventData* data = module->GetCurPointerData(3);
    ASSERT_NE(data, nullptr) << "code later in the lift frame reads the record";
    EXPECT_EQ(data->pointerCurrentRaycast.gameObject.Get(), b);
    // This frame has no touches, and that is when the module discards the lifted finger's record.
    Frame();
    EXPECT_EQ(module->GetCurPointerData(3), nullptr);
    EXPECT_EQ(module->GetCurPointerData(4), nullptr) << "a lookup never creates a record";
}

TEST_F(InputModule, CancelledTouchHasAnEmptyRaycast) {
    Box("A", 0, 0);
    Frame(0.016f, [](InputState& s) { s.TouchDown(0, At(0, 0)); });
    // A cancel keeps the record for this frame, as a lift does, but leaves no object under it,
    // although the finger was over A.
    Frame(0.016f, [](InputState& s) { s.TouchCancel(0); });
    PointerEventData* data = module->GetCurPointerData(0);
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->pointerCurrentRaycast.IsValid());
}

TEST_F(InputModule, BanAcrossAPressDeliversNoUpNoClickAndDropsTheRecordAfterwards) {
    Record(Box("A", 0, 0))->GetGameObject()->AddComponent<ClickCounter>();
    Frame(0.016f, [](InputState& s) { s.TouchDown(0, At(0, 0)); });
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down"}));
    module->Ban(true);
    // The finger is lifted while the module is banned, so the release passes unprocessed and the
    // record outlives a further frame.
    Frame(0.016f, [](InputState& s) { s.TouchUp(0, At(0, 0)); });
    Frame();
    EXPECT_NE(module->GetCurPointerData(0), nullptr) << "records freeze while banned";
    module->Ban(false);
    // With the ban over, no touch is left to process: the stale record goes, and the unchanged log
    // shows that no late up is sent for it.
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down"}));
    EXPECT_EQ(module->GetCurPointerData(0), nullptr);
}

TEST_F(InputModule, TouchDeviceNeverProcessesTheMouse) {
    // Touch support stays on from SetUp, so both devices are present here and touch has to win.
    Input::State().MousePresent(true);
    Record(Box("A", 0, 0));
    Frame(0.016f, [](InputState& s) {
        s.MouseMove(At(0, 0));
        s.MouseButtonDown(0);
    });
    Frame(0.016f, [](InputState& s) { s.MouseButtonUp(0); });
    EXPECT_TRUE(log.empty());
    // Besides the silent log, the missing record shows that the mouse was not even tracked.
    EXPECT_EQ(module->GetCurPointerData(Vela::VLInputModule::kMouseLeftPointerId), nullptr);
}

TEST_F(InputModule, MouseLeftButtonRecordAndFocusedObjectAreReachable) {
    Input::State().TouchSupported(false);
    Input::State().MousePresent(true);
    GameObject* a = Box("A", 0, 0);
    // Hovering is enough to create the left button's record; no press is needed.
    Frame(0.016f, [](InputState& s) { s.MouseMove(At(0, 0)); });
    PointerEventData* left = module->GetCurPointerData(Vela::VLInputModule::kMouseLeftPointerId);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->button, InputButton::Left);
    EXPECT_EQ(left->pointerCurrentRaycast.gameObject.Get(), a);
    EXPECT_EQ(module->GetCurrentFocusedObject(), a);
}

TEST_F(InputModule, MouseReleaseEndsADragWithADropWhereThePointerIs) {
    Input::State().TouchSupported(false);
    Input::State().MousePresent(true);
    Record<DragRecorder>(Box("Item", -1, 0));
    Record<DropTarget>(Box("Slot", 1, 0));
    Frame(0.016f, [](InputState& s) {
        s.MouseMove(At(-1, 0));
        s.MouseButtonDown(0);
    });
    // The drag crosses empty space in two steps, so that it is already under way when the pointer
    // reaches Slot.
    Frame(0.016f, [](InputState& s) { s.MouseMove(At(0, 0)); });
    Frame(0.016f, [](InputState& s) { s.MouseMove(At(1, 0)); });
    log.clear();
    Frame(0.016f, [](InputState& s) { s.MouseButtonUp(0); });
    EXPECT_EQ(log, (std::vector<std::string>{"Item:up", "Slot:drop", "Item:end"}));
    // Unlike a lifted finger's record, the mouse record survives the release, so its drag state
    // has to be reset in place.
    PointerEventData* left = module->GetCurPointerData(Vela::VLInputModule::kMouseLeftPointerId);
    ASSERT_NE(left, nullptr);
    EXPECT_FALSE(left->dragging);
    EXPECT_EQ(left->pointerDrag.Get(), nullptr);
}

TEST_F(InputModule, NothingIsProcessedWhileTheDesktopWindowHasNoFocus) {
    Record(Box("A", 0, 0));
    module->OnApplicationFocus(false);
    // The whole press and release happen without focus, so nothing is left over to be delivered
    // when focus returns.
    Frame(0.016f, [](InputState& s) { s.TouchDown(0, At(0, 0)); });
    Frame(0.016f, [](InputState& s) { s.TouchUp(0, At(0, 0)); });
    EXPECT_TRUE(log.empty());
    module->OnApplicationFocus(true);
    Frame(0.016f, [](InputState& s) { s.TouchDown(0, At(0, 0)); });
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down"}));
}

TEST_F(InputModule, HeldDirectionMovesAtOnceThenAfterTheDelayThenAtTheRepeatRate) {
    Input::State().TouchSupported(false);
    Input::State().MousePresent(true);
    auto* target = GameObject::Create("Selected")->AddComponent<MoveTimes>();
    // Moves go to the selected object, not to one under a pointer, so no box or raycast is needed.
    system->SetSelectedGameObject(target->GetGameObject());
    Frame(0.02f, [](InputState& s) { s.KeyDown(KeyCode::RightArrow); });
    const float start = Time::UnscaledTime();
    for (int i = 0; i < 40; ++i)  // 0.8 s more, held
        Frame(0.02f);
    ASSERT_GE(target->times.size(), 4u);
    EXPECT_NEAR(target->times[0] - start, 0.0f, 1e-4f);
    // Repeats can only fall on frame boundaries 0.02 s apart, so the tolerance is one frame plus a
    // little for rounding: anything from 0.499 to 0.541 passes.
    EXPECT_NEAR(target->times[1] - start, 0.52f, 0.021f) << "first repeat after 0.5 s";
    EXPECT_NEAR(target->times[2] - target->times[1], 0.1f, 0.021f);
    EXPECT_NEAR(target->times[3] - target->times[2], 0.1f, 0.021f);
    Frame(0.02f, [](InputState& s) { s.KeyUp(KeyCode::RightArrow); });
    const std::size_t sent = target->times.size();
    // Half a second is far longer than the 0.1 s repeat interval, so a key still counted as held
    // would send a move here.
    Frame(0.5f);
    EXPECT_EQ(target->times.size(), sent) << "a released key sends nothing";
}

}  // namespace
}  // namespace input_test

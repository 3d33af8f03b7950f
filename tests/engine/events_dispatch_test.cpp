// Drop, scroll, selection and submit/cancel as the standalone module delivers them.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "events_test_support.h"

namespace events_test {
namespace {

using Log = std::vector<std::string>;

// Takes the same world coordinates that Box is given, so At(-1, 0) is a touch on a box placed at
// -1, 0.
Vector2 At(float x, float y) {
    return TestCamera::ToScreen(x, y);
}

/// Hears drops, scrolls, selection and submit/cancel, noting them in the shared log.
class Receiver : public Behaviour,
                 public IDropHandler,
                 public IScrollHandler,
                 public ISelectHandler,
                 public IDeselectHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
public:
    // Not owned. Add writes through it without a check, so it must be set before the first event
    // arrives; Receive does that.
    std::vector<std::string>* log = nullptr;
    Vector2 lastScroll;

    void OnDrop(PointerEventData& e) override {
        // The dragged object is still in the event data at the drop, which is why the log can name
        // it. The end of the drag comes after.
        Add("drop " + (e.pointerDrag ? e.pointerDrag->Name() : std::string("none")));
    }
    void OnScroll(PointerEventData& e) override {
        lastScroll = e.scrollDelta;
        Add("scroll");
    }
    void OnSelect(BaseEventData&) override { Add("select"); }
    void OnDeselect(BaseEventData&) override { Add("deselect"); }
    void OnSubmit(BaseEventData&) override { Add("submit"); }
    void OnCancel(BaseEventData&) override { Add("cancel"); }

private:
    void Add(const std::string& what) { log->push_back(GetGameObject()->Name() + ":" + what); }
};

class EventDispatch : public EventsFixture {
protected:
    Receiver* Receive(GameObject* go) {
        Receiver* r = go->AddComponent<Receiver>();
        r->log = &log;
        return r;
    }
    void UseMouse() {
        Input::State().TouchSupported(false);
        Input::State().MousePresent(true);
    }
};

TEST_F(EventDispatch, DragReleasedOverASlotDropsOnItsHandlerThenEndsTheDrag) {
    struct Case {
        const char* what;
        // The slot's image is centred on x = 1, while x = 3 is clear of both boxes.
        float releaseX;
        Log tail;  // events from the release on
    };
    const Case cases[] = {
        // The drop handler sits on the slot's parent: the drop bubbles up to it.
        {"over the slot", 1, {"Item:up", "Slot:drop Item", "Item:end"}},
        {"over nothing", 3, {"Item:up", "Item:end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework calls SetUp once per test, not once per case. Tearing down first and
        // setting up again gives each case an empty scene and log, and leaves the last set-up for
        // the framework's own TearDown.
        TearDown();
        SetUp();
        Record<DragRecorder>(Box("Item", -1, 0));
        GameObject* slot = GameObject::Create("Slot");
        Receive(slot);
        // Only this child has a box. The drop handler sits on the parent, so the touch can reach
        // it only by way of the child.
        Box("SlotImage", 1, 0, 1, slot->GetTransform());

        Frame([](InputState& in) { in.TouchDown(0, At(-1, 0)); });
        Frame([&](InputState& in) { in.TouchMove(0, At(c.releaseX, 0)); });
        Frame([&](InputState& in) { in.TouchUp(0, At(c.releaseX, 0)); });

        // The press gives the first three events and the single jump to releaseX the other three.
        // The pointer is already off the item when the drag begins, yet the item goes on receiving
        // it. Neither tail has a click, since the press turned into a drag.
        Log expected{"Item:enter", "Item:down",  "Item:potential",
                     "Item:exit",  "Item:begin", "Item:drag"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(log, expected);
    }
}

/// Lets go of the drag at its first drag event, as a lifted bag item does.
class LettingGo : public DragRecorder {
public:
    // The base class logs the event first, so this one drag still shows in the log. Clearing
    // pointerDrag in the shared event data then leaves the module nobody to send drags to.
    void OnDrag(PointerEventData& e) override {
        DragRecorder::OnDrag(e);
        e.pointerDrag = nullptr;
    }
};

TEST_F(EventDispatch, DragHandlerThatClearsTheDragReceiverHearsNoMoreDragsNorItsEnd) {
    Record<LettingGo>(Box("Item", -1, 0));
    GameObject* slot = Box("Slot", 1, 0);
    Receive(slot);

    Frame([](InputState& in) { in.TouchDown(0, At(-1, 0)); });
    Frame([](InputState& in) { in.TouchMove(0, At(0, 0)); });
    // Would add a second "Item:drag" if the item were still the receiver. The release that follows
    // is over Slot, so a drag still alive would also produce a drop and an end.
    Frame([](InputState& in) { in.TouchMove(0, At(1, 0)); });
    Frame([](InputState& in) { in.TouchUp(0, At(1, 0)); });

    EXPECT_EQ(log, (Log{"Item:enter", "Item:down", "Item:potential", "Item:exit", "Item:begin",
                        "Item:drag", "Item:up"}));
}

TEST_F(EventDispatch, TapWithoutADragDropsNothing) {
    Record<DragRecorder>(Box("Item", 0, 0));
    Receive(Box("Under", 0, 0, 2));  // a drop handler lower down the same point

    Frame([](InputState& in) { in.TouchDown(0, At(0, 0)); });
    // With no move in between, the drag stays potential: there is no begin or end, and the release
    // counts as a click.
    Frame([](InputState& in) { in.TouchUp(0, At(0, 0)); });

    // The whole log: a tap that delivered nothing at all would pass a search for "drop".
    EXPECT_EQ(log, (Log{"Item:enter", "Item:down", "Item:potential", "Item:up", "Item:click",
                        "Item:exit"}));
}

TEST_F(EventDispatch, ScrollGoesToTheNearestScrollHandlerAboveTheHit) {
    UseMouse();
    GameObject* list = GameObject::Create("List");
    Receiver* receiver = Receive(list);
    // The row has no scroll handler, so the event has to climb to List, its parent.
    Box("Row", 0, 0, 1, list->GetTransform());

    Frame([](InputState& in) { in.MouseMove(At(0, 0)); });
    // The pointer rests on the row during this frame, so the empty log shows that hovering alone
    // sends no scroll.
    Frame();  // no wheel movement: no scroll
    EXPECT_TRUE(log.empty());
    Frame([](InputState& in) { in.MouseScroll({0, 2}); });
    EXPECT_EQ(log, (Log{"List:scroll"}));
    EXPECT_FLOAT_EQ(receiver->lastScroll.y, 2);

    Frame([](InputState& in) {
        in.MouseMove(At(3, 3));  // off every collider
        in.MouseScroll({0, 1});
    });
    // The wheel did turn, but with the pointer over nothing there is no object to start from, so
    // the log keeps its single entry.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventDispatch, SubmitAndCancelReachTheSelectedObject) {
    struct Case {
        const char* what;
        bool navigation;
        Log expected;
    };
    const Case cases[] = {
        {"navigation on", true, {"Field:select", "Field:submit", "Field:cancel"}},
        {"navigation off", false, {"Field:select"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        system->SendNavigationEvents(c.navigation);
        GameObject* field = GameObject::Create("Field");
        Receive(field);
        system->SetSelectedGameObject(field);

        // Both keys go down within one frame, and both are delivered, submit ahead of cancel.
        Frame([](InputState& in) {
            in.KeyDown(KeyCode::Return);
            in.KeyDown(KeyCode::Escape);  // the back key
        });
        Frame();  // held keys send nothing more
        EXPECT_EQ(log, c.expected);
    }
}

/// Tries to move the selection on while being selected.
class Grabber : public Behaviour, public ISelectHandler {
public:
    Ref<GameObject> other;
    bool sawSelecting = false;
    void OnSelect(BaseEventData& e) override {
        // Read before the nested call, to show that the handler runs while the selection change is
        // still open.
        sawSelecting = e.GetEventSystem()->AlreadySelecting();
        e.GetEventSystem()->SetSelectedGameObject(other.Get());
    }
};

TEST_F(EventDispatch, ASelectionChangeDuringAnotherIsRefused) {
    GameObject* field = GameObject::Create("Field");
    GameObject* other = GameObject::Create("Other");
    Receive(other);
    auto* grabber = field->AddComponent<Grabber>();
    grabber->other = other;
    // Must exist before the selection starts, because the refusal is logged from inside that call.
    engine::LogCapture capture;
    system->SetSelectedGameObject(field);
    EXPECT_TRUE(grabber->sawSelecting);
    // The flag drops once the outer change is done, and that change still goes through: Field
    // stays selected even though its handler asked for Other.
    EXPECT_FALSE(system->AlreadySelecting());
    EXPECT_EQ(system->CurrentSelectedGameObject(), field);
    EXPECT_TRUE(log.empty()) << "Other was never selected";
    EXPECT_TRUE(capture.Contains("cannot select Other while a selection change is in progress"));
}

/// Hears update-selected every frame; uses it when told to.
class Updater : public Behaviour, public IUpdateSelectedHandler {
public:
    int updates = 0;
    // When set, the handler marks the event as used, which makes the module skip submit for that
    // frame.
    bool use = false;
    void OnUpdateSelected(BaseEventData& e) override {
        ++updates;
        if (use)
            e.Use();
    }
};

TEST_F(EventDispatch, SelectedObjectHearsUpdateEveryFrameAndUsingItHoldsBackSubmit) {
    GameObject* field = GameObject::Create("Field");
    Receive(field);
    auto* updater = field->AddComponent<Updater>();
    system->SetSelectedGameObject(field);

    Frame([](InputState& in) { in.KeyDown(KeyCode::Return); });
    EXPECT_EQ(updater->updates, 1);
    EXPECT_EQ(log, (Log{"Field:select", "Field:submit"}));

    updater->use = true;
    // The key has to be released first, since a held key sends no further submit. These two frames
    // bring the updates from 1 to 3, while the log stays the same because the second press is held
    // back by the used event.
    Frame([](InputState& in) { in.KeyUp(KeyCode::Return); });
    Frame([](InputState& in) { in.KeyDown(KeyCode::Return); });
    EXPECT_EQ(updater->updates, 3);
    EXPECT_EQ(log, (Log{"Field:select", "Field:submit"}));

    system->SetSelectedGameObject(nullptr);
    Frame();
    EXPECT_EQ(updater->updates, 3);  // no longer selected
}

TEST_F(EventDispatch, PressElsewhereDeselectsAndPressOnTheSelectedKeepsIt) {
    GameObject* field = Box("Field", -1, 0);
    Receive(field);
    Box("Background", 1, 0);

    system->SetSelectedGameObject(field);
    Frame([](InputState& in) { in.TouchDown(0, At(-1, 0)); });
    Frame([](InputState& in) { in.TouchUp(0, At(-1, 0)); });
    Frame();
    // Pressing the object that is already selected neither deselects it nor selects it again, so
    // the log still holds the one select from the direct call.
    EXPECT_EQ(system->CurrentSelectedGameObject(), field);
    EXPECT_EQ(log, (Log{"Field:select"}));

    Frame([](InputState& in) { in.TouchDown(1, At(1, 0)); });
    // Background does not take the selection over; the press only clears it, leaving nothing
    // selected.
    EXPECT_EQ(system->CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(log, (Log{"Field:select", "Field:deselect"}));
}

TEST_F(EventDispatch, ModuleSelectsTheFirstSelectedObjectWhenItStarts) {
    GameObject* field = GameObject::Create("Field");
    Receive(field);
    system->FirstSelectedGameObject(field);
    // Naming the first object does not select it yet. That happens in the next frame, when the
    // module becomes the current one.
    EXPECT_EQ(system->CurrentSelectedGameObject(), nullptr);
    Frame();
    EXPECT_EQ(system->CurrentInputModule(), module);
    EXPECT_EQ(system->CurrentSelectedGameObject(), field);
    EXPECT_EQ(log, (Log{"Field:select"}));
}

TEST_F(EventDispatch, PointerIsOverAnObjectOnlyWhileARayHitsOne) {
    Box("Button", 0, 0);
    // Two fingers go down in the same frame, one on the button and one clear of it, so the answers
    // must be kept per pointer.
    Frame([](InputState& in) {
        in.TouchDown(0, At(0, 0));
        in.TouchDown(1, At(3, 3));
    });
    EXPECT_TRUE(system->IsPointerOverGameObject(0));
    EXPECT_FALSE(system->IsPointerOverGameObject(1));
    EXPECT_FALSE(system->IsPointerOverGameObject(7));  // no such pointer
    // The finger is still down but has left the button: the answer follows where the pointer is
    // now, not where it was pressed.
    Frame([](InputState& in) { in.TouchMove(0, At(3, 3)); });
    EXPECT_FALSE(system->IsPointerOverGameObject(0));
}

/// Switches the event system's object off when clicked, as a handler that
/// hides the whole input layer would.
class SwitchOffInput : public Recorder {
public:
    // Not owned; the test points it at the event system's object before the first press.
    GameObject* input = nullptr;
    void OnPointerClick(PointerEventData& e) override {
        Recorder::OnPointerClick(e);
        // This runs while the module is still handling the release, so the module has to finish a
        // press after its own object has been switched off.
        input->SetActive(false);
    }
};

TEST_F(EventDispatch, HandlerThatSwitchesTheEventSystemOffEndsThePressCleanly) {
    struct Case {
        const char* what;
        bool touch;
    };
    for (const Case c : {Case{"touch", true}, Case{"mouse", false}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (!c.touch)
            UseMouse();
        Record<SwitchOffInput>(Box("Button", 0, 0))->input = system->GetGameObject();

        if (c.touch) {
            Frame([](InputState& in) { in.TouchDown(0, At(0, 0)); });
            Frame([](InputState& in) { in.TouchUp(0, At(0, 0)); });
        } else {
            Frame([](InputState& in) {
                in.MouseMove(At(0, 0));
                in.MouseButtonDown(0);
            });
            Frame([](InputState& in) { in.MouseButtonUp(0); });
        }
        // The release finishes, the hover ends, and nothing is heard afterwards.
        EXPECT_EQ(log.back(), "Button:exit");
        // Touches are looked up by finger id, here 0, and the left mouse button by -1. Null means
        // that the pointer's data was dropped along with the press.
        EXPECT_EQ(module->Record(c.touch ? 0 : -1), nullptr);
        const std::size_t heard = log.size();
        // A new finger right on the button would normally log an enter and a press; with the event
        // system off, the log must not grow.
        Frame([](InputState& in) { in.TouchDown(1, At(0, 0)); });
        EXPECT_EQ(log.size(), heard);
        EXPECT_EQ(EventSystem::Current(), nullptr);
    }
}

}  // namespace
}  // namespace events_test

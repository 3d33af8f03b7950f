/*
 * Works buttons, toggles, sliders and scroll views, mostly by touch scripts played over frames,
 * and checks their state and the events they raise. Each fixture class builds on the one before:
 * the UI scene, then the handlers a scene file can bind, then a finished slider or scroll view.
 * Events are logged in order, so the tests can check which came first as well as how many there
 * were. At the fixture's screen size one canvas unit is one pixel, so a drag's length is also its
 * length in units.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_reader.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "ui_test_support.h"

namespace ui_test {
namespace {

// One list serves scene bindings and code listeners alike, so their relative order can be
// compared. It outlives a single test, which is why SetUp empties it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

/// A target for calls bound in a scene file.
class ClickCounter : public Behaviour {
public:
    // The three handlers cover a call with no argument, one with a text argument, and one with a
    // float. std::to_string writes six decimals, so 0.5 is logged as "level 0.500000".
    void Count() { Calls().push_back("count"); }
    void Note(std::string what) { Calls().push_back("note " + what); }
    void Level(float v) { Calls().push_back("level " + std::to_string(v)); }
};

class WidgetTest : public UIFixture {
protected:
    // The base class goes first, because it makes the app and the canvas that the tests build on.
    // The names registered here are the ones a binding such as "ClickCounter.Count" refers to, so
    // they must be in place before Build runs.
    void SetUp() override {
        UIFixture::SetUp();
        Calls().clear();
        TypeRegistry::Main()
            .Register<ClickCounter>("ClickCounter")
            .Method("Count", &ClickCounter::Count)
            .Method("Note", &ClickCounter::Note)
            .Method("Level", &ClickCounter::Level);
    }

    /// Builds scene-file objects under the canvas.
    BuildResult Build(const std::string& json) {
        // Any issue in reading or building fails the test, though the result is still returned.
        // The objects go under the canvas, so tests find them by paths such as "Canvas/Next".
        SceneReadResult read = ReadSceneDef(json, "widgets.json");
        EXPECT_TRUE(read.issues.empty());
        BuildResult built = SceneBuilder::Build(read.scene, canvasObject->GetTransform());
        EXPECT_TRUE(built.issues.empty());
        return built;
    }

    template <class T>
    T* Widget(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
        // The Image gives the widget a graphic for rays to hit; without one a tap would find
        // nothing there.
        GameObject* go = Ui(name, pos, size, parent);
        go->AddComponent<Image>();
        return go->AddComponent<T>();
    }
};

TEST_F(WidgetTest, ButtonClickRunsTheSceneBindingsThenCodeListeners) {
    Build(R"({ "objects": [
        { "id": 1, "name": "Counter", "components": [ { "type": "ClickCounter" } ] },
        { "id": 2, "name": "Next", "anchoredPosition": [0, 100], "sizeDelta": [200, 80],
          "components": [
            { "type": "Image", "color": [0.2, 0.5, 0.9, 1] },
            { "type": "Button", "onClick": [
                { "target": {"ref": 1}, "method": "ClickCounter.Count" },
                { "target": {"ref": 1}, "method": "ClickCounter.Note", "argument": "next" } ] } ] }
    ] })");
    GameObject* next = GameObject::Find("Canvas/Next");
    ASSERT_TRUE(next);
    // Added after the scene's bindings were built, and expected to run after both of them.
    next->GetComponent<Button>()->OnClick().AddListener([] { Calls().push_back("code"); });

    Play(Tap(Screen({0, 100})));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"count", "note next", "code"}));

    // A press that ends elsewhere is no click.
    Calls().clear();
    // The button is 80 high around y = 100, so it spans 60 to 140; the release at 300 is well
    // outside it.
    Play(Drag(Screen({0, 100}), Screen({0, 300})));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(WidgetTest, DisabledButtonTakesNoClickAndShieldsWhatIsBehindIt) {
    auto* behind = Widget<Button>("Behind", {0, 0}, {300, 300});
    auto* front = Widget<Button>("Front", {0, 0}, {100, 100});
    int behindClicks = 0, frontClicks = 0;
    behind->OnClick().AddListener([&] { ++behindClicks; });
    front->OnClick().AddListener([&] { ++frontClicks; });

    // A disabled button still takes the ray, so the tap at the centre reaches neither listener. It
    // does not fall through to Behind.
    front->Interactable(false);
    Play(Tap(Screen({0, 0})));
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(behindClicks, 0);
    // Disabled, its graphic takes the disabled tint.
    EXPECT_EQ(front->TargetGraphic()->Tint(), front->Colors().disabledColor);

    front->Interactable(true);
    Play(Tap(Screen({0, 0})));
    EXPECT_EQ(frontClicks, 1);
    // Front ends 50 from the centre and Behind 150, so a tap at 120 meets only Behind.
    Play(Tap(Screen({120, 0})));
    EXPECT_EQ(behindClicks, 1);
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndGroupsKeepOneOn) {
    auto* a = Widget<Toggle>("A", {-100, 0}, {80, 80});
    auto* b = Widget<Toggle>("B", {100, 0}, {80, 80});
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    // A toggle starts on, as the first tap on A shows by turning it off. B is turned off here so
    // that only one is on when they join the group.
    b->IsOn(false);
    std::vector<std::string> changes;
    a->OnValueChanged().AddListener([&](bool on) { changes.push_back(on ? "a on" : "a off"); });
    b->OnValueChanged().AddListener([&](bool on) { changes.push_back(on ? "b on" : "b off"); });

    Play(Tap(Screen({-100, 0})));
    EXPECT_FALSE(a->IsOn());
    Play(Tap(Screen({-100, 0})));
    EXPECT_TRUE(a->IsOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"a off", "a on"}));

    changes.clear();
    // The toggles join only now: the taps above had to be free to leave both off, which a group
    // does not allow.
    a->Group(group);
    b->Group(group);
    Play(Tap(Screen({100, 0})));
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(a->IsOn());
    // The one giving way reports first, so a listener to both never hears of two being on at once.
    EXPECT_EQ(changes, (std::vector<std::string>{"a off", "b on"}));
    // The last one on stays on.
    Play(Tap(Screen({100, 0})));
    EXPECT_TRUE(b->IsOn());

    changes.clear();
    // B is on in the same group, and its listener writes to the same list, so the check covers
    // events from either toggle.
    a->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
}

// The slider gets its full structure by hand: the fill and the handle each sit in an area
// stretched over the track, and the slider moves them through their anchors.
class SliderTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // A 400-unit track with a fill area and a handle area inside it.
        slider = Widget<Slider>("Volume", {0, 0}, {400, 40});
        GameObject* fillArea = Ui("Fill Area", {}, {}, slider->GetTransform());
        Stretch(fillArea);
        GameObject* fill = Ui("Fill", {}, {}, fillArea->GetTransform());
        fill->AddComponent<Image>();
        Stretch(fill);
        GameObject* handleArea = Ui("Handle Area", {}, {}, slider->GetTransform());
        Stretch(handleArea);
        GameObject* handle = Ui("Handle", {}, {30, 0}, handleArea->GetTransform());
        handle->AddComponent<Image>();
        slider->FillRect(fill->GetRectTransform());
        slider->HandleRect(handle->GetRectTransform());
        // Records each value the event carries, including those from setup steps in a test, so a
        // test that wants only later ones clears the list first.
        slider->OnValueChanged().AddListener([this](float v) { values.push_back(v); });
    }
    // Anchors on the parent's corners with no extra size make the rectangle equal to the parent's,
    // and keep it so when the parent is resized.
    static void Stretch(GameObject* go) {
        go->GetRectTransform()->AnchorMin({0, 0});
        go->GetRectTransform()->AnchorMax({1, 1});
        go->GetRectTransform()->SizeDelta({0, 0});
    }
    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, FollowsAScriptedDragAlongItsTrack) {
    // Press at a quarter of the track, drag to three quarters.
    Play(Drag(Screen({-100, 0}), Screen({100, 0})));
    // The track runs from -200 to 200, so x = 100 gives (100 + 200) / 400 = 0.75. The press at
    // -100 already sets 0.25, the first value logged.
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-3f);
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.front(), 0.25f, 1e-3f);
    EXPECT_NEAR(values.back(), 0.75f, 1e-3f);
    // The value is stored as an anchor: the fill ends at that share of its area, and the handle
    // sits at the same share.
    EXPECT_NEAR(slider->FillRect()->AnchorMax().x, 0.75f, 1e-3f);
    EXPECT_NEAR(slider->HandleRect()->AnchorMin().x, 0.75f, 1e-3f);

    // Dragged past the end it stops at the maximum.
    Play(Drag(Screen({100, 0}), Screen({400, 0})));
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
}

TEST_F(SliderTest, GrabbingTheHandleKeepsItUnderThePointer) {
    slider->Value(0.5f);
    values.clear();
    // The handle sits at the centre; grabbed 10 units right of it, it does not jump.
    Play(Drag(Screen({10, 0}), Screen({50, 0})));
    // The handle is 30 wide, so a press 10 from its centre grabs it. With the pointer at 50 the
    // centre is at 40, and (40 + 200) / 400 = 0.6; had it jumped to the pointer, the value would
    // be 0.625.
    EXPECT_NEAR(slider->Value(), 0.6f, 1e-3f);
}

TEST_F(SliderTest, CodeChangesRaiseTheEventUnlessAskedNotTo) {
    slider->Value(0.3f);
    slider->Value(0.3f);  // no change, no event
    slider->SetValueWithoutNotify(0.9f);
    slider->Value(2.0f);  // clamped
    // Two events from four calls: the repeated 0.3 changes nothing, 0.9 is set silently, and 2.0
    // is cut to the maximum of 1 before it is reported.
    EXPECT_EQ(values, (std::vector<float>{0.3f, 1.0f}));
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    EXPECT_FLOAT_EQ(slider->FillRect()->AnchorMax().x, 1.0f);

    slider->MaxValue(100);
    slider->WholeNumbers(true);
    slider->NormalizedValue(0.456f);
    // 0.456 of the range 0 to 100 is 45.6, which whole numbers round to 46.
    EXPECT_FLOAT_EQ(slider->Value(), 46);
}

TEST_F(SliderTest, SceneBoundHandlerReceivesTheNewValue) {
    Build(
        R"({ "objects": [ { "id": 1, "name": "Counter", "components": [ { "type": "ClickCounter" } ] } ] })");
    PersistentCall call;
    call.target = GameObject::Find("Canvas/Counter");
    call.type = "ClickCounter";
    call.method = "Level";
    // The call has no argument of its own set, so the handler gets the value the event carries.
    slider->OnValueChanged().PersistentCalls().push_back(call);
    slider->Value(0.5f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"level 0.500000"}));
}

// The content is 900 high in a view of 300, so it can travel 600 units. Its anchors and pivot are
// at the top, so y = 0 shows the beginning and y = 600 the end, while the normalised position runs
// the other way, from 1 to 0.
class ScrollTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // A 300 x 300 view over a 300 x 900 content pinned to its top.
        GameObject* view = Ui("Scroll View", {0, 0}, {300, 300});
        scroll = view->AddComponent<ScrollRect>();
        GameObject* viewport = Ui("Viewport", {}, {}, view->GetTransform());
        viewport->GetRectTransform()->AnchorMin({0, 0});
        viewport->GetRectTransform()->AnchorMax({1, 1});
        viewport->GetRectTransform()->SizeDelta({0, 0});
        viewport->AddComponent<Image>();
        viewport->AddComponent<RectMask2D>();
        GameObject* content = Ui("Content", {}, {0, 900}, viewport->GetTransform());
        RectTransform* c = content->GetRectTransform();
        c->AnchorMin({0, 1});
        c->AnchorMax({1, 1});
        c->Pivot({0.5f, 1});
        scroll->Content(c);
        scroll->Viewport(viewport->GetRectTransform());
        // Only the vertical axis scrolls, so the tests follow the content through its y alone.
        scroll->Horizontal(false);
        Frames(1);
    }
    float ContentY() const { return scroll->Content()->AnchoredPosition().y; }
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, ContentFollowsAScriptedDragInsideItsBounds) {
    // Without this the content would coast on after the release, and the exact position below
    // could not be expected.
    scroll->Inertia(false);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    Play(Drag(Screen({0, -100}), Screen({0, 50})));
    // The pointer moved 150 up in steps of 18.75; the drag begins with the first step
    // (past the threshold) and from there on the content follows the pointer exactly.
    EXPECT_NEAR(ContentY(), 131.25f, 1e-2f);
    // Eight moves of 18.75 less the first one leave 7 x 18.75 = 131.25, so the position is 1 -
    // 131.25 / 600 = 0.78125.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 131.25f / 600.0f, 1e-4f);
    Frames(30);
    EXPECT_NEAR(ContentY(), 131.25f, 1e-2f);  // no inertia: it stays
}

TEST_F(ScrollTest, DraggedPastTheEdgeItStretchesThenSpringsBack) {
    scroll->Inertia(false);
    std::vector<float> during;
    // Written out instead of using Drag because it must stop before the release: the stretch can
    // be seen only while the finger is still down. The second script then lifts it and runs 60
    // extra frames for the spring to settle.
    Play(
        "press 320 468\nwait 0.016\nmove 320 418\nwait 0.016\nmove 320 368\nwait 0.016\n"
        "move 320 318\nwait 0.016\n",
        0);
    // 150 down past the top edge: held back elastically, less than the pointer moved.
    EXPECT_LT(ContentY(), 0);
    EXPECT_GT(ContentY(), -140);
    during.push_back(ContentY());
    Play("release 320 318\n", 60);
    EXPECT_NEAR(ContentY(), 0, 0.5f);

    // Clamped movement has no stretch, so the same 150 down leaves the content at the top.
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Play(Drag(Screen({0, -100}), Screen({0, -250})));
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(ScrollTest, ReleasedMidFlickItCoastsAndSlowsDown) {
    Play(Drag(Screen({0, -120}), Screen({0, 0}), 4), 0);
    // Inertia is left on here, and Play adds no extra frames, so the position is read soon after
    // the release, while the content is still moving.
    const float atRelease = ContentY();
    Frames(5);
    const float after5 = ContentY();
    Frames(5);
    const float after10 = ContentY();
    EXPECT_GT(after5, atRelease);
    EXPECT_GT(after10, after5);
    EXPECT_LT(after10 - after5, after5 - atRelease);  // slowing down
    // It comes to rest inside its bounds.
    Frames(400);
    // The speed must reach exactly zero and not just become small. The half unit allowed on the
    // bounds is for the position alone.
    EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
    EXPECT_GE(ContentY(), -0.5f);
    EXPECT_LE(ContentY(), 600.5f);
}

// A wheel notch moves a comfortable step (a tenth of the 300-unit view), not a pixel.
TEST_F(ScrollTest, EachWheelNotchMovesATenthOfTheView) {
    struct Case {
        float startY;
        float notches;  // the wheel's y: towards the user is negative
        float sensitivity;
        float endY;
    };
    // One notch is 30 units, a tenth of 300, times the sensitivity, and a negative notch raises y.
    // So half a notch takes 100 to 115, while 30 notches would reach 900 and stop at 600.
    const Case cases[] = {
        {0, -1, 1, 30},       {0, -3, 1, 90}, {0, -1, 2, 60},
        {300, 1, 1, 270},     {0, 1, 1, 0},  // clamped at the top
        {0, -30, 1, 600},                    // and at the end of the 900-unit content
        {100, -0.5f, 1, 115},                // a fine-grained wheel's half notch
    };
    // Clamped movement puts the content within its bounds inside OnScroll, so the end position can
    // be read with no frame run.
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    for (const Case& c : cases) {
        scroll->Content()->AnchoredPosition({0, c.startY});
        scroll->ScrollSensitivity(c.sensitivity);
        PointerEventData wheel;
        wheel.scrollDelta = {0, c.notches};
        scroll->OnScroll(wheel);
        EXPECT_NEAR(ContentY(), c.endY, 1e-3f) << c.startY << " by " << c.notches;
    }
}

TEST_F(ScrollTest, NormalisedPositionDrivesContentAndScrollBar) {
    GameObject* barObject = Ui("Scrollbar", {160, 0}, {20, 300});
    barObject->AddComponent<Image>();
    auto* bar = barObject->AddComponent<Scrollbar>();
    // From bottom to top, the bar's value is 1 at the top, the same sense as the scroll view's
    // normalised position.
    bar->Direction(SliderDirection::BottomToTop);
    GameObject* area = Ui("Sliding Area", {}, {}, barObject->GetTransform());
    area->GetRectTransform()->AnchorMin({0, 0});
    area->GetRectTransform()->AnchorMax({1, 1});
    area->GetRectTransform()->SizeDelta({0, 0});
    GameObject* handle = Ui("Handle", {}, {0, 0}, area->GetTransform());
    handle->AddComponent<Image>();
    bar->HandleRect(handle->GetRectTransform());
    scroll->VerticalScrollbar(bar);
    std::vector<Vector2> moved;
    scroll->OnValueChanged().AddListener([&](Vector2 p) { moved.push_back(p); });

    scroll->VerticalNormalizedPosition(0);
    EXPECT_NEAR(ContentY(), 600, 1e-3f);
    // The content moves at once, but the bar's value and size are read only after a frame has run.
    // The size is the visible share, 300 / 900.
    Frames(1);
    EXPECT_NEAR(bar->Value(), 0, 1e-4f);
    EXPECT_NEAR(bar->Size(), 300 / 900.0f, 1e-4f);
    ASSERT_FALSE(moved.empty());
    EXPECT_NEAR(moved.back().y, 0, 1e-4f);

    scroll->VerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentY(), 300, 1e-3f);

    // Setting the bar moves the content.
    bar->Value(1);
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
    Frames(1);

    // Dragging its handle (a third of the 300-unit track, at the top) down by 100
    // units moves it half its travel: the content shows its middle.
    Play(Drag(Screen({160, 100}), Screen({160, 0}), 5));
    // The handle is 100 units long on a track from -150 to 150, so at the top its centre is at y =
    // 100, where the drag grabs it. Its travel is 300 - 100 = 200, so 100 down gives a value of
    // 0.5 and a content y of 300.
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-3f);
    EXPECT_NEAR(ContentY(), 300, 0.5f);
}

}  // namespace
}  // namespace ui_test

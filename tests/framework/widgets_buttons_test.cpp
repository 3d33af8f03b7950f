/*
 * Exercises the button, toggle, gray image and mesh flip widgets by calling their handlers
 * directly and reading the effect from scale, material, callbacks and recorded sound requests. No
 * event system stands in between, so each test has to send down, up and click itself, in the order
 * of a real press. The `Widgets` fixture installs a scheduler that tests advance by hand, which
 * makes the number of long-press ticks exact, and the sound tests add recording hooks on top of
 * it. Flipping is plain arithmetic on corners and needs neither.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/events/event_data.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "framework/schedule.h"
#include "framework/widgets/vl_button_scale.h"
#include "framework/widgets/vl_button_toggle.h"
#include "framework/widgets/vl_image_gray.h"
#include "framework/widgets/vl_ui_flippable.h"
#include "framework/widgets/vl_widget_sound.h"
#include "support/app_fixture.h"

namespace {

using namespace engine;
using Vela::VLButtonScale;
using Vela::VLButtonToggle;
using Vela::VLImageGray;

class Widgets : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The scheduler belongs to the fixture and only its address is installed, so it has to be
        // taken out again before the fixture goes.
        Vela::VLSchedule::SP(&schedule);
    }
    void TearDown() override {
        // The app is taken down while the scheduler is still installed, so that a widget which
        // removes its entry on the way out still finds it.
        AppFixture::TearDown();
        Vela::VLSchedule::SP(nullptr);
    }

    /// A UI object with an image; `Frames()` afterwards runs the widgets' Start.
    GameObject* ImageObject(const char* name) {
        GameObject* go = GameObject::Create(name, nullptr, true);
        go->AddComponent<Image>();
        return go;
    }
    static PointerEventData Pointer(InputButton button) {
        PointerEventData e;
        e.button = button;
        return e;
    }
    // Reads the material the image is drawn with. The object must have an Image, since the
    // component is used without a check.
    static bool Gray(GameObject* go) {
        return go->GetComponent<Image>()->MaterialForRendering()->DrawsGray();
    }

    Vela::VLSchedule schedule;
};

struct ButtonCase {
    const char* name;
    InputButton button;
    bool reacts;
};

// Printed by its name, so that test names stay the same from build to build.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class ScaleButtonPointer : public Widgets, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ScaleButtonPointer, OnlyTheLeftButtonGrowsAndClicks) {
    GameObject* go = ImageObject("Button");
    auto* button = go->AddComponent<VLButtonScale>();
    Frames();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    PointerEventData e = Pointer(GetParam().button);

    button->OnPointerDown(e);
    // Copied between down and up, because the release sets the scale back and would hide the
    // growth.
    const Vector3 pressed = go->GetTransform()->LocalScale();
    button->OnPointerUp(e);
    button->OnPointerClick(e);

    if (GetParam().reacts) {
        EXPECT_FLOAT_EQ(pressed.x, 1.1f);
        EXPECT_FLOAT_EQ(pressed.y, 1.1f);
        EXPECT_FLOAT_EQ(pressed.z, 1.0f);
        EXPECT_EQ(clicks, 1);
    } else {
        EXPECT_FLOAT_EQ(pressed.x, 1.0f);
        EXPECT_EQ(clicks, 0);
    }
    // Holds for each button: the left one has been released, and the others did not grow.
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalScale().x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Widgets, ScaleButtonPointer,
                         ::testing::Values(ButtonCase{"Left", InputButton::Left, true},
                                           ButtonCase{"Right", InputButton::Right, false},
                                           ButtonCase{"Middle", InputButton::Middle, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The object starts at scale 2 and ends at 1, not at 2: a release sets unit scale instead of
// restoring what was there before the press. An object that needs another size therefore cannot
// get it from its own scale while it carries this button.
TEST_F(Widgets, ScaleButtonReleaseRestoresExactlyUnitScale) {
    GameObject* go = ImageObject("Button");
    go->GetTransform()->LocalScale({2, 2, 2});
    auto* button = go->AddComponent<VLButtonScale>();
    PointerEventData e = Pointer(InputButton::Left);
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    const Vector3 s = go->GetTransform()->LocalScale();
    // Compared exactly and without a float tolerance, since the scale is set and not computed
    // back.
    EXPECT_EQ((std::vector<float>{s.x, s.y, s.z}), (std::vector<float>{1, 1, 1}));
}

TEST_F(Widgets, LongPressHeldTenTicksRaisesTenTimesAndClicksOnceOnRelease) {
    GameObject* go = ImageObject("Button");
    // The object is inactive while the button is added, so the long-press flag is already set when
    // the button is first enabled.
    go->SetActive(false);
    auto* button = go->AddComponent<VLButtonScale>();
    button->isLongPress(true);
    go->SetActive(true);  // the schedule entry is made at enable
    Frames();
    int longPresses = 0, clicks = 0;
    button->onLongPress.AddListener([&] { ++longPresses; });
    button->onClick.AddListener([&] { ++clicks; });
    PointerEventData e = Pointer(InputButton::Left);

    schedule.Update(0.016f);
    EXPECT_EQ(longPresses, 0) << "nothing while not held";
    button->OnPointerDown(e);
    for (int i = 0; i < 10; ++i)
        schedule.Update(0.016f);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
    // One tick before the press and one after the release raise nothing, so of the 12 ticks only
    // the 10 during the hold count.
    schedule.Update(0.016f);
    EXPECT_EQ(longPresses, 10);
    EXPECT_EQ(clicks, 1);

    // Disabled, the entry goes: a press held then raises nothing.
    button->Enabled(false);
    button->Enabled(true);
    // The flag is cleared while the button is enabled, and only the disable and enable that follow
    // act on it: the old entry goes and no new one is made. The two ticks during the next press
    // therefore leave the count at 10.
    button->isLongPress(false);
    button->Enabled(false);
    button->Enabled(true);
    button->OnPointerDown(e);
    schedule.Update(0.016f);
    schedule.Update(0.016f);
    EXPECT_EQ(longPresses, 10);
}

TEST_F(Widgets, NonInteractableScaleButtonIsGrayAndIgnoresPointers) {
    GameObject* a = ImageObject("A");
    GameObject* b = ImageObject("B");
    auto* buttonA = a->AddComponent<VLButtonScale>();
    b->AddComponent<VLButtonScale>();
    Frames();
    int clicks = 0;
    buttonA->onClick.AddListener([&] { ++clicks; });

    buttonA->interactable(false);
    EXPECT_TRUE(Gray(a));
    EXPECT_FALSE(Gray(b)) << "each button has a material of its own";
    // The default material is shared, so a gray keyword set on it would turn every image that uses
    // it gray.
    EXPECT_FALSE(Material::Default()->DrawsGray());
    PointerEventData e = Pointer(InputButton::Left);
    buttonA->OnPointerDown(e);
    buttonA->OnPointerClick(e);
    EXPECT_FLOAT_EQ(a->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_EQ(clicks, 0);

    buttonA->interactable(true);
    EXPECT_FALSE(Gray(a));
    // Setting the current value changes nothing, not even a keyword set by hand.
    a->GetComponent<Image>()->GetMaterial()->EnableKeyword(kGrayKeyword);
    buttonA->interactable(true);
    EXPECT_TRUE(Gray(a));
}

TEST_F(Widgets, ToggleClickedTwiceFlipsAndReportsEachTimeWithItsSprite) {
    GameObject* go = ImageObject("Toggle");
    auto* toggle = go->AddComponent<VLButtonToggle>();
    auto off = std::make_unique<Sprite>(nullptr, PixelRect{0, 0, 10, 10});
    // The test keeps ownership of the sprite, which must outlive its use by the toggle.
    toggle->m_disableSp = off.get();
    std::vector<bool> changes, clicks;
    toggle->onValueChange.AddListener([&](bool v) { changes.push_back(v); });
    toggle->onClick.AddListener([&](bool v) { clicks.push_back(v); });
    PointerEventData left = Pointer(InputButton::Left);
    Image* image = go->GetComponent<Image>();

    toggle->OnPointerClick(left);
    EXPECT_EQ(image->OverrideSprite().Get(), off.get());
    toggle->OnPointerClick(left);
    // Switching back clears the override instead of setting another sprite, so the image shows its
    // own one again.
    EXPECT_EQ(image->OverrideSprite().Get(), nullptr);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(clicks, (std::vector<bool>{true, false}));

    PointerEventData right = Pointer(InputButton::Right);
    toggle->OnPointerClick(right);
    // The right click before this and the left click after it fail for different reasons, the
    // button and the flag. Two flips had left the state at false, and it must still be false.
    toggle->Interactable(false);
    toggle->OnPointerClick(left);
    EXPECT_FALSE(toggle->isDisable());
    EXPECT_EQ(changes.size(), 2u) << "right click and a non-interactable toggle change nothing";

    toggle->isDisable(true);
    // The second call repeats the current value and raises nothing, so the two calls add one
    // change. Neither adds a click, because `onClick` is for the pointer only.
    toggle->isDisable(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true})) << "code raises only the change";
    EXPECT_EQ(clicks.size(), 2u);
}

// With no image there is no sprite to swap; the state has to flip and be reported all the same.
TEST_F(Widgets, ToggleWithoutImageStillReportsItsState) {
    GameObject* go = GameObject::Create("Bare");
    auto* toggle = go->AddComponent<VLButtonToggle>();
    std::vector<bool> changes;
    toggle->onValueChange.AddListener([&](bool v) { changes.push_back(v); });
    PointerEventData left = Pointer(InputButton::Left);
    toggle->OnPointerClick(left);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST_F(Widgets, GrayImageFollowsIsGrayWithoutTouchingOtherImages) {
    GameObject* go = ImageObject("Picture");
    GameObject* other = ImageObject("Other");
    auto* gray = go->AddComponent<VLImageGray>();
    // Written to the field before the first frame, so it is Start that must apply it. The later
    // calls go through the setter and take effect without another frame.
    gray->m_IsGray = true;
    Frames();
    EXPECT_TRUE(Gray(go));
    EXPECT_FALSE(Gray(other));
    gray->IsGray(false);
    EXPECT_FALSE(Gray(go));
    gray->IsGray(true);
    EXPECT_TRUE(Gray(go));
    EXPECT_FALSE(Material::Default()->DrawsGray());
}

}  // namespace

namespace {

/// Records what the widgets asked the audio manager to play and stop.
class WidgetSounds : public Widgets {
protected:
    void SetUp() override {
        Widgets::SetUp();
        // The hooks capture this fixture and write to its log, so they must not stay installed
        // after the test.
        Vela::VLWidgetSound::Install(
            [this](AudioClip* clip, bool loop) {
                calls.push_back((loop ? "loop " : "play ") + clip->Name());
            },
            [this](AudioClip* clip) { calls.push_back("stop " + clip->Name()); });
        click = MakeClip("click");
        hum = MakeClip("hum");
    }
    void TearDown() override {
        // The hooks are emptied before the app goes down, so a sound request made during that no
        // longer reaches the log.
        Vela::VLWidgetSound::Install({}, {});
        Widgets::TearDown();
    }
    static std::unique_ptr<AudioClip> MakeClip(const std::string& name) {
        // The clips carry no audio data; the hooks read only their names.
        return std::make_unique<AudioClip>(name, std::vector<std::uint8_t>{}, 1.0, 44100, 1);
    }

    std::vector<std::string> calls;
    std::unique_ptr<AudioClip> click, hum;
};

TEST_F(WidgetSounds, ScaleButtonPlaysItsClickOnceAndLoopsItsHoldSoundWhileHeld) {
    GameObject* go = ImageObject("Button");
    go->SetActive(false);
    auto* button = go->AddComponent<VLButtonScale>();
    button->isLongPress(true);
    button->BtnAudio = click.get();
    button->LongAudio = hum.get();
    go->SetActive(true);
    PointerEventData left = Pointer(InputButton::Left);
    PointerEventData right = Pointer(InputButton::Right);
    // The right button goes first and must leave no trace in the log. The left press then gives
    // the loop on down, its stop on up and the click sound on click.
    button->OnPointerDown(right);
    button->OnPointerClick(right);
    button->OnPointerDown(left);
    button->OnPointerUp(left);
    button->OnPointerClick(left);
    EXPECT_EQ(calls, (std::vector<std::string>{"loop hum", "stop hum", "play click"}));
}

TEST_F(WidgetSounds, HoldSoundStopsWhenTheButtonIsDisabledWhileHeld) {
    GameObject* go = ImageObject("Button");
    auto* button = go->AddComponent<VLButtonScale>();
    // Set directly on a button that is already active. The loop starts with the press itself; no
    // scheduler tick runs in this test.
    button->m_isLongPress = true;
    button->LongAudio = hum.get();
    PointerEventData left = Pointer(InputButton::Left);
    button->OnPointerDown(left);
    // No release is sent, so disabling has to end the loop; otherwise the sound would go on with
    // nothing left to stop it.
    go->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"loop hum", "stop hum"}));
}

TEST_F(WidgetSounds, ToggleClickPlaysItsSoundAndWidgetsWithoutClipsStaySilent) {
    GameObject* go = ImageObject("Toggle");
    auto* toggle = go->AddComponent<VLButtonToggle>();
    PointerEventData left = Pointer(InputButton::Left);
    toggle->OnPointerClick(left);
    // The toggle has no clip yet, so the first click must make no request at all, not even one
    // with a null clip, whose name the hook would read.
    EXPECT_TRUE(calls.empty());
    toggle->BtnAudio = click.get();
    toggle->OnPointerClick(left);
    EXPECT_EQ(calls, (std::vector<std::string>{"play click"}));
}

TEST_F(Widgets, SpriteScaleButtonGraysItsRendererOnly) {
    GameObject* a = GameObject::Create("A");
    auto* renderer = a->AddComponent<SpriteRenderer>();
    GameObject* b = GameObject::Create("B");
    auto* other = b->AddComponent<SpriteRenderer>();
    auto* button = a->AddComponent<Vela::NuoButtonScale>();
    Frames();
    button->interactable(false);
    EXPECT_TRUE(renderer->SharedMaterial()->DrawsGray());
    // Neither renderer was given a material by the test, so a change made to a common one would
    // show up here.
    EXPECT_FALSE(other->SharedMaterial()->DrawsGray());
    button->interactable(true);
    EXPECT_FALSE(renderer->SharedMaterial()->DrawsGray());
}

}  // namespace

namespace {

struct FlipCase {
    const char* name;
    bool horizontal, vertical;
    std::vector<float> firstCorner;  // where the top-left corner ends up
};

// Printed by its name, so that test names stay the same from build to build.
void PrintTo(const FlipCase& c, std::ostream* os) {
    *os << c.name;
}

class Flippable : public ::testing::TestWithParam<FlipCase> {};

// Corners are mirrored about the centre of the rectangle, not of the quad. The centre here is (0,
// 0), so a horizontal flip takes x from -50 to 50 and moves the quad to the right half; mirrored
// about its own centre at -25, the corner would land at 0.
TEST_P(Flippable, MirrorsEachCornerInsideTheGraphicsRectangle) {
    Vela::VLUIFlippable flip;
    flip.horizontal(GetParam().horizontal);
    flip.vertical(GetParam().vertical);
    // A quad in the left half of a rectangle from (-50, -20) to (50, 20).
    Vector2 corners[4] = {{-50, 20}, {0, 20}, {0, -20}, {-50, -20}};
    // The corners are changed in place. The rectangle is given as its lower left corner and its
    // size, so 100 by 40 reaches (50, 20).
    flip.ModifyMesh(corners, Rect(-50, -20, 100, 40));
    EXPECT_EQ((std::vector<float>{corners[0].x, corners[0].y}), GetParam().firstCorner);
}

INSTANTIATE_TEST_SUITE_P(Widgets, Flippable,
                         ::testing::Values(FlipCase{"None", false, false, {-50, 20}},
                                           FlipCase{"Horizontal", true, false, {50, 20}},
                                           FlipCase{"Vertical", false, true, {-50, -20}},
                                           FlipCase{"Both", true, true, {50, -20}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "engine/render/render_device.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "ui_test_support.h"

namespace ui_test {
namespace {

struct Rgb {
    int r, g, b;
};

class UISandbox : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The fixture's own scene gives way to the sandbox.
        ASSERT_TRUE(SceneManager::LoadScene("Sandbox"));
        Frames(2);
        device = RenderDevice::CreateHeadless(kWidth, kHeight);
        ASSERT_NE(device, nullptr);
    }
    /// Pixel (x, y) of the frame, y down from the top.
    Rgb At(int x, int y) {
        std::uint8_t p[4] = {0, 0, 0, 0};
        EXPECT_TRUE(device->ReadPixel(x, y, p)) << x << "," << y;
        return {p[0], p[1], p[2]};
    }
    static bool Near(Rgb c, int r, int g, int b, int tolerance = 12) {
        return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
               std::abs(c.b - b) <= tolerance;
    }
    std::unique_ptr<RenderDevice> device;
};

TEST_F(UISandbox, WidgetsAreDrawnWhereTheSceneLaysThemOut) {
    Presentation::DrawFrame(*device);
    // The button's face, left of its label.
    EXPECT_TRUE(Near(At(30, 110), 56, 107, 219));
    // The toggle is on: its check mark (a green tile) shows in its box.
    EXPECT_TRUE(Near(At(240, 128), 0x3c, 0xc4, 0x5a));
    // The strip: the layout group put a normal gem in the first cell, a gray one next.
    const Rgb normal = At(46, 884);
    const Rgb gray = At(92, 884);
    EXPECT_GT(std::abs(normal.r - normal.b) + std::abs(normal.g - normal.b), 40);
    EXPECT_EQ(gray.r, gray.g);
    EXPECT_EQ(gray.g, gray.b);
    EXPECT_GT(gray.r, 40);
}

TEST_F(UISandbox, ScriptedInputWorksTheWidgets) {
    auto* toggle = GameObject::Find("Canvas/EnableToggle")->GetComponent<Toggle>();
    auto* button = GameObject::Find("Canvas/StripButton")->GetComponent<Button>();
    auto* slider = GameObject::Find("Canvas/StripSlider")->GetComponent<Slider>();
    ASSERT_TRUE(toggle && button && slider);
    // The toggle turns the button off; the slider scrolls the strip.
    Play(Tap({241, 1008}));
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(button->Interactable());
    Play(Drag({420, 1008}, {505, 1008}));
    EXPECT_NEAR(slider->Value(), (505 - 402) / 206.0f, 0.01f);
    Presentation::DrawFrame(*device);
    // Off, the check mark is gone and the box shows plain.
    EXPECT_TRUE(Near(At(240, 128), 242, 242, 242));
    // The slider's fill reaches its handle.
    EXPECT_TRUE(Near(At(480, 128), 76, 204, 115));
}

}  // namespace
}  // namespace ui_test

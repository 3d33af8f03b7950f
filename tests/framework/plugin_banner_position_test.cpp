/*
 * Checks how a position becomes a banner's pixel offset from the top left, and that the ads
 * manager passes this offset on when it shows a banner. With a camera the position is a world
 * point; with null it is already a screen point.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "framework/ads_fakes.h"
#include "framework/plugin_sdk/vl_ads_unit.h"
#include "framework/plugin_sdk/vl_plugin_sdk_utils.h"
#include "support/app_fixture.h"

namespace {

using Vela::VLPluginSDK::VLPluginSDKUtils;
using Vela::VLPluginSDK::VLVector2Int;

// A 1080 x 1920 screen under a camera that shows 100 pixels per world unit.
class BannerPosition : public engine::testing::AppFixture {
public:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Screen::Size(1080, 1920);
        auto* go = engine::GameObject::Create("Main Camera");
        go->GetTransform()->Position({2, 1, -10});
        camera = go->AddComponent<engine::Camera>();
        // This is half the view height in world units: 1920 / (2 * 9.6) = 100 pixels per unit.
        camera->OrthographicSize(9.6f);
    }
    engine::Camera* camera = nullptr;
};

TEST_F(BannerPosition, IsMeasuredFromTheTopInWholePixels) {
    struct Case {
        engine::Vector2 pos;
        bool withCamera;
        VLVector2Int expected;
    };
    // Screen y grows upward, the result downward: 1920 - 300.2 = 1619.8 gives 1619. With the
    // camera at (2, 1), x = 3.005 gives 540 + 100.5, cut to 640, and y = -1.503 gives 960 + 250.3,
    // cut to 1210.
    const Case cases[] = {
        {{100.7f, 300.2f}, false, {100, 1619}},  // a screen point
        {{0, 0}, false, {0, 1920}},
        {{2, 1}, true, {540, 960}},  // what the camera looks at is the screen's middle
        {{3.005f, -1.503f}, true, {640, 1210}},
        {{-3.553f, 1}, true, {-15, 960}},  // left of the screen: toward zero, not down
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VLPluginSDKUtils::GetCustomBannerPosition(c.pos, c.withCamera ? camera : nullptr),
                  c.expected)
            << c.pos.x << ", " << c.pos.y;
    }
}

TEST_F(BannerPosition, ShowingAtAPositionShowsThenMovesTheBanner) {
    AdsHarness h;
    std::vector<std::shared_ptr<Vela::VLAdsUnit>> units{
        std::make_shared<Vela::VLBannerUnit>("rect")};
    h.manager->Init(units, "cfg", 1);
    // Forgets the calls made during Init, so the list compared below holds those of ShowAds alone.
    h.ads.calls.clear();
    EXPECT_EQ(h.manager->ShowAds("rect", {3.005f, -1.503f}, camera), Vela::VLAdsCode::None);
    // An unknown id is answered with Null and adds no call to the list.
    EXPECT_EQ(h.manager->ShowAds("nothing", {0, 0}, camera), Vela::VLAdsCode::Null);
    EXPECT_EQ(h.ads.calls,
              (std::vector<std::string>{"ShowAds rect", "ForceUpdatePosition rect 640 1210"}));
}

}  // namespace

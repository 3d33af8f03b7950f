/*
 * Checks the way from a draw list to pixels: items carry a layer, an order and their drawing
 * flags, Sort arranges them, and a headless device draws them so that single pixels can be read
 * back. Colours are packed into one number with red in the highest byte, both when a texture is
 * made and when a pixel is read, so the two can be compared directly. Items refer to textures by
 * raw pointer, so each test holds its textures until Draw has returned. The sorting layers are
 * global and are reloaded after the test that replaces them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/texture.h"

namespace {

using engine::Color;
using engine::DrawList;
using engine::RenderDevice;
using engine::Texture;

// A texture of w x h pixels filled column by column from `columns` (RGBA).
std::shared_ptr<Texture> MakeTexture(int w, int h, std::vector<std::uint32_t> columns) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The columns repeat across the width, so a single entry fills the whole texture. The
            // list must not be empty, as the remainder would divide by zero.
            std::uint32_t c = columns[x % columns.size()];
            // Split from the highest byte down: 0xFF8000FF becomes 255, 128, 0, 255.
            rgba.insert(rgba.end(), {std::uint8_t(c >> 24), std::uint8_t(c >> 16),
                                     std::uint8_t(c >> 8), std::uint8_t(c)});
        }
    }
    return Texture::FromPixels(w, h, rgba.data(), "test");
}

std::uint32_t Pixel(RenderDevice& d, int x, int y) {
    std::uint8_t p[4];
    EXPECT_TRUE(d.ReadPixel(x, y, p));
    // Packs the bytes in the layout that MakeTexture takes. The first one is widened to unsigned
    // before the shift, because 255 << 24 does not fit a signed int.
    return (std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

TEST(DrawList, SortsByLayerThenOrderThenSubmission) {
    struct Entry {
        int layer, order;
    };
    const std::vector<Entry> submitted = {{1, 0}, {0, 5}, {0, -2}, {1, 0}, {0, 5}, {2, -100}};
    // Positions in `submitted`. Layer 0 comes first: order -2 (2), then the two with order 5 as
    // they were added (1, 4). Layer 1 follows with its equal pair (0, 3). The order of -100 does
    // not help entry 5, since the layer counts before the order.
    const std::vector<std::uint32_t> expected = {2, 1, 4, 0, 3, 5};
    DrawList list;
    for (const Entry& e : submitted) {
        auto& item = list.Add();
        item.layer = e.layer;
        item.order = e.order;
    }
    list.Sort();
    std::vector<std::uint32_t> got;
    for (const auto& item : list.Items())
        got.push_back(item.sequence);
    EXPECT_EQ(got, expected);
}

TEST(SortingLayers, RankFollowsDeclarationAndUnknownDrawsAsDefaultOnce) {
    engine::SortingLayers::Set({"Background", "Default", "VLUILayer", "Overlay"});
    EXPECT_EQ(engine::SortingLayers::Rank("Background"), 0);
    EXPECT_EQ(engine::SortingLayers::Rank("Overlay"), 3);
    // Rank is the position in the list, while LayerValue counts from "Default": 2 - 1 = 1 here,
    // and 0 - 1 = -1 for "Background".
    EXPECT_EQ(engine::SortingLayers::LayerValue("VLUILayer"), 1);
    EXPECT_EQ(engine::SortingLayers::LayerValue("Background"), -1);
    // An unknown name has the value of "Default". This lookup comes before the capture, and one
    // line is still expected from Rank below, so it must not use up the single report for the
    // name.
    EXPECT_EQ(engine::SortingLayers::LayerValue("Nope"), 0);
    engine::LogCapture log;
    EXPECT_EQ(engine::SortingLayers::Rank("Nope"), 1);
    EXPECT_EQ(engine::SortingLayers::Rank("Nope"), 1);
    EXPECT_EQ(log.Count("unknown sorting layer \"Nope\""), 1);
    engine::SortingLayers::Set({"Default", "Top"});
    EXPECT_FALSE(engine::SortingLayers::Exists("VLUILayer"));
    // The layers are global; without this, later tests in the same process would run with the two
    // names set above.
    engine::SortingLayers::Reload();
}

class HeadlessDevice : public ::testing::Test {
protected:
    void SetUp() override {
        device = RenderDevice::CreateHeadless(20, 10);
        ASSERT_NE(device, nullptr);
        // Pixels that nothing covers read 0x000000FF, opaque black, which the tests below use as
        // "not drawn".
        device->Clear(Color::Black());
    }
    std::unique_ptr<RenderDevice> device;
};

TEST_F(HeadlessDevice, LaterSortedItemsCoverEarlierOnes) {
    auto red = MakeTexture(1, 1, {0xFF0000FF});
    auto blue = MakeTexture(1, 1, {0x0000FFFF});
    DrawList list;
    list.AddRect(0, 0, 10, 10, blue.get(), Color::White(), 0, 1);  // higher order: on top
    list.AddRect(0, 0, 20, 10, red.get(), Color::White(), 0, 0);
    list.Sort();
    device->Draw(list);
    // Blue was added first but has the higher order, so it must win where the two overlap, x 0 to
    // 9. At x = 15 there is only red.
    EXPECT_EQ(Pixel(*device, 5, 5), 0x0000FFFFu);
    EXPECT_EQ(Pixel(*device, 15, 5), 0xFF0000FFu);
}

// Corners far off the frame are cut to it before the renderer sees them: the part on
// screen is drawn in place, without asking for a bounding box of gigabytes.
TEST_F(HeadlessDevice, QuadsFarBeyondTheFrameDrawTheirVisiblePart) {
    auto white = MakeTexture(1, 1, {0xFFFFFFFF});
    DrawList list;
    auto& huge = list.Add();
    huge.texture = white.get();
    // The visible part is x 0 to 9 and y 0 to 4: the right and bottom edges at 10 and 5 are not
    // included, so (9, 4) is white while (10, 4) and (9, 5) stay black.
    huge.corners[0] = {-2e9f, -3e9f};
    huge.corners[1] = {10, -3e9f};
    huge.corners[2] = {10, 5};
    huge.corners[3] = {-2e9f, 5};
    auto& broken = list.Add();  // nothing of it can be drawn
    broken.corners[0] = {0, 0};
    broken.corners[1] = {std::numeric_limits<float>::quiet_NaN(), 0};
    broken.corners[2] = {20, 10};
    broken.corners[3] = {0, std::numeric_limits<float>::infinity()};
    // Red, so that any part of this item that was drawn after all would show, at (15, 8) or over
    // the white one.
    broken.color = Color{1, 0, 0, 1};
    device->Draw(list);
    EXPECT_EQ(Pixel(*device, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(*device, 9, 4), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(*device, 10, 4), 0x000000FFu);
    EXPECT_EQ(Pixel(*device, 9, 5), 0x000000FFu);
    EXPECT_EQ(Pixel(*device, 15, 8), 0x000000FFu);
}

TEST_F(HeadlessDevice, GrayDrawsTheLuminanceAndKeepsAlpha) {
    auto tex = MakeTexture(1, 1, {0xFF8000FF});
    DrawList list;
    list.AddRect(0, 0, 10, 10, tex.get(), Color::White(), 0, 0).gray = true;
    list.AddRect(10, 0, 10, 10, tex.get(), Color::White(), 0, 0);
    device->Draw(list);
    const std::uint8_t l = engine::GrayLevel(255, 128, 0);
    // With the common weights 0.299 for red and 0.587 for green this is 76.2 + 75.1 = 151.4, which
    // agrees with the 151 expected.
    EXPECT_EQ(l, 151);
    const std::uint32_t gray = (std::uint32_t(l) << 24) | (l << 16) | (l << 8) | 0xFF;
    EXPECT_EQ(Pixel(*device, 5, 5), gray);
    // The neighbour uses the same texture without the flag and keeps its colour, so gray belongs
    // to the item and not to the texture.
    EXPECT_EQ(Pixel(*device, 15, 5), 0xFF8000FFu);
}

TEST_F(HeadlessDevice, FlipColourAndClipApplyPerItem) {
    auto twoColumns = MakeTexture(2, 1, {0xFF0000FF, 0x00FF00FF});
    DrawList list;
    list.AddRect(0, 0, 4, 4, twoColumns.get(), Color::White(), 0, 0).flipX = true;
    // Without a texture the rectangle is filled with the item's plain colour.
    auto& tinted = list.AddRect(4, 0, 4, 4, nullptr, Color{1, 1, 1, 1}, 0, 0);
    tinted.color = Color{0, 0, 1, 1};
    auto& clipped = list.AddRect(10, 0, 10, 10, nullptr, Color::White(), 0, 0);
    clipped.clipped = true;
    // Left, top, width and height: columns 10 to 14 stay visible, so x = 12 is drawn and x = 17 is
    // not, though the rectangle reaches to 20.
    clipped.clip = {10, 0, 5, 10};
    device->Draw(list);
    // Two texture columns over four pixels give each colour two pixels, so x = 0 and x = 3 lie in
    // different halves.
    EXPECT_EQ(Pixel(*device, 0, 1), 0x00FF00FFu);  // right column now on the left
    EXPECT_EQ(Pixel(*device, 3, 1), 0xFF0000FFu);
    EXPECT_EQ(Pixel(*device, 5, 1), 0x0000FFFFu);
    EXPECT_EQ(Pixel(*device, 12, 5), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(*device, 17, 5), 0x000000FFu);  // outside the clip
}

TEST_F(HeadlessDevice, SavesAPngAndRefusesAMissingFolder) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    auto dir =
        std::filesystem::temp_directory_path() / ("escape_render_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto file = (dir / "frame.png").string();
    EXPECT_TRUE(device->SaveFrame(file));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    engine::LogCapture log;
    // SaveFrame must not create the folder; it returns false and gives the reason in the log.
    EXPECT_FALSE(device->SaveFrame((dir / "missing" / "frame.png").string()));
    EXPECT_TRUE(log.Contains("does not exist"));
    std::filesystem::remove_all(dir);
}

}  // namespace

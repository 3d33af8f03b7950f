#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture;

/// A point on the screen in pixels, x to the right and y down from the top-left.
struct ScreenPoint {
    float x = 0;
    float y = 0;
};

/// A clip rectangle in screen pixels.
struct ClipRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

/// One textured (or plain coloured) quad to draw this frame.
struct DrawItem {
    /// Null draws a plain quad in `color`. Only valid for the frame it is drawn in.
    Texture* texture = nullptr;
    /// Corners on screen: top-left, top-right, bottom-right, bottom-left of the picture.
    ScreenPoint corners[4];
    /// Region of the texture, 0..1 from its top-left (u0, v0) to bottom-right (u1, v1).
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    bool gray = false;
    bool clipped = false;
    ClipRect clip;
    /// Sorting: layer rank first, then order, then depth (farther first), then submission.
    int layer = 0;
    int order = 0;
    float depth = 0;
    std::uint32_t sequence = 0;
};

/// The quads of one frame. Callers add in scene order; Sort() orders them by
/// sorting layer, then sorting order, then depth, and keeps submission order for ties.
class DrawList {
public:
    void Clear();
    /// A new item, stamped with the next submission number.
    DrawItem& Add();
    /// Adds an axis-aligned quad covering the screen rectangle (x, y, w, h).
    DrawItem& AddRect(float x, float y, float w, float h, Texture* texture, Color color, int layer,
                      int order);
    void Sort();

    const std::vector<DrawItem>& Items() const { return items_; }
    std::size_t Size() const { return items_.size(); }
    void Reserve(std::size_t n) { items_.reserve(n); }

private:
    std::vector<DrawItem> items_;
    std::uint32_t next_ = 0;
};

}  // namespace engine

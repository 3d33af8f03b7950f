#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class Texture;

/// Pixels per world unit when a sprite's meta file does not say otherwise.
inline constexpr float kDefaultPixelsPerUnit = 100.0f;

/// A rectangle in pixels (x to the right, y down, from the top-left of the texture).
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

/// Left, bottom, right and top border widths in pixels of a sliced sprite.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

/// A region of a texture drawn as one picture. Sprites are assets: the sprite
/// store owns them for the run and code keeps Ref<Sprite>.
class Sprite : public Object {
public:
    Sprite(std::shared_ptr<Texture> texture, PixelRect rect, float pivotX = 0.5f,
           float pivotY = 0.5f, float pixelsPerUnit = kDefaultPixelsPerUnit);
    ~Sprite() override;

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    const PixelRect& Rect() const { return rect_; }
    /// Pivot as a fraction of the rect, from its bottom-left corner.
    float PivotX() const { return pivotX_; }
    float PivotY() const { return pivotY_; }
    void Pivot(float x, float y) {
        pivotX_ = x;
        pivotY_ = y;
    }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    void PixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0 ? ppu : kDefaultPixelsPerUnit; }
    const SpriteBorder& Border() const { return border_; }
    void Border(SpriteBorder border) { border_ = border; }

    /// Size in world units (pixels / pixels per unit).
    float BoundsWidth() const { return rect_.w / pixelsPerUnit_; }
    float BoundsHeight() const { return rect_.h / pixelsPerUnit_; }
    /// Whether this stands in for an image that could not be loaded.
    bool IsPlaceholder() const;

private:
    std::shared_ptr<Texture> texture_;
    PixelRect rect_;
    float pivotX_;
    float pivotY_;
    float pixelsPerUnit_;
    SpriteBorder border_;
};

/// Loads sprites by resource path ("Sprites/Room1/drawer", no extension; .png
/// then .svg) through Resources, which keeps them while cached. An image may
/// have a meta file beside it, "drawer.png.meta" (JSON):
/// {"pixelsPerUnit": 100, "pivot": [0.5, 0.5], "border": [left, bottom, right, top]}.
struct SpriteStore {
    /// The sprite at `path`; a missing path gives none with a log line, an image
    /// that cannot be decoded gives a placeholder sprite with one log line.
    static Ref<Sprite> Load(std::string_view path);
    /// The shared placeholder for broken images.
    static Ref<Sprite> Placeholder();
    /// Forgets every cached asset (tests; Refs to them read null afterwards).
    static void Clear();
    /// Makes sprites, sprite atlases and audio clips loadable through Resources.
    /// Idempotent; the loaders call it on first use too.
    static void RegisterLoaders();
};

}  // namespace engine

#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/animatable.h"

namespace engine {

class Camera;
class DrawList;
class Material;
class Sprite;
class TypeRegistry;

/// Draws a sprite at its object's placement, in the scene's sorting order:
/// sorting layer, then sorting order, then farther objects first.
///
/// Sliced, a sprite with a border is drawn at `size` in nine pieces: the
/// corners at the sprite's own pixel size, the edges stretched along one
/// axis and the middle both ways, so a frame keeps an even rim however large
/// it is. Size it with `size`, not the object's scale, which scales the
/// border too.
class SpriteRenderer : public Behaviour, public IColorTarget, public ISpriteTarget {
public:
    enum class DrawMode { Simple, Sliced };

    SpriteRenderer();
    ~SpriteRenderer() override;

    Ref<Sprite> GetSprite() const { return sprite_; }
    void SetSprite(Ref<Sprite> sprite) { sprite_ = sprite; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool FlipX() const { return flipX_; }
    void FlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void FlipY(bool flip) { flipY_ = flip; }
    const std::string& SortingLayerName() const { return sortingLayerName_; }
    /// An unknown layer name draws on "Default" (logged once).
    void SortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int SortingOrder() const { return sortingOrder_; }
    void SortingOrder(int order) { sortingOrder_ = order; }
    DrawMode GetDrawMode() const { return drawMode_; }
    void SetDrawMode(DrawMode mode) { drawMode_ = mode; }
    /// Sliced size in local units (before the object's scale); zero for the
    /// sprite's own size.
    Vector2 Size() const { return size_; }
    void Size(Vector2 size) { size_ = size; }

    /// The material drawn with, shared with whoever else holds it (the default
    /// material when none was set; never change that one).
    const std::shared_ptr<Material>& SharedMaterial() const;
    void SharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    /// This renderer's own material: made as a copy of the shared one on first
    /// use, so changing it changes only this renderer.
    const std::shared_ptr<Material>& GetMaterial();

    /// World corners of the sprite: bottom-left, top-left, top-right, bottom-right
    /// (all at the object when there is no sprite).
    std::array<Vector3, 4> WorldCorners() const;

    // Animation targets.
    Color AnimatedColor() const override { return color_; }
    void AnimatedColor(Color color) override { color_ = color; }
    void AnimatedSprite(Ref<Sprite> sprite) override { sprite_ = sprite; }

    /// Adds one quad per enabled renderer with a sprite that `camera` sees.
    static void CollectAll(DrawList& list, const Camera& camera);
    /// Enabled renderers, in the order they were enabled.
    static const std::vector<SpriteRenderer*>& AllEnabled();

    /// Scene fields: sprite, color, flipX, flipY, sortingLayerName, sortingOrder, material
    /// (a shader name: "VelaUI/Default"), grayKeyword (true enables the gray keyword),
    /// drawMode ("Simple", "Sliced"), size.
    static void RegisterType(TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Collect(DrawList& list, const Camera& camera) const;
    void CollectSliced(DrawList& list, const Camera& camera, const Sprite& sprite) const;
    bool DrawsSliced() const;
    /// Local width and height drawn: the sliced size, else the sprite's.
    Vector2 DrawnSize(const Sprite& sprite) const;

    Ref<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    DrawMode drawMode_ = DrawMode::Simple;
    Vector2 size_;
    std::shared_ptr<Material> material_;
    bool ownMaterial_ = false;
    int slot_ = -1;
};

}  // namespace engine

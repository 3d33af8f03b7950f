#pragma once

#include "engine/core/ref.h"
#include "engine/render/animatable.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {

class Sprite;
class TypeRegistry;

/// A sprite drawn over its rectangle (or a plain colour without one). Sliced,
/// a sprite with a border keeps its corners unscaled and stretches the rest.
class Image : public Graphic, public ISpriteTarget, public ILayoutElement {
public:
    enum class Type { Simple, Sliced };

    Ref<Sprite> GetSprite() const { return sprite_; }
    void SetSprite(Ref<Sprite> sprite) { sprite_ = sprite; }
    /// Shown instead of the sprite while set (a toggle's other state).
    Ref<Sprite> OverrideSprite() const { return overrideSprite_; }
    void OverrideSprite(Ref<Sprite> sprite) { overrideSprite_ = sprite; }
    /// The override sprite when set, else the sprite.
    Sprite* ActiveSprite() const;
    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    bool PreserveAspect() const { return preserveAspect_; }
    void PreserveAspect(bool value) { preserveAspect_ = value; }
    bool FillCenter() const { return fillCenter_; }
    void FillCenter(bool value) { fillCenter_ = value; }

    /// Sizes the rectangle to the sprite's pixels (at the canvas's 100 pixels per unit).
    void SetNativeSize() override;
    void Populate(UIDrawContext& ctx) override;

    void AnimatedSprite(Ref<Sprite> sprite) override { sprite_ = sprite; }

    // ILayoutElement: the sprite's size.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    /// Scene fields: sprite, overrideSprite, color, raycastTarget, material (a shader
    /// name), grayKeyword, type ("Simple", "Sliced"), preserveAspect, fillCenter.
    static void RegisterType(TypeRegistry& registry);

private:
    Ref<Sprite> sprite_;
    Ref<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
};

}  // namespace engine

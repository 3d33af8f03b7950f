#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/animatable.h"
#include "engine/render/font.h"

namespace engine {

class Camera;
class DrawList;
class Texture;
class TypeRegistry;

/// Text placed in the world (labels in a scene), drawn in the scene's sorting
/// order like a sprite. Sizes are in design pixels, 100 to a world unit; the
/// text is set at the screen's resolution so it stays sharp. The alignment says
/// which point of the text block sits on the object.
class TextRenderer : public Behaviour, public IColorTarget {
public:
    TextRenderer();
    ~TextRenderer() override;

    const std::string& Text() const { return text_; }
    void Text(std::string text) { text_ = std::move(text); }
    const std::string& Font() const { return font_; }
    void Font(std::string family) { font_ = std::move(family); }
    int FontSize() const { return fontSize_; }
    void FontSize(int size) { fontSize_ = size; }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    TextAnchor Alignment() const { return alignment_; }
    void Alignment(TextAnchor a) { alignment_ = a; }
    /// Wrapping width in design pixels; 0 for no wrapping.
    float Width() const { return width_; }
    void Width(float w) { width_ = w; }

    Color AnimatedColor() const override { return color_; }
    void AnimatedColor(Color c) override { color_ = c; }

    /// The size of the text as last drawn, in world units (before the object's
    /// scale); zero until it is first drawn. What sits behind the text sizes to it.
    Vector2 DrawnSize() const { return drawnSize_; }

    static void CollectAll(DrawList& list, const Camera& camera);
    /// Scene fields: text, font, fontSize, color, alignment, width, sortingLayerName,
    /// sortingOrder.
    static void RegisterType(TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Collect(DrawList& list, const Camera& camera);

    std::string text_;
    std::string font_ = "DejaVu Sans";
    int fontSize_ = 32;
    Color color_ = Color::White();
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    float width_ = 0;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    int slot_ = -1;

    Vector2 drawnSize_;
    // The last texture made, and what it was made from.
    std::shared_ptr<Texture> texture_;
    std::string madeText_;
    std::string madeFont_;
    int madePixels_ = 0;
    int madeWidth_ = 0;
    TextAnchor madeAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine

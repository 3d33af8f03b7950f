#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/events/graphic_target.h"
#include "engine/render/animatable.h"

namespace engine {

class Canvas;
class DrawList;
class Material;
class RectTransform;
class Texture;
struct DrawItem;

/// Implemented by components that change the material a graphic on their object
/// draws with (the base material comes in, the one to draw with goes out).
class IMaterialModifier {
public:
    virtual ~IMaterialModifier() = default;
    virtual std::shared_ptr<Material> GetModifiedMaterial(std::shared_ptr<Material> base) = 0;
};

/// Implemented by components that change the quads a graphic on their object
/// draws (mirroring it, say): the corners of each quad in the graphic's local
/// space (top-left, top-right, bottom-right, bottom-left, each keeping its
/// texture corner), and the graphic's rectangle.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(Vector2 (&corners)[4], const Rect& rect) = 0;
};

/// What a graphic needs to draw itself: where its canvas puts things on the
/// screen, its sorting keys and the clip rectangle of the masks above it.
struct UIDrawContext {
    DrawList* list = nullptr;
    const Canvas* canvas = nullptr;
    int layer = 0;
    int order = 0;
    float depth = 0;
    float screenHeight = 0;
    Placement2D worldToScreen;
    bool clipped = false;
    Rect clip;  // screen pixels, from the bottom-left
};

/// Something drawn on a canvas: a rectangle of its RectTransform with a colour,
/// a material, and whether it takes pointer rays.
class Graphic : public Behaviour, public IRaycastGraphic, public IColorTarget {
public:
    Graphic();
    ~Graphic() override;

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool RaycastTargetFlag() const { return raycastTarget_; }
    void RaycastTargetFlag(bool value) { raycastTarget_ = value; }

    /// The material set on this graphic, or the shared default one (never change that).
    std::shared_ptr<Material> GetMaterial() const;
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    /// The material after every IMaterialModifier of the object had its say.
    std::shared_ptr<Material> MaterialForRendering();

    /// A colour multiplied in by selectables' state transitions, apart from `color`.
    Color Tint() const { return tint_; }
    void Tint(Color tint) { tint_ = tint; }

    RectTransform* GetRectTransform() const;
    /// The canvas that drew this graphic last, or the nearest one above it.
    Canvas* GetCanvas() const;
    /// Position in its canvas's drawing order at the last update (-1: not drawn).
    int Depth() const { return depth_; }

    /// Adds the graphic's quads.
    virtual void Populate(UIDrawContext& ctx) = 0;
    /// Sets the rectangle's size to the content's own size (sprite pixels, text size).
    virtual void SetNativeSize() {}
    /// Graphics are rebuilt every frame; kept for modifiers that ask for a rebuild.
    void SetVerticesDirty() {}
    void SetMaterialDirty() {}

    // IRaycastGraphic
    GameObject* RaycastObject() const override;
    bool RaycastTarget() const override { return raycastTarget_; }
    bool RaycastActive() const override;
    Rect RaycastScreenRect() const override;
    bool RaycastHit(Vector2 screenPoint) const override;
    int RaycastDepth() const override { return depth_; }

    // IColorTarget
    Color AnimatedColor() const override { return color_; }
    void AnimatedColor(Color color) override { color_ = color; }

protected:
    /// Subclasses that override these must call them.
    void OnEnable() override;
    void OnDisable() override;

    /// Adds a quad over the local rectangle (xMin, yMin)-(xMax, yMax) of this
    /// graphic's RectTransform with the texture region (u0, v0)-(u1, v1) (0..1
    /// from the texture's top-left). Null when it falls wholly outside the clip.
    DrawItem* AddQuad(UIDrawContext& ctx, Vector2 min, Vector2 max, Texture* texture, float u0,
                      float v0, float u1, float v1, Color color, bool gray);
    /// The colour to draw with: colour times tint.
    Color DrawColor() const;

private:
    friend class Canvas;

    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;

    /// Finds the object's modifiers again when its components changed.
    void ScanModifiers();

    std::vector<Ref<Component>> materialModifiers_;
    std::vector<Ref<Component>> meshModifiers_;
    std::size_t scannedCount_ = static_cast<std::size_t>(-1);

    // Set by the canvas's update.
    Ref<Canvas> canvas_;
    const GameObject* registeredWith_ = nullptr;  // a registry key, never dereferenced
    int depth_ = -1;
    bool clipped_ = false;
    bool blocked_ = false;    // under a canvas group that lets rays through
    bool invisible_ = false;  // a mask's graphic it does not show
    std::uint64_t walk_ = 0;
    float groupAlpha_ = 1;
    Rect clip_;
};

/// Clips the graphics below it to its rectangle (a scroll view's viewport).
/// `Mask` does the same and also draws its own graphic only when asked to.
class RectMask2D : public Behaviour {
public:
    static void RegisterType(class TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class Mask : public Behaviour {
public:
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void ShowMaskGraphic(bool show) { showMaskGraphic_ = show; }
    static void RegisterType(class TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool showMaskGraphic_ = true;
};

/// Alpha, interactivity and ray blocking for a whole subtree (a panel fading in).
class CanvasGroup : public Behaviour {
public:
    float Alpha() const { return alpha_; }
    void Alpha(float alpha) { alpha_ = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    bool Interactable() const { return interactable_; }
    void Interactable(bool value) { interactable_ = value; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void BlocksRaycasts(bool value) { blocksRaycasts_ = value; }

    /// Whether the groups above `object` (and on it) let selectables work.
    static bool AllowsInteraction(const GameObject* object);
    static void RegisterType(class TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine

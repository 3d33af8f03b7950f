/*
 * Turns a UI element's local rectangles into screen-space draw items and answers pointer hit tests
 * for it. Quads pass through AddQuad, which lets the mesh modifiers move the corners, projects
 * them, drops what falls outside the clip and appends the rest to the context's draw list. The hit
 * tests depend on the depth, clip and blocking state left by the canvas's last update. Graphics,
 * masks and groups enter themselves in UIIndex while they are enabled, so they can be found by
 * object without searching its components.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/rect_transform.h"
#include "engine/events/graphic_raycaster.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_index.h"

namespace engine {

Graphic::Graphic() = default;

Graphic::~Graphic() {
    if (registeredWith_)
        GraphicRegistry::Unregister(registeredWith_, this);
}

std::shared_ptr<Material> Graphic::GetMaterial() const {
    return material_ ? material_ : Material::Default();
}

// The cached lists are rebuilt when the component count has changed or a cached reference has gone
// null. The count starts at the largest size_t, so the first call scans.
void Graphic::ScanModifiers() {
    GameObject* go = GetGameObject();
    bool stale = go->ComponentCount() != scannedCount_;
    for (const auto& r : materialModifiers_)
        stale = stale || !r;
    for (const auto& r : meshModifiers_)
        stale = stale || !r;
    if (!stale)
        return;
    materialModifiers_.clear();
    meshModifiers_.clear();
    scannedCount_ = go->ComponentCount();
    for (std::size_t i = 0; i < scannedCount_; ++i) {
        Component* c = go->ComponentAt(i);
        if (dynamic_cast<IMaterialModifier*>(c))
            materialModifiers_.emplace_back(c);
        if (dynamic_cast<IMeshModifier*>(c))
            meshModifiers_.emplace_back(c);
    }
}

namespace {
// A component that is not a Behaviour has no enabled switch and counts as active.
bool Active(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->Enabled();
}
}  // namespace

// Modifiers run in component order, each receiving the previous one's result. A null result
// becomes the default material, so the next modifier and the caller still have one to use.
std::shared_ptr<Material> Graphic::MaterialForRendering() {
    std::shared_ptr<Material> m = GetMaterial();
    ScanModifiers();
    for (const Ref<Component>& ref : materialModifiers_) {
        Component* c = ref.Get();
        if (!c || !Active(c))
            continue;
        m = dynamic_cast<IMaterialModifier*>(c)->GetModifiedMaterial(std::move(m));
        if (!m)
            m = Material::Default();
    }
    return m;
}

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject()->GetRectTransform();
}

Canvas* Graphic::GetCanvas() const {
    // The canvas recorded by the last update wins. Before that, the nearest canvas above leads to
    // its root, because nested canvases draw as part of the outer one.
    if (Canvas* c = canvas_.Get())
        return c;
    Canvas* c = GetGameObject()->GetComponentInParent<Canvas>();
    return c ? c->RootCanvas() : nullptr;
}

GameObject* Graphic::RaycastObject() const {
    return GetGameObject();
}

bool Graphic::RaycastActive() const {
    // Reads the recorded canvas and not GetCanvas(), so a graphic no canvas has drawn yet takes no
    // rays.
    const Canvas* c = canvas_.Get();
    return IsActiveAndEnabled() && depth_ >= 0 && !blocked_ && c && c->IsActiveAndEnabled();
}

Rect Graphic::RaycastScreenRect() const {
    const RectTransform* rt = GetRectTransform();
    const Canvas* c = GetCanvas();
    if (!rt || !c)
        return {};
    // The bounds start inverted, so the first corner replaces all four. The result is an
    // axis-aligned box, which for a rotated rectangle is larger than the rectangle itself.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& corner : rt->GetWorldCorners()) {
        const Vector2 s = c->WorldToScreen(corner);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Graphic::RaycastHit(Vector2 p) const {
    if (!RaycastScreenRect().Contains(p))
        return false;
    return !clipped_ || clip_.Contains(p);
}

void Graphic::OnEnable() {
    UIIndex::AddGraphic(GetGameObject(), this);
}

void Graphic::OnDisable() {
    UIIndex::RemoveGraphic(GetGameObject(), this);
    // Out of the raycaster at once; the canvas adds it back when it is drawn again.
    if (registeredWith_) {
        GraphicRegistry::Unregister(registeredWith_, this);
        // Cleared so that the destructor does not unregister a second time.
        registeredWith_ = nullptr;
    }
    depth_ = -1;
}

// Group alpha scales only the alpha: 0.8 in the colour, 0.5 in the tint and 0.5 from the group
// give 0.2.
Color Graphic::DrawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
            color_.a * tint_.a * groupAlpha_};
}

DrawItem* Graphic::AddQuad(UIDrawContext& ctx, Vector2 min, Vector2 max, Texture* texture, float u0,
                           float v0, float u1, float v1, Color color, bool gray) {
    if (color.a <= 0)
        return nullptr;
    // The local-to-world placement applies first, then the canvas's world-to-screen one.
    const Placement2D m = ctx.worldToScreen * GetTransform()->LocalToWorld();
    // Draw corners run top-left, top-right, bottom-right, bottom-left.
    Vector2 local[4] = {{min.x, max.y}, {max.x, max.y}, {max.x, min.y}, {min.x, min.y}};
    // Modifiers edit the corners in place before projection, so each sees the changes of those
    // before it and works in local units.
    ScanModifiers();
    if (!meshModifiers_.empty()) {
        const Rect rect = GetRectTransform()->GetRect();
        for (const Ref<Component>& ref : meshModifiers_) {
            if (Component* c = ref.Get(); c && Active(c))
                dynamic_cast<IMeshModifier*>(c)->ModifyMesh(local, rect);
        }
    }
    Vector3 s[4];
    for (int i = 0; i < 4; ++i)
        s[i] = m.Point({local[i].x, local[i].y, 0});
    // Culling compares the quad's bounding box, and a box that only touches the clip's edge counts
    // as outside. A rotated quad can pass with just its box overlapping; the item's clip then does
    // the cutting.
    if (ctx.clipped) {
        float x0 = s[0].x, x1 = s[0].x, y0 = s[0].y, y1 = s[0].y;
        for (const Vector3& p : s) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        if (x1 <= ctx.clip.XMin() || x0 >= ctx.clip.XMax() || y1 <= ctx.clip.YMin() ||
            y0 >= ctx.clip.YMax())
            return nullptr;
    }
    DrawItem& item = ctx.list->Add();
    // Screen points count up from the bottom and draw corners count down from the top: at a screen
    // height of 600, y = 100 becomes 500.
    for (int i = 0; i < 4; ++i)
        item.corners[i] = {s[i].x, ctx.screenHeight - s[i].y};
    item.texture = texture;
    item.u0 = u0;
    item.v0 = v0;
    item.u1 = u1;
    item.v1 = v1;
    item.color = color;
    item.gray = gray;
    item.layer = ctx.layer;
    item.order = ctx.order;
    item.depth = ctx.depth;
    if (ctx.clipped) {
        item.clipped = true;
        // Within the renderer's range first, so that neither the ints nor their
        // differences overflow for a mask placed far away.
        const int x = FloorToInt(ClampPixel(ctx.clip.XMin()));
        // The flip makes the clip's upper edge the smaller draw coordinate, so the top comes from
        // YMax. Low edges round down and high edges round up to keep partly covered pixels: x from
        // 10.4 to 20.2 gives x = 10, w = 11.
        const int top = FloorToInt(ClampPixel(ctx.screenHeight - ctx.clip.YMax()));
        item.clip.x = x;
        item.clip.y = top;
        item.clip.w = std::max(0, CeilToInt(ClampPixel(ctx.clip.XMax())) - x);
        item.clip.h = std::max(0, CeilToInt(ClampPixel(ctx.screenHeight - ctx.clip.YMin())) - top);
    }
    return &item;
}

// ------------------------------------------------------------ masks, groups

void RectMask2D::OnEnable() {
    UIIndex::Set(GetGameObject(), &UINode::rectMask, this);
}
void RectMask2D::OnDisable() {
    UIIndex::Clear(GetGameObject(), &UINode::rectMask, this);
}
void Mask::OnEnable() {
    UIIndex::Set(GetGameObject(), &UINode::mask, this);
}
void Mask::OnDisable() {
    UIIndex::Clear(GetGameObject(), &UINode::mask, this);
}
void CanvasGroup::OnEnable() {
    // AllowsInteraction finds groups through this entry, so a disabled group stops holding back
    // its subtree.
    UIIndex::Set(GetGameObject(), &UINode::group, this);
}
void CanvasGroup::OnDisable() {
    UIIndex::Clear(GetGameObject(), &UINode::group, this);
}

void RectMask2D::RegisterType(TypeRegistry& registry) {
    registry.Register<RectMask2D>("RectMask2D").RequiresRectTransform();
}

void Mask::RegisterType(TypeRegistry& registry) {
    registry.Register<Mask>("Mask").RequiresRectTransform().Field("showMaskGraphic",
                                                                  &Mask::showMaskGraphic_);
}

// Climbs from the object itself to the root. One non-interactable group is enough to refuse,
// whatever groups nearer the object say; a null object is allowed.
bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const Transform* t = object ? object->GetTransform() : nullptr; t; t = t->Parent()) {
        const UINode* node = UIIndex::Find(t->GetGameObject());
        if (node && node->group && !node->group->interactable_)
            return false;
    }
    return true;
}

void CanvasGroup::RegisterType(TypeRegistry& registry) {
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha_)
        .Field("interactable", &CanvasGroup::interactable_)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
}

}  // namespace engine

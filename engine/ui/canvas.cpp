/*
 * Places root canvases on the screen, lays out their contents, and flattens each hierarchy into a
 * list of graphics in draw order. The layout stage installed by InstallUI runs UpdateCanvas on the
 * enabled root canvases, and the draw source added in OnEnable later calls Collect, which updates
 * first if the list is not current. Within UpdateCanvas the order matters: placement sets the size
 * that layout works with, and the walk reads the rects that layout produced. Nested canvases do no
 * updating of their own, as the root's walk takes in their graphics. The enabled list, the layout
 * frame and the walk number are shared by all canvases.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/events/graphic_raycaster.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/presentation.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_index.h"

namespace engine {
namespace {

// Raw pointers in the order of enabling; OnDisable and the destructor take them out again.
std::vector<Canvas*>& EnabledList() {
    static std::vector<Canvas*> list;
    return list;
}

// Zero until the first canvas is enabled, which adds one draw source that serves every canvas.
int g_drawSource = 0;
int g_layoutFrame = -1;  // frame in which the layout stage last ran
std::uint64_t g_walk = 0;

// At least 1, since a zero size would reach log2 in ComputeScaleFactor and give minus infinity.
float ScreenW() {
    return Screen::Width() > 0 ? static_cast<float>(Screen::Width()) : 1.0f;
}
float ScreenH() {
    return Screen::Height() > 0 ? static_cast<float>(Screen::Height()) : 1.0f;
}

/// World -> screen (pixels, bottom-left origin) for a canvas: the camera's view
/// as one affine placement, or the identity for overlay canvases.
Placement2D WorldToScreenOf(const Camera* camera) {
    if (!camera)
        return {};
    const Transform* t = camera->GetTransform();
    const float k = camera->PixelsPerUnit();
    const Vector3 p = t->Position();
    // The product applies right to left: move the camera to the origin, undo its rotation, then
    // scale to pixels and shift to the screen centre. With 100 pixels per unit on an 800x600
    // screen, a point (2, 1) from an unrotated camera lands at (600, 400).
    const Placement2D toScreen =
        Placement2D::FromTRS({ScreenW() * 0.5f, ScreenH() * 0.5f, 0}, 0, {k, k, 1});
    const Placement2D unrotate = Placement2D::FromTRS({}, -t->Rotation(), {1, 1, 1});
    const Placement2D untranslate = Placement2D::FromTRS({-p.x, -p.y, -p.z}, 0, {1, 1, 1});
    return toScreen * unrotate * untranslate;
}

// The upright box around the four projected corners, so a rotated rect gives a box larger than
// itself.
Rect ScreenBounds(const RectTransform& rect, const Placement2D& worldToScreen) {
    const auto corners = rect.GetWorldCorners();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& c : corners) {
        const Vector3 s = worldToScreen.Point(c);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.XMin(), b.XMin());
    const float y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    // Rects that do not meet give a zero size instead of a negative one: spans 0..10 and 20..30
    // have x0 = 20 and x1 = 10, so the width is 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void CollectScrollRects(GameObject* object, std::vector<ScrollRect*>& out) {
    if (!object->ActiveInHierarchy())
        return;
    // An object without a UI node adds nothing, but its children are still searched.
    if (const UINode* node = UIIndex::Find(object); node && node->scroll)
        out.push_back(node->scroll);
    Transform* t = object->GetTransform();
    for (int i = 0, n = t->ChildCount(); i < n; ++i)
        CollectScrollRects(t->GetChild(i)->GetGameObject(), out);
}

}  // namespace

Canvas::Canvas() = default;

Canvas::~Canvas() {
    // A canvas removed while enabled never gets OnDisable when its object dies first.
    auto& list = EnabledList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Canvas::WorldCamera(Camera* camera) {
    worldCamera_ = camera;
    UpdatePlacement();
}

bool Canvas::IsRootCanvas() const {
    const Transform* p = GetTransform()->Parent();
    return !p || !p->GetGameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* p = GetTransform()->Parent(); p; p = p->Parent()) {
        // Keeps overwriting on the way up, so the outermost canvas wins.
        if (auto* c = p->GetGameObject()->GetComponent<Canvas>())
            root = c;
    }
    return root;
}

// Null means that world units are screen pixels. A ScreenSpaceCamera canvas without an enabled
// camera therefore behaves like an overlay, while a WorldSpace canvas falls back to the main
// camera.
Camera* Canvas::EffectiveCamera() const {
    switch (renderMode_) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera: {
            Camera* c = worldCamera_.Get();
            return c && c->Enabled() ? c : nullptr;
        }
        case RenderMode::WorldSpace: {
            Camera* c = worldCamera_.Get();
            return c && c->Enabled() ? c : Camera::Main();
        }
    }
    // Reached when renderMode_ holds a number outside the enum, which loading by number allows.
    return nullptr;
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    if (const Camera* c = EffectiveCamera())
        return c->WorldToScreenPoint(world).XY();
    return world.XY();
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    if (const Camera* c = EffectiveCamera()) {
        // Distance from the camera along z: a world-space canvas at z 5 seen from a camera at z
        // -10 gives 15. The other camera mode sits at planeDistance_ by construction.
        const float depth = renderMode_ == RenderMode::WorldSpace
                                ? GetTransform()->Position().z - c->GetTransform()->Position().z
                                : planeDistance_;
        return c->ScreenToWorldPoint({screen.x, screen.y, depth});
    }
    return {screen.x, screen.y, 0};
}

void Canvas::UpdatePlacement() {
    // World-space canvases keep the transform they were given, and nested ones are laid out by
    // their parents.
    if (renderMode_ == RenderMode::WorldSpace || !IsRootCanvas())
        return;
    RectTransform* rt = GetGameObject()->GetRectTransform();
    if (!rt)
        return;
    const float w = ScreenW(), h = ScreenH();
    // An enabled scaler overwrites the canvas's own values; without one, the scaleFactor_ already
    // stored is used.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
        scaleFactor_ = scaler->ComputeScaleFactor(w, h);
        referencePixelsPerUnit_ = scaler->ReferencePixelsPerUnit();
    }
    const float s = scaleFactor_;
    // With both anchors on one point, SizeDelta is the full size. At 1920x1080 and s = 2 the
    // canvas is 960x540 units, and the scale of 2 below makes it cover the screen again.
    rt->AnchorMin({0.5f, 0.5f});
    rt->AnchorMax({0.5f, 0.5f});
    rt->Pivot({0.5f, 0.5f});
    rt->SizeDelta({w / s, h / s});
    Transform* t = GetTransform();
    if (const Camera* cam = EffectiveCamera()) {
        // One canvas unit is s screen pixels, so 1 / PixelsPerUnit * s world units.
        const float unit = s / cam->PixelsPerUnit();
        const Transform* ct = cam->GetTransform();
        const Vector3 cp = ct->Position();
        t->Position({cp.x, cp.y, cp.z + planeDistance_});
        t->LocalEulerAngles({0, 0, ct->Rotation()});
        t->LocalScale({unit, unit, unit});
    } else {
        t->Position({w * 0.5f, h * 0.5f, 0});
        t->LocalEulerAngles({});
        t->LocalScale({s, s, s});
    }
}

void Canvas::UpdateCanvas() {
    if (!IsRootCanvas())
        return;
    UpdatePlacement();
    GameObject* go = GetGameObject();
    LayoutRebuilder::Rebuild(go);
    // Gathered in full before the first Rebuild, so the recursion over the hierarchy has ended
    // when scroll rects start to act.
    std::vector<ScrollRect*> scrolls;
    CollectScrollRects(go, scrolls);
    for (ScrollRect* s : scrolls)
        s->Rebuild(CanvasUpdate::PostLayout);

    // Keeps the previous list for SyncRaycastRegistry and reuses both buffers from one update to
    // the next.
    scratch_.swap(graphics_);
    graphics_.clear();
    // A fresh number per update: a graphic from the previous list that does not carry it was not
    // reached this time.
    ++g_walk;
    Walk(go, graphics_, false, {}, 1, true);
    SyncRaycastRegistry(scratch_);
    scratch_.clear();
    updatedFrame_ = Time::FrameCount();
}

// Visits parents before children and siblings in order. The clip, alpha and blocking state are
// passed by value, so what one object changes reaches its subtree but not its siblings.
void Canvas::Walk(GameObject* object, std::vector<Ref<Graphic>>& out, bool clipped, Rect clip,
                  float alpha, bool blocks) {
    if (!object->ActiveInHierarchy())
        return;
    if (const UINode* node = UIIndex::Find(object)) {
        bool hideOwnGraphic = false;
        if (node->group) {
            // Nested groups multiply, so 0.5 inside 0.5 gives 0.25; blocking, once turned off,
            // stays off for the whole subtree.
            alpha *= node->group->Alpha();
            blocks = blocks && node->group->BlocksRaycasts();
        }
        RectTransform* rt = object->GetRectTransform();
        if (rt && (node->rectMask || node->mask)) {
            const Rect own = ScreenBounds(*rt, WorldToScreenOf(EffectiveCamera()));
            // The first mask sets the clip and deeper ones can only shrink it. This comes before
            // the graphics loop, so a mask's own graphic is clipped too.
            clip = clipped ? Intersect(clip, own) : own;
            clipped = true;
            hideOwnGraphic = node->mask && !node->mask->ShowMaskGraphic();
        }
        for (Graphic* g : node->graphics) {
            g->canvas_ = this;
            // The index in the list, so later graphics get a higher depth and are populated later
            // in Collect.
            g->depth_ = static_cast<int>(out.size());
            g->clipped_ = clipped;
            g->clip_ = clip;
            g->groupAlpha_ = alpha;
            g->blocked_ = !blocks;
            // A hidden mask graphic stays in the list and is still registered for raycasts; only
            // Collect skips it.
            g->invisible_ = hideOwnGraphic;
            g->walk_ = g_walk;
            out.emplace_back(g);
        }
    }
    Transform* t = object->GetTransform();
    for (int i = 0, count = t->ChildCount(); i < count; ++i)
        Walk(t->GetChild(i)->GetGameObject(), out, clipped, clip, alpha, blocks);
}

void Canvas::SyncRaycastRegistry(const std::vector<Ref<Graphic>>& previous) {
    const GameObject* self = GetGameObject();
    for (const Ref<Graphic>& ref : previous) {
        Graphic* g = ref.Get();
        // The owner check leaves alone a graphic that another canvas has already taken over in its
        // own update.
        if (g && g->walk_ != g_walk && g->registeredWith_ == self) {
            GraphicRegistry::Unregister(self, g);
            g->registeredWith_ = nullptr;
            g->depth_ = -1;
        }
    }
    for (const Ref<Graphic>& ref : graphics_) {
        Graphic* g = ref.Get();
        if (g->registeredWith_ == self)
            continue;
        // The graphic moved here from another canvas that has not updated since, so its old
        // registration is dropped first.
        if (g->registeredWith_)
            GraphicRegistry::Unregister(g->registeredWith_, g);
        GraphicRegistry::Register(self, g);
        g->registeredWith_ = self;
    }
}

void Canvas::Collect(DrawList& list) {
    App* app = App::Current();
    // The list is reused only inside an app frame whose layout stage has finished and in which
    // this canvas was updated. Otherwise, as when drawing without a running app, it is rebuilt on
    // each call.
    if (!(app && app->InFrame() && g_layoutFrame == Time::FrameCount()) ||
        updatedFrame_ != Time::FrameCount())
        UpdateCanvas();
    UIDrawContext ctx;
    ctx.list = &list;
    ctx.canvas = this;
    const Camera* camera = EffectiveCamera();
    ctx.worldToScreen = WorldToScreenOf(camera);
    ctx.screenHeight = ScreenH();
    if (camera) {
        ctx.layer = SortingLayers::Rank(sortingLayerName_);
        ctx.depth = planeDistance_;
    } else {
        // Overlay canvases draw over every layer.
        ctx.layer = static_cast<int>(SortingLayers::Names().size());
        ctx.depth = 0;
    }
    ctx.order = sortingOrder_;
    for (const Ref<Graphic>& ref : graphics_) {
        Graphic* g = ref.Get();
        // Checked again here because a graphic may have been destroyed or disabled since the walk.
        if (!g || g->invisible_ || !g->IsActiveAndEnabled())
            continue;
        ctx.clipped = g->clipped_;
        ctx.clip = g->clip_;
        g->Populate(ctx);
    }
}

void Canvas::ForceUpdateCanvases() {
    // A copy, because updating may enable or disable canvases, and changing the list would
    // invalidate the loop's iterators.
    const auto canvases = EnabledList();
    for (Canvas* c : canvases) {
        if (c->IsRootCanvas())
            c->UpdateCanvas();
    }
}

// The live list, not a snapshot: enabling or disabling a canvas changes it under a caller's loop.
const std::vector<Canvas*>& Canvas::Enabled() {
    return EnabledList();
}

int Canvas::SortingLayerValue() const {
    return SortingLayers::Rank(sortingLayerName_);
}

void Canvas::OnEnable() {
    auto& list = EnabledList();
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
    if (g_drawSource == 0) {
        g_drawSource = Presentation::AddDrawSource([](DrawList& drawList, const Camera*) {
            const auto canvases = EnabledList();
            for (Canvas* c : canvases) {
                if (c->IsRootCanvas())
                    c->Collect(drawList);
            }
        });
    }
    UpdatePlacement();
}

void Canvas::OnDisable() {
    auto& list = EnabledList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    const GameObject* self = GetGameObject();
    for (const Ref<Graphic>& ref : graphics_) {
        if (Graphic* g = ref.Get(); g && g->registeredWith_ == self) {
            GraphicRegistry::Unregister(self, g);
            g->registeredWith_ = nullptr;
            g->depth_ = -1;
        }
    }
    graphics_.clear();
    // Makes Collect rebuild if the canvas is enabled again in the same frame; otherwise it would
    // draw from the list just emptied.
    updatedFrame_ = -1;
}

void Canvas::RegisterType(TypeRegistry& registry) {
    // Fields are written straight to the members, not through setters such as WorldCamera, so
    // loaded values show only at the next UpdatePlacement.
    registry.Register<Canvas>("Canvas")
        .RequiresRectTransform()
        .Enum("renderMode", &Canvas::renderMode_,
              {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
               {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
               {"WorldSpace", RenderMode::WorldSpace}})
        .Field("worldCamera", &Canvas::worldCamera_)
        .Field("planeDistance", &Canvas::planeDistance_)
        .Field("sortingLayerName", &Canvas::sortingLayerName_)
        .Field("sortingOrder", &Canvas::sortingOrder_)
        .Field("scaleFactor", &Canvas::scaleFactor_)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit_);
}

// ------------------------------------------------------------------ scaler

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize)
        return scaleFactor_;
    const float rx = referenceResolution_.x > 0 ? referenceResolution_.x : 1;
    const float ry = referenceResolution_.y > 0 ? referenceResolution_.y : 1;
    const float sx = screenWidth / rx, sy = screenHeight / ry;
    switch (matchMode_) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blend in log space so halfway between x2 and x0.5 is x1.
            const float lw = std::log2(sx), lh = std::log2(sy);
            // With sx = 2, sy = 1 and match_ = 0.25, the logs are 1 and 0, the blend is 0.75 and
            // the result is about 1.68. A match_ of 0 follows the width alone, 1 the height alone.
            return std::exp2(lw + (lh - lw) * match_);
        }
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the canvas at least as large as the reference on both axes;
            // the larger one, for Shrink, keeps it no larger.
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
    }
    return 1;
}

void CanvasScaler::RegisterType(TypeRegistry& registry) {
    registry.Register<CanvasScaler>("CanvasScaler")
        .RequiresRectTransform()
        .Enum("uiScaleMode", &CanvasScaler::scaleMode_,
              {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
               {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}})
        .Field("referenceResolution", &CanvasScaler::referenceResolution_)
        .Enum("screenMatchMode", &CanvasScaler::matchMode_,
              {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
               {"Expand", ScreenMatchMode::Expand},
               {"Shrink", ScreenMatchMode::Shrink}})
        .Field("matchWidthOrHeight", &CanvasScaler::match_)
        .Field("scaleFactor", &CanvasScaler::scaleFactor_)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit_);
}

namespace {
const Canvas* CanvasOf(const RectTransform& rect) {
    Canvas* c = rect.GetGameObject()->GetComponentInParent<Canvas>();
    // The root is used because it holds the placement that maps screen to world; a nested canvas
    // is not placed by UpdatePlacement.
    return c ? c->RootCanvas() : nullptr;
}
}  // namespace

// Answers false and leaves `local` untouched when the rect is under no canvas.
bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vector2 screen, Vector2& local) {
    const Canvas* canvas = CanvasOf(rect);
    if (!canvas)
        return false;
    local = rect.InverseTransformPoint(canvas->ScreenToWorld(screen)).XY();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, local) &&
           rect.GetRect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const RectTransform& rect, Vector3 world) {
    const Canvas* canvas = CanvasOf(rect);
    return canvas ? canvas->WorldToScreen(world) : world.XY();
}

void InstallUI(App& app) {
    app.AddSystem(FrameStage::Layout, "ui.canvases", [](float) {
        Canvas::ForceUpdateCanvases();
        // Set after the updates, so a Collect that runs before they finish does not take the
        // layout as done.
        g_layoutFrame = Time::FrameCount();
    });
}

}  // namespace engine

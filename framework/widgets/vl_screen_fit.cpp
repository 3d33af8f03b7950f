/*
 * Fits the UI to the screen with values from one installed source. VLCanvasMatch copies them to
 * the canvas scaler once at start, while VLLayoutSafeArea compares the screen with its stored
 * state every frame and moves its offsets only on a difference. The source should be installed
 * before these components start, or they read the defaults.
 */
#include "framework/widgets/vl_screen_fit.h"

#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/canvas.h"

namespace Vela {
namespace {
// A function-local static is built on first use, so installing a source does not depend on the
// order of static initialisation.
std::function<VLScreenFitValues()>& SourceFn() {
    static std::function<VLScreenFitValues()> fn;
    return fn;
}
}  // namespace

VLScreenFitValues VLScreenFitValues::Current() {
    return SourceFn() ? SourceFn()() : VLScreenFitValues{};
}

void VLScreenFitValues::Source(std::function<VLScreenFitValues()> source) {
    SourceFn() = std::move(source);
}

void VLCanvasMatch::Start() {
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler)
        return;
    VLScreenFitValues adaptation = VLScreenFitValues::Current();
    scaler->UiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetScreenMatchMode(engine::ScreenMatchMode::MatchWidthOrHeight);
    scaler->ReferenceResolution(adaptation.ReferenceResolution);
    scaler->MatchWidthOrHeight(adaptation.MatchWidthOrHeight);
}

void VLCanvasMatch::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<VLCanvasMatch>("VLCanvasMatch").Requires("CanvasScaler");
}

void VLLayoutSafeArea::Start() {
    m_RectTransform = GetGameObject()->GetRectTransform();
    Refresh();
}

void VLLayoutSafeArea::LateUpdate() {
    Refresh();
}

void VLLayoutSafeArea::Refresh() {
    engine::ScreenRect area = engine::Screen::SafeArea();
    int width = engine::Screen::Width();
    int height = engine::Screen::Height();
    if (area == safeArea && width == lastwidth && height == lastheight)
        return;
    // The size is stored first because ApplySafeArea computes the right and top insets from these
    // fields.
    lastwidth = width;
    lastheight = height;
    ApplySafeArea(area);
}

void VLLayoutSafeArea::ApplySafeArea(engine::ScreenRect area) {
    // An area with a NaN is dropped before it reaches the transform, and the previous safeArea is
    // kept.
    if (std::isnan(area.x) || std::isnan(area.y) || std::isnan(area.width) ||
        std::isnan(area.height))
        return;
    safeArea = area;
    engine::RectTransform* rt = m_RectTransform.Get();
    if (!rt)
        return;
    const float s = VLScreenFitValues::Current().UIScale;
    const float w = static_cast<float>(lastwidth);
    const float h = static_cast<float>(lastheight);
    // On a 1000 by 2000 screen with y 100, height 1800 and scale 0.5, the bottom offset is 50 and
    // the top one -50. The maximum offsets are negative because they point inwards from the far
    // edges.
    rt->OffsetMin({s * area.x, s * area.y});
    rt->OffsetMax({-s * (w - area.x - area.width), -s * (h - area.y - area.height)});
}

void VLLayoutSafeArea::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<VLLayoutSafeArea>("VLLayoutSafeArea").RequiresRectTransform();
}

}  // namespace Vela

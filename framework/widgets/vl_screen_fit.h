#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/screen.h"

namespace engine {
class RectTransform;
class TypeRegistry;
}  // namespace engine

namespace Vela {

/// The director's screen adaptation as the screen-fitting components read it.
struct VLScreenFitValues {
    /// Width and height of the designed UI, in design pixels.
    engine::Vector2 ReferenceResolution{640, 1136};
    /// 0: the design width fits the screen, 1: the design height does.
    float MatchWidthOrHeight = 1;
    /// Canvas units per screen pixel along the matched axis.
    float UIScale = 1;

    /// The values from the installed source (the director); the defaults above without one.
    static VLScreenFitValues Current();
    /// Installs the source; an empty function removes it.
    static void Source(std::function<VLScreenFitValues()> source);
};

/// Sets the canvas scaler on its object to the game's reference resolution and
/// the director's width-or-height choice, once at start.
class VLCanvasMatch : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override;
};

/// Insets a full-screen panel to the screen's safe area (away from notches),
/// in canvas units. Applied before the first frame and again whenever the
/// screen size or the safe area changes.
class VLLayoutSafeArea : public engine::Behaviour {
public:
    /// Applies the safe area when it or the screen size changed since the last time.
    void Refresh();

    int lastwidth = 0;
    int lastheight = 0;
    engine::ScreenRect safeArea;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void ApplySafeArea(engine::ScreenRect area);

    engine::Ref<engine::RectTransform> m_RectTransform;
};

}  // namespace Vela

/*
 * Passes one TypeRegistry through the UI components' own registration functions, so the type names
 * and scene fields live with each component and this list only decides which ones take part.
 */
#include "engine/ui/ui.h"

#include "engine/scene/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {

void RegisterUITypes(TypeRegistry& registry) {
    Canvas::RegisterType(registry);
    CanvasScaler::RegisterType(registry);
    CanvasGroup::RegisterType(registry);
    RectMask2D::RegisterType(registry);
    Mask::RegisterType(registry);
    Image::RegisterType(registry);
    Text::RegisterType(registry);
    Selectable::RegisterType(registry);
    Button::RegisterType(registry);
    Toggle::RegisterType(registry);
    ToggleGroup::RegisterType(registry);
    Slider::RegisterType(registry);
    Scrollbar::RegisterType(registry);
    ScrollRect::RegisterType(registry);
    // The layout components share one free function instead of a static RegisterType each, so a
    // new one need not be listed here.
    RegisterLayoutTypes(registry);
}

}  // namespace engine

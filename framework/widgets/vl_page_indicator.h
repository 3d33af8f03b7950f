#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Material;
class PointerEventData;
class Sprite;
class TypeRegistry;
}  // namespace engine

namespace Vela {

class IVLPage;

/// One dot per page in a centred row, the current page's dot highlighted;
/// when interactive, tapping a dot asks the attached page view for its page.
class VLPageIndicator : public engine::Behaviour {
public:
    /// The view that receives dot taps.
    void iPage(IVLPage* page);

    /// Adds `count` dots (sprites at 100 pixels per unit give their size).
    /// Nothing happens while either sprite is missing. Earlier dots stay.
    void Build(int count);
    /// Highlights dot `pageIndex` instead of the previous one.
    void ShowPage(int pageIndex);
    /// A dot was tapped: shows its page (one finger at most).
    void OnPageItemClick(engine::GameObject* go, engine::PointerEventData& eventData);

    engine::Ref<engine::Sprite> defaultState;
    engine::Ref<engine::Sprite> selectedState;
    bool interactive = true;
    float space = 0;
    float m_PageItemWidth = 0;
    float m_PageItemHeight = 0;
    std::shared_ptr<engine::Material> material;

    int PrevPage() const { return m_prevPage; }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void SetDot(int index, const engine::Ref<engine::Sprite>& sprite);

    int m_prevPage = 0;
    engine::Ref<IVLPage> m_IPage;
};

}  // namespace Vela

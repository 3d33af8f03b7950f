/*
 * Lays out a row of dot images as children of its own transform and keeps one of them on the
 * selected sprite. A dot's child index is its page number: it picks the dot to recolour, and a tap
 * passes it to the attached page view. The view answers by calling ShowPage back here, so a tap
 * never changes a sprite directly. Attach the view with iPage first, since taps are dropped
 * without one.
 */
#include "framework/widgets/vl_page_indicator.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "framework/widgets/ivl_page.h"
#include "framework/widgets/vl_event_trigger_listener.h"

namespace Vela {
namespace {
/// Dot sizes assume sprites at this many pixels per unit.
constexpr float kDotPixelsPerUnit = 100;
}  // namespace

void VLPageIndicator::iPage(IVLPage* page) {
    m_IPage = page;
}

void VLPageIndicator::Build(int count) {
    if (!defaultState || !selectedState)
        return;
    const float width = defaultState->BoundsWidth() * kDotPixelsPerUnit;
    const float height = defaultState->BoundsHeight() * kDotPixelsPerUnit;
    m_PageItemWidth = width;
    m_PageItemHeight = height;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create("PageItem", GetTransform(), true);
        auto* image = go->AddComponent<engine::Image>();
        if (interactive) {
            VLEventTriggerListener::Get(go)->OnClick.Add(
                VLEventTriggerListener::VoidDelegate1::Bind(this,
                                                            &VLPageIndicator::OnPageItemClick));
        }
        // The remembered dot is lit here because ShowPage returns early for that same index and
        // would leave it unlit.
        image->SetSprite(i == m_prevPage ? selectedState : defaultState);
        if (material)
            image->SetMaterial(material);
        engine::RectTransform* rt = go->GetRectTransform();
        rt->SizeDelta({width, height});
        rt->LocalScale({1, 1, 1});
        const float step = width + space;
        // Centres the row on the parent's anchor. With width 20, space 10 and three dots the step
        // is 30 and the dots sit at -30, 0 and 30.
        rt->AnchoredPosition(
            {step * static_cast<float>(i) - step * static_cast<float>(count - 1) * 0.5f, 0});
    }
}

void VLPageIndicator::SetDot(int index, const engine::Ref<engine::Sprite>& sprite) {
    engine::Transform* t = GetTransform();
    // An index without a dot is ignored, so ShowPage still records its page when the row is empty
    // or shorter.
    if (index < 0 || index >= t->ChildCount())
        return;
    if (auto* image = t->GetChild(index)->GetGameObject()->GetComponent<engine::Image>())
        image->SetSprite(sprite);
}

void VLPageIndicator::ShowPage(int pageIndex) {
    if (pageIndex == m_prevPage)
        return;
    // The old dot must be reset before m_prevPage is overwritten, as that field is the only record
    // of which dot is lit.
    SetDot(m_prevPage, defaultState);
    SetDot(pageIndex, selectedState);
    m_prevPage = pageIndex;
}

void VLPageIndicator::OnPageItemClick(engine::GameObject* go, engine::PointerEventData& eventData) {
    (void)eventData;
    if (!m_IPage || !go || engine::Input::TouchCount() > 1)
        return;
    // The sibling index equals the page number only while the dots are the first children, in
    // build order.
    m_IPage->ShowPage(go->GetTransform()->GetSiblingIndex());
}

void VLPageIndicator::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<VLPageIndicator>("VLPageIndicator")
        .RequiresRectTransform()
        .Field("defaultState", &VLPageIndicator::defaultState)
        .Field("selectedState", &VLPageIndicator::selectedState)
        .Field("interactive", &VLPageIndicator::interactive)
        .Field("space", &VLPageIndicator::space)
        .Field("m_PageItemWidth", &VLPageIndicator::m_PageItemWidth)
        .Field("m_PageItemHeight", &VLPageIndicator::m_PageItemHeight);
}

}  // namespace Vela

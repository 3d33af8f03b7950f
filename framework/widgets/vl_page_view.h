#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/events/event_handlers.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_event.h"
#include "framework/widgets/ivl_page.h"

namespace engine {
class PointerEventData;
class TypeRegistry;
}  // namespace engine

namespace Vela {

class VLPageIndicator;

/// A scroll view in pages: each child of the content is a page. A drag ends on
/// the previous or next page when it was a quick flick (more than 50 pixels in
/// under 0.2 s) or moved the content by more than half the view; otherwise
/// the view springs back. The content then glides to the page (pageDamp of
/// the remaining distance per frame). Only the left pointer button drags.
class VLPageView : public engine::ScrollRect,
                   public engine::IPointerUpHandler,
                   public engine::IPointerExitHandler,
                   public IVLPage {
public:
    VLPageView();
    ~VLPageView() override;

    /// Index of the last page (pages − 1; −1 with no page).
    int totalPage() const { return m_totalPage; }
    int currentPage() const { return m_currentPage; }

    /// Shows `page` (clamped to the pages there are) at once and builds the
    /// indicator. With no page at all nothing moves and the indicator stays empty.
    VLPageView* Init(int page);
    /// Makes `pageIndex` current (a value in 0..totalPage()); with `anim` the
    /// content glides there, else it jumps (and onScrollOver is not raised).
    void GotoPage(int pageIndex, bool anim);
    void ShowPage(int index) override { GotoPage(index, true); }
    void NextPage();
    void PrevPage();
    bool HasNextPage() const { return m_currentPage < m_totalPage; }
    bool HasPrevPage() const { return m_currentPage > 0; }
    bool IsDragging() const { return m_drag; }
    bool IsGliding() const { return _enableUpdate; }

    void Rebuild(engine::CanvasUpdate stage) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnScroll(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnApplicationFocus(bool hasFocus) override;

    engine::Ref<VLPageIndicator> pageIndicator;
    float pageDamp = 0.2f;
    bool dragEnableOutSide = true;
    bool autoInit = true;
    engine::UIEvent<> onScrollOver;
    engine::UIEvent<> onPageChange;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void LateUpdate() override;

private:
    /// Whether the view's own graphic exists and takes pointer rays.
    bool GraphicTakesRays() const;
    /// The content position that shows page `index` (the page's negated position).
    engine::Vector2 PageEnd(int index) const;
    void PlaceContent(engine::Vector2 position);

    double m_dragTime = 0;
    bool m_drag = false;
    engine::Vector2 m_end;
    int m_totalPage = 0;
    int m_currentPage = 0;
    bool _enableUpdate = false;
    engine::Vector2 m_contentPos;
    /// A copy of the latest drag event: the input module may drop its record.
    std::unique_ptr<engine::PointerEventData> m_dragEventData;
    bool m_isIn = false;
};

}  // namespace Vela

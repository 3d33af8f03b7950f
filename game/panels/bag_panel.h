#pragma once

#include "engine/core/ref.h"
#include "framework/ui/ui_base_view.h"

namespace engine {
class ScrollRect;
}

class BagItem;

/// The bag strip inside the HUD; linked to its controller by VLUILink.
class BagPanel : public Vela::VLUIBaseView {
public:
    /// Template of one cell.
    engine::Ref<BagItem> BagItemPrefab;
    /// New cells go into its content, after the others.
    engine::Ref<engine::ScrollRect> ScrollView;
};

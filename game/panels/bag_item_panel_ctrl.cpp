/*
 * Presents one bag item and, on OK, asks the bag to take it. The item arrives as user data, which
 * must be set before the panel is shown. The OK event names no item: the bag adds the head of its
 * own queue, which is the one it presented.
 */
#include "game/panels/bag_item_panel_ctrl.h"

#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "framework/audio/audio_manager.h"
#include "framework/ui/ui_event.h"
#include "framework/widgets/vl_button_scale.h"
#include "game/core/bag_item_vo.h"
#include "game/core/tg_event.h"
#include "game/core/tg_ui_config.h"
#include "game/panels/panel_common.h"
#include "game/panels/panel_links.h"

namespace {
constexpr std::string_view kPanel = "BagItemPanel";
}

void BagItemPanelCtrl::created() {
    BagItemPanel& view = *m_view;
    panels::CheckFields(kPanel, {{"box", view.box != nullptr},
                                 {"itemImg", view.itemImg != nullptr},
                                 {"okBtn", view.okBtn != nullptr}});
    panels::BindClick(view.okBtn.Get(), m_life.Of(this), [this] { onClickOk(); });
}

void BagItemPanelCtrl::showed() {
    BagItemPanel& view = *m_view;
    if (engine::AudioClip* clip = view.audioClip.Get()) {
        if (Vela::VLAudioManager* audio = Vela::VLAudioManager::SP())
            audio->PlaySound(clip, false);
    }
    std::shared_ptr<const BagItemVo> vo;
    if (const auto* shared = std::get_if<Vela::VLSharedValue>(&UserData().Get())) {
        // static_pointer_cast checks nothing itself, so the recorded type must match before the
        // cast.
        if (shared->type != nullptr && *shared->type == typeid(BagItemVo))
            vo = std::static_pointer_cast<const BagItemVo>(shared->object);
    }
    if (engine::Image* image = view.itemImg.Get()) {
        engine::Sprite* sprite = nullptr;
        if (vo == nullptr) {
            engine::Log::Error(std::string(kPanel) + ": the data shown is not a bag item");
        } else {
            sprite = panels::links::AtlasSprite(vo->IconUrl);
            if (sprite == nullptr)
                engine::Log::Error(std::string(kPanel) + ": item " + std::to_string(vo->ID) +
                                   ": no sprite '" + vo->IconUrl + "' in the item atlas");
        }
        // Set even when null, so the picture of an earlier item does not stay on show.
        image->SetSprite(sprite);
    }
    panels::PopIn(view.box.Get());
    // Cleared once used, so a later showing without new data logs an error instead of repeating
    // this item.
    UserData(Vela::VLArg());
}

void BagItemPanelCtrl::onClickOk() {
    // The bag waits a frame before it presents its next item, which leaves room for the hide
    // below.
    panels::Raise(TGEvent::BagAddItem);
    panels::Raise(Vela::VLUIEvent::UIHide, {TGUIConfig::BagItemPanel});
}

#include "game/panels/bag_item.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/panels/panel_links.h"

void BagItem::Init(BagItemVo vo) {
    m_Vo = std::move(vo);
    if (engine::Image* image = m_Image.Get()) {
        engine::Sprite* sprite = panels::links::AtlasSprite(m_Vo.IconUrl);
        if (sprite == nullptr)
            engine::Log::Error("BagItem: item " + std::to_string(m_Vo.ID) + ": no sprite '" +
                               m_Vo.IconUrl + "' in the item atlas");
        image->SetSprite(sprite);
    }
    PileNum(1);
}

void BagItem::PileNum(int v) {
    m_PileNum = v < 0 ? 0 : v;
    if (engine::Text* label = m_NumTxt.Get()) {
        label->GetGameObject()->SetActive(m_PileNum > 1);
        if (m_PileNum > 1)
            label->SetText(std::to_string(m_PileNum));
    }
}

void BagItem::Destroy() {
    engine::Destroy(GetGameObject());
}

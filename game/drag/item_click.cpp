/*
 * Shows a bag item's atlas icon on its object's Image, enlarged and ignored by pointer raycasts.
 */
#include "game/drag/item_click.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "game/core/bag_item_vo.h"
#include "game/core/tg_atlas_manager.h"

void ItemClick::CreateImgShader(const BagItemVo& item) {
    if (!m_img)
        m_img = GetComponent<engine::Image>();
    if (!m_img)
        return;
    m_img->SetSprite(TGAtlasManager::SP().GetSprite(item.IconUrl));
    m_img->SetNativeSize();
    m_img->RaycastTargetFlag(false);
    // The scale multiplies the native size set above: a 100 by 50 icon is drawn 120 by 60 before
    // any parent scaling.
    GetTransform()->LocalScale({1.2f, 1.2f, 1});
}

void ItemClick::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ItemClick>("ItemClick");
}

/*
 * Fills a page view with achievements, earned ones with their picture and the rest locked, and
 * leads back to "StageScene". Start loads the table if needed, creates pages and items from
 * templates, forces the layout and only then initialises the page view. Items know nothing of
 * progress: the scene asks TGUserDataManager and passes either a picture path or an empty string.
 */
#include "game/stages/achievement_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "framework/director/director.h"
#include "framework/widgets/vl_button_scale.h"
#include "framework/widgets/vl_page_view.h"
#include "game/core/achievement_vo.h"
#include "game/core/resouces_manager.h"
#include "game/core/user_data_manager.h"
#include "game/services/tg_ads_manager.h"
#include "game/stages/stage_log.h"

namespace {

void LoadSceneByName(const char* name) {
    if (Vela::VLDirector* director = Vela::VLDirector::SP()) {
        director->LoadScene(name);
    }
}

}  // namespace

// ---- AchievementItem

void AchievementItem::SetAchievementImage(const std::string& path) {
    // The image on the item's own object stands in when m_Image is not set.
    engine::Image* image = m_Image ? m_Image.Get() : GetComponent<engine::Image>();
    const bool earned = !path.empty();
    if (image) {
        image->SetSprite(earned ? ResoucesManager::Instance().LoadSprite(path)
                                : engine::Ref<engine::Sprite>());
        // The colour is set in both cases, so an item that was gray turns white again when a path
        // arrives later.
        image->SetColor(earned ? engine::Color::White() : m_DisableColor);
    }
    if (m_Mask) {
        m_Mask->Enabled(!earned);
    }
}

void AchievementItem::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AchievementItem>("AchievementItem")
        .Field("m_Image", &AchievementItem::m_Image)
        .Field("m_Mask", &AchievementItem::m_Mask)
        .Field("m_DisableColor", &AchievementItem::m_DisableColor)
        .Method("SetAchievementImage", &AchievementItem::SetAchievementImage);
}

// ---- AchievementScene

bool AchievementScene::LoadTable() {
    AchievementVoCfgMgr& table = AchievementVoCfgMgr::SP();
    // A table that is already filled is not read again; one that is still empty, for instance
    // after a failed load, is tried anew on the next call.
    if (!table.ItemTable().empty()) {
        return true;
    }
    return table.Init(engine::Resources::LoadText(kTablePath));
}

void AchievementScene::Start() {
    TGADSManager::HideBanner(TGADSManager::BannerAdsID);
    LoadTable();
    const auto& records = AchievementVoCfgMgr::SP().AchievementVoLists();
    if (records.empty()) {
        StageWarning(*this, "AchievementScene",
                     std::string("the table ") + kTablePath + " is empty or missing");
    }
    if (!m_PageView || !m_PageView->Content()) {
        StageWarning(*this, "AchievementScene", "no m_PageView with a content; nothing is listed");
        return;
    }
    engine::Transform* pages = m_PageView->Content()->GetTransform();
    m_Items.clear();
    const int perPage = m_Num();
    engine::GameObject* pageObject = nullptr;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Each multiple of 12 opens a page: 30 records start pages at 0, 12 and 24, the last with
        // 6 items. Index 0 always matches, so pageObject is set before the first item needs it.
        if (i % perPage == 0) {
            pageObject = engine::Instantiate(m_PagePrefab, pages);
            if (pageObject == nullptr) {
                StageWarning(*this, "AchievementScene",
                             "no page template \"" + m_PagePrefab + "\"");
                // Leaves the loop but not Start, so pages already built are still laid out and
                // shown.
                break;
            }
        }
        engine::GameObject* itemObject =
            engine::Instantiate(m_ItemPrefab, pageObject->GetTransform());
        auto* item = itemObject ? itemObject->GetComponent<AchievementItem>() : nullptr;
        if (item == nullptr) {
            StageWarning(*this, "AchievementScene",
                         "no item template with an AchievementItem \"" + m_ItemPrefab + "\"");
            break;
        }
        const auto& vo = records[i];
        // An empty string is what asks for the locked look, so an earned record without a Path in
        // the table looks locked too.
        item->SetAchievementImage(TGUserDataManager::SP().IsAchievement(vo->ID) ? vo->Path
                                                                                : std::string());
        // Items are kept in table order, so m_Items[i] belongs to records[i].
        m_Items.emplace_back(item);
    }
    // The pages are laid out now, so the page view finds each one where it stays.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(m_PageView->Content());
    // The start page comes from a static, which keeps its value when the scene object is destroyed
    // and made again.
    m_PageView->Init(m_Page);
}

void AchievementScene::ClickBack() {
    LoadSceneByName("StageScene");
}

void AchievementScene::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AchievementScene>("AchievementScene")
        .Field("m_PagePrefab", &AchievementScene::m_PagePrefab)
        .Field("m_ItemPrefab", &AchievementScene::m_ItemPrefab)
        .Field("m_PageView", &AchievementScene::m_PageView)
        .Field("m_PreBtn", &AchievementScene::m_PreBtn)
        .Field("m_NextBtn", &AchievementScene::m_NextBtn)
        .Method("ClickBack", &AchievementScene::ClickBack);
}

// ---- PWachievementScene

void PWachievementScene::ClickReturn() {
    LoadSceneByName("StageScene");
}

void PWachievementScene::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PWachievementScene>("PWachievementScene")
        .Method("ClickReturn", &PWachievementScene::ClickReturn);
}

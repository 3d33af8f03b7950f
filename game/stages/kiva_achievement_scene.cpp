/*
 * Builds the achievement list as three nested layers: lines hold level groups, and groups hold
 * cells. build() walks the table once and opens a new group whenever Level differs from the record
 * before, so records of one level must be neighbours in the table or the level appears twice. Each
 * cell reads its earned state from TGUserDataManager and calls back into the scene through
 * updateKuang for its frame. The scroller is set up last, once the lines exist and have been laid
 * out.
 */
#include "game/stages/kiva_achievement_scene.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "framework/director/director.h"
#include "game/core/achievement_vo.h"
#include "game/core/resouces_manager.h"
#include "game/core/tg_atlas_manager.h"
#include "game/core/tg_help_utils.h"
#include "game/core/user_data_manager.h"
#include "game/services/tg_ads_manager.h"
#include "game/stages/qd_instance.h"
#include "game/stages/scroll_view_ctrl.h"
#include "game/stages/stage_log.h"

namespace {

// Uses the component the template already carries, so fields set on it survive, and adds one only
// when there is none. Calling it twice on one object gives the same component, which build() and
// AddItemCell rely on.
template <class T>
T* GetOrAdd(engine::GameObject* go) {
    T* found = go->GetComponent<T>();
    return found ? found : go->AddComponent<T>();
}

engine::GameObject* ChildObject(engine::Transform* t, const char* name) {
    engine::Transform* found = t->Find(name);
    return found ? found->GetGameObject() : nullptr;
}

}  // namespace

// ---- KivaAchievementCell

void KivaAchievementCell::InitFunc(const KivaAchievementVo& vo) {
    // The children are looked up once per cell, so a missing one is also reported once. Later
    // calls only refresh grade, path and earned state.
    if (!m_found) {
        m_found = true;
        engine::Transform* t = GetTransform();
        mLockGo = ChildObject(t, "achievement_lock");
        engine::GameObject* img = ChildObject(t, "achievement_img");
        engine::GameObject* kuang = ChildObject(t, "achievement_kuang");
        mAchievement_img = img ? img->GetComponent<engine::Image>() : nullptr;
        mAchievement_kuang = kuang ? kuang->GetComponent<engine::Image>() : nullptr;
        if (!mLockGo || !mAchievement_img || !mAchievement_kuang) {
            StageWarning(*this, "KivaAchievementCell",
                         "needs children achievement_lock, achievement_img and "
                         "achievement_kuang (images)");
        }
    }
    mGrade = vo.Grade;
    mPath = vo.Path;
    // The delegate has to be bound before InitFunc runs; build() does so ahead of AddItemCell. The
    // image may be null here, which UpdateKuang accepts.
    updateKuang(mAchievement_kuang.Get(), mGrade);
    const bool earned = TGUserDataManager::SP().IsAchievement(vo.ID);
    if (mLockGo) {
        mLockGo->SetActive(!earned);
    }
    if (mAchievement_img) {
        // Lock and picture are shown in turn, never together, and the sprite is loaded only for an
        // earned achievement.
        mAchievement_img->GetGameObject()->SetActive(earned);
        if (earned) {
            mAchievement_img->SetSprite(
                ResoucesManager::Instance().LoadSprite("AchievementImg/" + mPath));
        }
    }
}

void KivaAchievementCell::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<KivaAchievementCell>("KivaAchievementCell");
}

// ---- KivaAchievementItem

void KivaAchievementItem::InitFunc(int level) {
    engine::Transform* t = GetTransform();
    engine::GameObject* box = ChildObject(t, "achievement_box");
    engine::GameObject* txt = ChildObject(t, "level_txt");
    engine::GameObject* img = ChildObject(t, "level_img");
    mContent = box ? box->GetTransform() : nullptr;
    level_txt = txt ? txt->GetComponent<engine::Text>() : nullptr;
    level_img = img ? img->GetComponent<engine::Image>() : nullptr;
    if (!mContent || !level_txt || !level_img) {
        StageWarning(*this, "KivaAchievementItem",
                     "needs children achievement_box, level_txt (a text) and level_img (an "
                     "image)");
    }
    QDInstance& qd = QDInstance::SP();
    if (level_txt) {
        level_txt->SetText(std::to_string(qd.GetDay2021(level)));
    }
    const int month = qd.GetMonth2021(level);
    // Month 0 leaves the template's picture as it is. Otherwise month 3 gives "mon3", or "mon3_zh"
    // when the language is "zh-cn".
    if (level_img && month > 0) {
        std::string name = "mon" + std::to_string(month);
        if (TGHelpUtils::SystemLanguage() == "zh-cn") {
            name += "_zh";
        }
        engine::Ref<engine::Sprite> sprite = TGAtlasManager::SP().GetSprite(name);
        if (!sprite) {
            StageWarning(*this, "KivaAchievementItem", "no sprite \"" + name + "\" in the atlases");
        }
        level_img->SetSprite(sprite);
        level_img->Enabled(sprite != nullptr);
    }
}

void KivaAchievementItem::AddItemCell(engine::GameObject* cell, const KivaAchievementVo& vo) {
    if (cell == nullptr) {
        return;
    }
    // Without achievement_box the cells hang directly under the group, so they are still listed.
    cell->GetTransform()->SetParent(mContent ? mContent.Get() : GetTransform(), false);
    GetOrAdd<KivaAchievementCell>(cell)->InitFunc(vo);
}

void KivaAchievementItem::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<KivaAchievementItem>("KivaAchievementItem")
        .Method("InitFunc", &KivaAchievementItem::InitFunc);
}

// ---- KivaAchievementScene

int KivaAchievementScene::CountLines(
    const std::vector<std::shared_ptr<const KivaAchievementVo>>& records, int lineNum) {
    // Follows the rules of build(): a lineNum below 1 counts as 1, and records with Level 0 or
    // less open no group. The two have to change together, or the count no longer matches the
    // lines built.
    const int perLine = std::max(lineNum, 1);
    int groups = 0;
    int level = 0;
    for (const auto& vo : records) {
        if (vo->Level > 0 && vo->Level != level) {
            level = vo->Level;
            ++groups;
        }
    }
    // Rounds up: levels 1, 1, 2, 3 give 3 groups, and with 2 a line that is 3 / 2 + 1 = 2 lines.
    // The result is at least 1 because build() creates the first line before it looks at the
    // records.
    return std::max(1, groups / perLine + (groups % perLine > 0 ? 1 : 0));
}

void KivaAchievementScene::Start() {
    TGADSManager::HideBanner(TGADSManager::BannerAdsID);
    build();
    // The pages are laid out now, so the stored page is where the jump lands.
    if (content && content->IsRect()) {
        // IsRect() was checked above, which is what makes this cast valid.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(
            static_cast<engine::RectTransform*>(content.Get()));
    }
    if (mScrollViewCtrl) {
        mScrollViewCtrl->InitFunc();
    } else {
        StageWarning(*this, "KivaAchievementScene", "no mScrollViewCtrl; the pages do not snap");
    }
}

void KivaAchievementScene::build() {
    const auto& records = KivaAchievementVoCfgMgr::SP().AchievementVoLists();
    if (records.empty()) {
        StageWarning(*this, "KivaAchievementScene", "the achievement table is empty");
    }
    if (!content) {
        StageWarning(*this, "KivaAchievementScene", "no content; nothing is listed");
        return;
    }
    if (lineNum < 1) {
        StageWarning(*this, "KivaAchievementScene",
                     "lineNum " + std::to_string(lineNum) + " is below 1; one group a line");
        lineNum = 1;
    }
    mLevelIndex = 0;
    mItemIndex = 0;
    engine::GameObject* line = engine::Instantiate(achievement_root, content.Get());
    if (line == nullptr) {
        StageWarning(*this, "KivaAchievementScene",
                     "no line template \"" + achievement_root + "\"");
        return;
    }
    // Levels of 0 or less are skipped and mLevelIndex starts at 0, so the first listed record
    // always differs and opens a group; group is therefore set before any cell is added.
    KivaAchievementItem* group = nullptr;
    for (const auto& vo : records) {
        if (vo->Level <= 0) {
            // No group can hold it; it would go nowhere.
            StageWarning(*this, "KivaAchievementScene",
                         "achievement " + std::to_string(vo->ID) + " has Level " +
                             std::to_string(vo->Level) + " and is not listed");
            continue;
        }
        if (vo->Level != mLevelIndex) {
            // A new line only when a new group needs room, so no line stays empty.
            if (mItemIndex >= lineNum) {
                line = engine::Instantiate(achievement_root, content.Get());
                // The index counts the groups on the current line: with lineNum 2 the third group
                // finds it at 2, gets a new line and restarts the count.
                mItemIndex = 0;
                if (line == nullptr) {
                    return;
                }
            }
            mLevelIndex = vo->Level;
            engine::GameObject* groupObject =
                engine::Instantiate(achievement_item, line->GetTransform());
            if (groupObject == nullptr) {
                StageWarning(*this, "KivaAchievementScene",
                             "no group template \"" + achievement_item + "\"");
                return;
            }
            group = GetOrAdd<KivaAchievementItem>(groupObject);
            group->InitFunc(mLevelIndex);
            ++mItemIndex;
        }
        // Created without a parent; AddItemCell puts it under the group after the frame handler is
        // bound.
        engine::GameObject* cellObject = engine::Instantiate(achievement_cell);
        if (cellObject == nullptr) {
            StageWarning(*this, "KivaAchievementScene",
                         "no cell template \"" + achievement_cell + "\"");
            return;
        }
        auto* cell = GetOrAdd<KivaAchievementCell>(cellObject);
        cell->updateKuang =
            KivaAchievementCell::KuangHandler::Bind(this, &KivaAchievementScene::UpdateKuang);
        group->AddItemCell(cellObject, *vo);
    }
}

void KivaAchievementScene::UpdateKuang(engine::Image* image, const std::string& grade) {
    if (image == nullptr) {
        return;
    }
    // The sprites are expected in the order C, B, A. With only 2 of them grade A asks for index 2,
    // is reported and ends up as -1, no frame.
    int index = -1;
    if (grade == "A") {
        index = 2;
    } else if (grade == "B") {
        index = 1;
    } else if (grade == "C") {
        index = 0;
    }
    // The cast keeps the comparison signed: as an unsigned value -1 would pass for a huge index
    // and an unknown grade would raise the warning.
    if (index >= static_cast<int>(kuangSpArray.size())) {
        if (!m_warnedKuang) {
            // One warning per scene object, since every cell of that grade comes through here.
            m_warnedKuang = true;
            StageWarning(*this, "KivaAchievementScene",
                         "kuangSpArray holds " + std::to_string(kuangSpArray.size()) +
                             " frames of 3; grade " + grade + " shows none");
        }
        index = -1;
    }
    image->SetSprite(index < 0 ? engine::Ref<engine::Sprite>() : kuangSpArray[index]);
    image->Enabled(index >= 0 && kuangSpArray[index]);
}

void KivaAchievementScene::OnClickHome() {
    if (Vela::VLDirector* director = Vela::VLDirector::SP()) {
        director->LoadScene("StageScene");
    }
}

void KivaAchievementScene::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<KivaAchievementScene>("KivaAchievementScene")
        .Field("kuangSpArray", &KivaAchievementScene::kuangSpArray)
        .Field("content", &KivaAchievementScene::content)
        .Field("achievement_root", &KivaAchievementScene::achievement_root)
        .Field("achievement_item", &KivaAchievementScene::achievement_item)
        .Field("achievement_cell", &KivaAchievementScene::achievement_cell)
        .Field("lineNum", &KivaAchievementScene::lineNum)
        .Field("cellNum", &KivaAchievementScene::cellNum)
        .Field("mScrollViewCtrl", &KivaAchievementScene::mScrollViewCtrl)
        .Method("OnClickHome", &KivaAchievementScene::OnClickHome);
}

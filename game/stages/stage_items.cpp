/*
 * Holds the level cells of the stage screens, from their lock state to the tap that starts a
 * level. StageLock::Of works out the state, a screen hands it to the cell with an id and a number,
 * and the cell switches its pictures to match. A tap is only reported to the screen through a
 * callback; the cell does not open the level itself. Sable::StageItem stands alone, while
 * Bookmark, NumStageItem and QDStageBookmark share the global StageItem. QDStageBookmark can also
 * unlock its level through a rewarded video.
 */
#include "game/stages/stage_items.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/resources/build_settings.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/event_args.h"
#include "framework/event_manager.h"
#include "framework/widgets/vl_event_trigger_listener.h"
#include "framework/widgets/vl_image_gray.h"
#include "game/core/level_vo.h"
#include "game/core/user_data_manager.h"
#include "game/services/ads_utils.h"
#include "game/services/analysis.h"
#include "game/stages/qd_instance.h"
#include "game/stages/stage_log.h"

namespace {

// An unset reference is skipped, so a cell that lacks a picture still works with the others.
void Show(const engine::Ref<engine::GameObject>& go, bool visible) {
    if (go) {
        go->SetActive(visible);
    }
}

// Switches the component's whole object on or off, not just the component.
template <class T>
void ShowOf(const engine::Ref<T>& component, bool visible) {
    if (component) {
        component->GetGameObject()->SetActive(visible);
    }
}

// States not named here count as selectable, so a new state that must not start a level has to be
// added.
bool Selectable(int lockType) {
    return lockType != StageLock::kLocked && lockType != StageLock::kNoLevel &&
           lockType != StageLock::kReserved;
}

}  // namespace

// The scene test comes first and outweighs saved progress. An id without a level row skips that
// test and goes by its record alone; without a record the level is locked.
int StageLock::Of(const std::string& levelID) {
    // A level whose scene the build does not list cannot be opened: its cell
    // stays locked whatever the progress says (start-up reported the row).
    const auto level = LevelVoCfgMgr::SP().GetConfig(levelID);
    if (level && !engine::BuildSettings::HasScene(level->Path))
        return kLocked;
    const auto record = TGUserDataManager::SP().GetLevelData(levelID);
    return record ? record->Type : kLocked;
}

// ---- Sable.StageItemBase / Sable.StageItem

namespace Sable {

void StageItemBase::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<StageItemBase>("Sable.StageItemBase")
        .Field("levelID", &StageItemBase::levelID)
        .Field("mSelectType", &StageItemBase::mSelectType);
}

// Looks the parts up by child name and gathers what is missing, so that one warning lists it all,
// for example "lock_img, a Text on lv_txt". A missing part stays null, which the display code
// tolerates.
void StageItem::findChildren() {
    engine::Transform* t = GetTransform();
    std::string missing;
    auto child = [&](const char* name) -> engine::GameObject* {
        engine::Transform* found = t->Find(name);
        if (!found) {
            missing += missing.empty() ? name : std::string(", ") + name;
            return nullptr;
        }
        return found->GetGameObject();
    };
    mLockImg = child("lock_img");
    mUnLockImg = child("unlock_img");
    mClickImg = child("click_img");
    mPassImg = child("stage_pass");
    engine::GameObject* text = child("lv_txt");
    mLvTxt = text ? text->GetComponent<engine::Text>() : nullptr;
    if (text && !mLvTxt) {
        missing += missing.empty() ? "a Text on lv_txt" : ", a Text on lv_txt";
    }
    if (!missing.empty()) {
        StageWarning(*this, "Sable.StageItem", "missing children: " + missing);
    }
}

// The fields are set and the children found before showLock, which reads both. Calling it again
// refills the cell for another level.
void StageItem::UpdateStageItem(const std::string& id, int levelNum, int lock) {
    levelID = id;
    mIndex = levelNum;
    lockType = lock;
    findChildren();
    // The nearest screen above the cell, whatever the depth or the screen kind.
    m_canvas = GetGameObject()->GetComponentInParent<IStageLevelImg>();
    showLock();
}

// Only kLocked shows the lock; any other state shows the unlocked picture. The selection mark is
// cleared here and then set again by showSelect if the cell is selected.
void StageItem::showLock() {
    Show(mLockImg, lockType == StageLock::kLocked);
    Show(mUnLockImg, lockType != StageLock::kLocked);
    Show(mClickImg, false);
    if (mLvTxt) {
        mLvTxt->SetText(std::to_string(mIndex));
    }
    showSelect();
}

void StageItem::showSelect() {
    Show(mClickImg, SelectType() == 1);
    // A selected cell also has the screen above it change the level picture to its own number.
    if (SelectType() == 1) {
        if (m_canvas) {
            m_canvas->ChangeLevelImg(mIndex);
        } else if (!m_warnedCanvas) {
            // showSelect runs again with each selection or refill, so the flag limits the warning
            // to one per cell.
            m_warnedCanvas = true;
            StageWarning(*this, "Sable.StageItem",
                         "no stage screen above the cell; the level picture is not shown");
        }
    }
    Show(mPassImg, lockType == StageLock::kPassed);
}

// Has no check for an unchanged value: setting 1 again also sends the level picture to the screen
// again.
void StageItem::SelectType(int value) {
    mSelectType = value;
    showSelect();
}

// An open cell reports itself first and then its number. A locked cell does not call
// clickItemCallBack and sends -1 in place of its number.
void StageItem::OnPointerClick(engine::PointerEventData&) {
    if (lockType != StageLock::kLocked) {
        clickItemCallBack(this);
        updateLevelImg(mIndex);
    } else {
        updateLevelImg(-1);
    }
}

void StageItem::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<StageItem, StageItemBase>("Sable.StageItem")
        .RequiresRectTransform()
        .Field("mIndex", &StageItem::mIndex)
        .Field("lockType", &StageItem::lockType);
}

}  // namespace Sable

// ---- StageItem

void StageItem::selectUnlessLocked() {
    if (Selectable(m_lockType)) {
        OnSelectedHanld(this);
    }
}

void StageItem::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<StageItem>("StageItem")
        .Field("m_lockType", &StageItem::m_lockType)
        .Field("m_selectType", &StageItem::m_selectType)
        .Field("m_levelID", &StageItem::m_levelID);
}

// ---- Bookmark

Vela::VLImageGray* Bookmark::ImageGray() {
    // The component is looked up once and then kept. As long as none is found, the result is null
    // and the next call looks again.
    if (!m_ImageGray && m_Image) {
        m_ImageGray = m_Image->GetComponent<Vela::VLImageGray>();
    }
    return m_ImageGray.Get();
}

void Bookmark::Start() {
    if (!m_Listener) {
        StageWarning(*this, "Bookmark", "no m_Listener; the cell takes no taps");
        return;
    }
    const auto handler =
        Vela::VLEventTriggerListener::VoidDelegate1::Bind(this, &Bookmark::onClickItem);
    // Removing the handler before adding it keeps a single one, so a tap is not reported twice if
    // Start runs again on the same listener.
    m_Listener->OnClick.Remove(handler);
    m_Listener->OnClick.Add(handler);
}

void Bookmark::InitData(const std::string& levelID, int levelNum, int lockType) {
    m_levelID = levelID;
    if (m_NumTxt) {
        m_NumTxt->SetText(std::to_string(levelNum));
    }
    m_lockType = lockType;
}

void Bookmark::onClickItem(engine::GameObject*, engine::PointerEventData&) {
    selectUnlessLocked();
}

void Bookmark::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<Bookmark, StageItem>("Bookmark")
        .Field("m_Image", &Bookmark::m_Image)
        .Field("m_Listener", &Bookmark::m_Listener)
        .Field("m_NumTxt", &Bookmark::m_NumTxt)
        .Field("pass", &Bookmark::pass)
        .Field("lockimg", &Bookmark::lockimg);
}

// ---- NumStageItem

void NumStageItem::InitData(const std::string& levelID, int levelNum, int lockType) {
    // showLock runs last and overrides showSelect: a cell filled while m_selectType is 1 ends in
    // the normal or disabled colour with its selection picture off.
    m_levelID = levelID;
    if (m_NumTxt) {
        m_NumTxt->SetText(std::to_string(levelNum));
    }
    m_lockType = lockType;
    showSelect();
    showLock();
}

void NumStageItem::showSelect() {
    // Values other than 0 and 1 are stored by SelectType but leave the look as it is.
    if (m_selectType != 0 && m_selectType != 1) {
        return;
    }
    const bool selected = m_selectType == 1;
    if (m_NumTxt) {
        m_NumTxt->SetColor(selected ? m_SelectedColor : m_NormaledColor);
    }
    if (m_SelectedImg) {
        m_SelectedImg->Enabled(selected);
    }
}

void NumStageItem::showLock() {
    if (m_NumTxt) {
        m_NumTxt->SetColor(m_lockType != StageLock::kLocked ? m_NormaledColor : m_DisableColor);
    }
    if (m_SelectedImg) {
        m_SelectedImg->Enabled(false);
    }
}

void NumStageItem::LockType(int value) {
    // An unchanged state returns before showLock, which would otherwise switch off the picture of
    // a selected cell.
    if (value == m_lockType) {
        return;
    }
    m_lockType = value;
    showLock();
}

void NumStageItem::SelectType(int value) {
    if (value == m_selectType) {
        return;
    }
    m_selectType = value;
    showSelect();
}

void NumStageItem::OnPointerClick(engine::PointerEventData&) {
    // Tests kLocked alone, whereas selectUnlessLocked also turns away kNoLevel and kReserved.
    if (m_lockType != StageLock::kLocked) {
        OnSelectedHanld(this);
    }
}

void NumStageItem::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<NumStageItem, StageItem>("NumStageItem")
        .Field("m_NumTxt", &NumStageItem::m_NumTxt)
        .Field("m_SelectedImg", &NumStageItem::m_SelectedImg)
        .Field("m_NormaledColor", &NumStageItem::m_NormaledColor)
        .Field("m_SelectedColor", &NumStageItem::m_SelectedColor)
        .Field("m_DisableColor", &NumStageItem::m_DisableColor);
}

// ---- QDStageBookmark

void QDStageBookmark::Start() {
    // The listener is fetched from the cell's own object, so unlike Bookmark this cell needs no
    // listener assigned to it.
    m_Listener = Vela::VLEventTriggerListener::Get(GetGameObject());
    const auto handler =
        Vela::VLEventTriggerListener::VoidDelegate1::Bind(this, &QDStageBookmark::onClickItem);
    m_Listener->OnClick.Remove(handler);
    m_Listener->OnClick.Add(handler);
}

void QDStageBookmark::InitData(const std::string& levelID, int levelNum, int lockType) {
    m_levelID = levelID;
    // Has to be set before LockType, because showLock uses the number to decide whether the day is
    // a Sunday.
    m_levelNum = levelNum;
    if (m_LevelIDText) {
        // Shows the day of the month, not the level number: level 32 reads "1" for 1 February.
        m_LevelIDText->SetText(std::to_string(QDInstance::SP().GetDay2021(levelNum)));
    }
    LockType(lockType);
    if (m_adImg) {
        const auto handler =
            Vela::VLEventTriggerListener::VoidDelegate1::Bind(this, &QDStageBookmark::OnClickAD);
        m_adImg->OnClick.Remove(handler);  // a cell filled again keeps one handler
        m_adImg->OnClick.Add(handler);
    }
    // LockType skips drawing when the state equals the one already held, so this call makes sure a
    // newly filled cell is drawn.
    showLock();
}

void QDStageBookmark::ShowDayOnly(int levelNum) {
    m_levelID.clear();
    m_levelNum = levelNum;
    // Set directly, not through LockType, as showLock has no look for this state. It also makes
    // selectUnlessLocked ignore taps.
    m_lockType = StageLock::kNoLevel;
    if (m_LevelIDText) {
        m_LevelIDText->SetText(std::to_string(QDInstance::SP().GetDay2021(levelNum)));
    }
    ShowOf(m_adImg, false);
    ShowOf(m_lockImg, false);
    ShowOf(m_passImg, false);
    // Faded: a day to look at, not to play.
    if (auto* tile = GetComponent<engine::Image>()) {
        // Only the alpha changes; the tile keeps its own colour.
        engine::Color faded = tile->GetColor();
        faded.a = kNoLevelAlpha;
        tile->SetColor(faded);
    }
}

void QDStageBookmark::LockType(int value) {
    if (value == m_lockType) {
        return;
    }
    m_lockType = value;
    showLock();
}

void QDStageBookmark::showLock() {
    // Visibility and tap handling of the video button change together, so a hidden button takes no
    // taps.
    auto video = [this](bool on) {
        ShowOf(m_adImg, on);
        if (m_adImg) {
            m_adImg->RaycasetValid = on;
        }
    };
    switch (m_lockType) {
        case StageLock::kLocked:
            video(false);
            ShowOf(m_passImg, false);
            ShowOf(m_lockImg, true);
            // Only locked Sundays offer the video: level 3 (3 January) shows the button, level 4
            // does not.
            video(QDInstance::SP().GetWeek(m_levelNum));
            break;
        case StageLock::kUnlocked:
        case StageLock::kPassed:
            video(false);
            ShowOf(m_passImg, false);
            ShowOf(m_lockImg, false);
            if (m_lockType == StageLock::kPassed) {
                ShowOf(m_passImg, true);
            }
            break;
        // Other states keep the pictures as they are; ShowDayOnly sets its own.
        default:
            break;
    }
}

void QDStageBookmark::onClickItem(engine::GameObject*, engine::PointerEventData&) {
    selectUnlessLocked();
}

// The level is not unlocked here. UnlockLevel is passed along as the callback and decides from the
// result of the video.
void QDStageBookmark::OnClickAD(engine::GameObject*, engine::PointerEventData&) {
    AdsUtils::SP().ShowRewardedVideo(
        Vela::VLEventHandler::Bind(this, &QDStageBookmark::UnlockLevel));
}

void QDStageBookmark::UnlockLevel(const std::string&, const Vela::VLEventArgs& args) {
    // The first argument tells whether the video was watched. An argument that is not a flag is
    // logged and then handled like false, so the level stays locked.
    const std::optional<bool> watched = args.GetBool(0);
    if (!watched) {
        StageWarning(*this, "QDStageBookmark",
                     "the reward argument is not a flag; the video counts as not watched");
    }
    if (!watched.value_or(false)) {
        TGAnalysis::onFaild("观看视频", "未看完视频");
        return;
    }
    TGAnalysis::onCompleted("观看视频");
    TGUserDataManager& user = TGUserDataManager::SP();
    // Only a level without a record is unlocked, so progress already saved for it is not
    // overwritten.
    if (!user.GetLevelData(m_levelID)) {
        user.UnlockLevelDataType(m_levelID);
    }
    // The state is worked out again instead of assumed: a level whose scene is not in the build
    // stays locked even after the video.
    LockType(StageLock::Of(m_levelID));
}

void QDStageBookmark::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<QDStageBookmark, StageItem>("QDStageBookmark")
        .Field("m_jslockImg", &QDStageBookmark::m_jslockImg)
        .Field("m_lockImg", &QDStageBookmark::m_lockImg)
        .Field("m_passImg", &QDStageBookmark::m_passImg)
        .Field("m_adImg", &QDStageBookmark::m_adImg)
        .Field("m_LevelIDText", &QDStageBookmark::m_LevelIDText);
}

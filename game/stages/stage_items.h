#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/events/event_handlers.h"
#include "framework/core/delegate.h"

namespace engine {
class GameObject;
class Image;
class Text;
class TypeRegistry;
}  // namespace engine
namespace Vela {
class VLEventArgs;
class VLEventTriggerListener;
class VLImageGray;
}  // namespace Vela

/// Lock value of a level cell: the Type of the level's progress record, or
/// kLocked without one. 11 and 12 are never stored and are not selectable.
struct StageLock {
    static constexpr int kLocked = 0;
    static constexpr int kUnlocked = 1;
    static constexpr int kPassed = 2;
    /// A calendar day past the last level: shows its day only.
    static constexpr int kNoLevel = 11;
    static constexpr int kReserved = 12;
    /// The lock value of a level from the user data.
    static int Of(const std::string& levelID);
};

/// A screen that shows the large picture of the selected level. Cells find the
/// nearest ancestor carrying one.
class IStageLevelImg {
public:
    virtual ~IStageLevelImg() = default;
    virtual void ChangeLevelImg(int levelNumber) = 0;
};

namespace Sable {

/// A level cell of the page screens.
class StageItemBase : public engine::Behaviour {
public:
    using ClickHandler = Vela::VLDelegate<void(StageItemBase* item)>;
    using LevelImgHandler = Vela::VLDelegate<void(int levelNumber)>;

    std::string levelID;
    ClickHandler clickItemCallBack;
    /// No screen sets it.
    LevelImgHandler updateLevelImg;
    int mSelectType = 0;

    virtual int SelectType() const { return mSelectType; }
    virtual void SelectType(int value) { mSelectType = value; }
    virtual void InitStageItem() = 0;
    virtual void UpdateStageItem(const std::string& levelID, int levelNum, int lockType) = 0;

    static void RegisterType(engine::TypeRegistry& registry);
};

/// The page cell: children "lock_img", "unlock_img", "click_img",
/// "stage_pass" and the text "lv_txt". A locked cell never selects.
class StageItem : public StageItemBase, public engine::IPointerClickHandler {
public:
    engine::Ref<IStageLevelImg> m_canvas;
    int mIndex = 0;
    int lockType = 0;
    engine::Ref<engine::GameObject> mLockImg;
    engine::Ref<engine::GameObject> mUnLockImg;
    engine::Ref<engine::GameObject> mClickImg;
    engine::Ref<engine::GameObject> mPassImg;
    engine::Ref<engine::Text> mLvTxt;

    int SelectType() const override { return mSelectType; }
    /// Stores the value and shows the highlight (and the level's picture when 1).
    void SelectType(int value) override;
    void InitStageItem() override {}
    void UpdateStageItem(const std::string& levelID, int levelNum, int lockType) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void findChildren();
    void showLock();
    void showSelect();

    bool m_warnedCanvas = false;
};

}  // namespace Sable

/// A level cell of the other screens.
class StageItem : public engine::Behaviour {
public:
    using ItemHandler = Vela::VLDelegate<void(StageItem* item)>;

    /// This cell was chosen.
    ItemHandler OnSelectedHanld;
    /// This cell became the current one (no cell kind raises it).
    ItemHandler OnChangeNowItem;
    int m_lockType = 0;
    int m_selectType = 0;
    std::string m_levelID;

    virtual void InitData(const std::string& levelID, int levelNum, int lockType) = 0;
    virtual int LockType() const = 0;
    virtual void LockType(int value) = 0;
    virtual int SelectType() const = 0;
    virtual void SelectType(int value) = 0;
    virtual const std::string& LevelID() const = 0;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    /// Raises OnSelectedHanld unless the lock value is 0, 11 or 12.
    void selectUnlessLocked();
};

/// A cell showing the level number only.
class Bookmark : public StageItem {
public:
    engine::Ref<engine::Image> m_Image;
    engine::Ref<Vela::VLEventTriggerListener> m_Listener;
    engine::Ref<engine::Text> m_NumTxt;
    engine::Ref<engine::Image> pass;
    engine::Ref<engine::Image> lockimg;
    engine::Ref<Vela::VLImageGray> m_ImageGray;

    /// The gray effect of m_Image, fetched on first use.
    Vela::VLImageGray* ImageGray();

    void InitData(const std::string& levelID, int levelNum, int lockType) override;
    int LockType() const override { return m_lockType; }
    void LockType(int value) override { m_lockType = value; }
    int SelectType() const override { return m_selectType; }
    void SelectType(int value) override { m_selectType = value; }
    const std::string& LevelID() const override { return m_levelID; }

    void onClickItem(engine::GameObject* go, engine::PointerEventData& eventData);

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override;
};

/// A cell showing the level number in a colour by state and a selection image.
class NumStageItem : public StageItem, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Text> m_NumTxt;
    engine::Ref<engine::Image> m_SelectedImg;
    engine::Color m_NormaledColor = engine::Color::White();
    engine::Color m_SelectedColor = engine::Color::White();
    engine::Color m_DisableColor = engine::Color::White();

    void InitData(const std::string& levelID, int levelNum, int lockType) override;
    int LockType() const override { return m_lockType; }
    void LockType(int value) override;
    int SelectType() const override { return m_selectType; }
    void SelectType(int value) override;
    const std::string& LevelID() const override { return m_levelID; }
    void OnPointerClick(engine::PointerEventData& eventData) override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void showSelect();
    void showLock();
};

/// The calendar cell: the day of the month, a lock or pass mark, and on a
/// locked Sunday a video button that unlocks the level when watched.
class QDStageBookmark : public StageItem {
public:
    /// Opacity of a day past the last level.
    static constexpr float kNoLevelAlpha = 0.45f;

    engine::Ref<engine::Image> m_jslockImg;
    engine::Ref<engine::Image> m_lockImg;
    engine::Ref<engine::Image> m_passImg;
    engine::Ref<Vela::VLEventTriggerListener> m_adImg;
    engine::Ref<engine::Text> m_LevelIDText;
    int m_levelNum = 0;
    engine::Ref<Vela::VLEventTriggerListener> m_Listener;

    void InitData(const std::string& levelID, int levelNum, int lockType) override;
    /// A day past the last level: its day of the month and no mark; taps do nothing.
    void ShowDayOnly(int levelNum);
    int LockType() const override { return m_lockType; }
    /// Stores the value and updates the marks when it changed.
    void LockType(int value) override;
    int SelectType() const override { return m_selectType; }
    void SelectType(int value) override { m_selectType = value; }
    const std::string& LevelID() const override { return m_levelID; }

    void onClickItem(engine::GameObject* go, engine::PointerEventData& eventData);
    void OnClickAD(engine::GameObject* go, engine::PointerEventData& eventData);
    /// Reward handler: args[0] true when the video was watched to the end.
    void UnlockLevel(const std::string& tag, const Vela::VLEventArgs& args);

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override;

private:
    void showLock();
};

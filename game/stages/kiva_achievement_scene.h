#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "framework/core/delegate.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
class TypeRegistry;
}  // namespace engine
class KivaAchievementVo;
class ScrollViewCtrl;

/// One achievement: its grade frame, and its picture once earned (a lock before).
class KivaAchievementCell : public engine::Behaviour {
public:
    using KuangHandler = Vela::VLDelegate<void(engine::Image* image, const std::string& grade)>;

    engine::Ref<engine::GameObject> mLockGo;
    engine::Ref<engine::Image> mAchievement_img;
    engine::Ref<engine::Image> mAchievement_kuang;
    KuangHandler updateKuang;
    std::string mGrade;
    std::string mPath;

    void InitFunc(const KivaAchievementVo& vo);

    static void RegisterType(engine::TypeRegistry& registry);

private:
    bool m_found = false;
};

/// The block of one level: its day and month of 2021, then its cells.
class KivaAchievementItem : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> mContent;
    engine::Ref<engine::Text> level_txt;
    engine::Ref<engine::Image> level_img;

    void InitFunc(int level);
    void AddItemCell(engine::GameObject* cell, const KivaAchievementVo& vo);

    static void RegisterType(engine::TypeRegistry& registry);
};

/// The achievement screen: every achievement of the table, grouped by level,
/// `lineNum` groups to a page of the snapping scroller.
class KivaAchievementScene : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Sprite>> kuangSpArray;
    engine::Ref<engine::Transform> content;
    /// Template paths of a line (page), a level group and a cell.
    std::string achievement_root;
    std::string achievement_item;
    std::string achievement_cell;
    int lineNum = 1;
    int cellNum = 0;
    int mLevelIndex = 0;
    int mItemIndex = 0;
    engine::Ref<ScrollViewCtrl> mScrollViewCtrl;

    /// Puts the frame of `grade` ("A", "B", "C") on `image`; any other grade none.
    void UpdateKuang(engine::Image* image, const std::string& grade);
    void OnClickHome();

    /// Lines the records build with `lineNum` groups a line: what the scroller's
    /// stageNum must be.
    static int CountLines(const std::vector<std::shared_ptr<const KivaAchievementVo>>& records,
                          int lineNum);

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override;

private:
    void build();

    bool m_warnedKuang = false;
};

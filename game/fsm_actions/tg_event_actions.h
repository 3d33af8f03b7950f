#pragma once

// Actions that raise one game event on enter and finish: TGSetStage,
// TGDeleteBagItem, QDAddItem, FsmBagPanelShow, TGAchievement,
// TGCameraVisbleStageBox.

#include "fsm/fsm_action.h"

/// Switches the level to stage `Stage`: "ChangeStage" (0, Stage).
class TGSetStage : public fsm::FsmStateAction {
public:
    fsm::FsmInt Stage;

    void Reset() override { Stage = 0; }
    void Params(fsm::FsmParamList& p) override { p("Stage", Stage); }
    void OnEnter() override;
};

/// Takes one unit (or the whole stack) out of the bag: "DeleteItem" (itemID, deleteAll).
class TGDeleteBagItem : public fsm::FsmStateAction {
public:
    fsm::FsmInt itemID;
    fsm::FsmBool deleteAll;

    void Reset() override;
    void Params(fsm::FsmParamList& p) override { p("itemID", itemID)("deleteAll", deleteAll); }
    void OnEnter() override;
};

/// Puts an item into the bag without the item panel: "QDAddItem" (ItemID).
class QDAddItem : public fsm::FsmStateAction {
public:
    fsm::FsmInt ItemID;

    void Reset() override { ItemID = 0; }
    void Params(fsm::FsmParamList& p) override { p("ItemID", ItemID); }
    void OnEnter() override;
};

/// Shows or hides the bag strip: "UpdateBagPanel" (IsShow).
class FsmBagPanelShow : public fsm::FsmStateAction {
public:
    fsm::FsmBool IsShow;

    void Reset() override { IsShow = true; }
    void Params(fsm::FsmParamList& p) override { p("IsShow", IsShow); }
    void OnEnter() override;
};

/// Grants an achievement: "Achievement" then "KivaAchievement" (AchievementID).
class TGAchievement : public fsm::FsmStateAction {
public:
    fsm::FsmInt AchievementID;

    void Reset() override { AchievementID = 0; }
    void Params(fsm::FsmParamList& p) override { p("AchievementID", AchievementID); }
    void OnEnter() override;
};

/// Shows or hides the HUD's stage buttons for camera work:
/// "TGUI_GameUI_VisbleStageBtnBox" (Visble, 2).
class TGCameraVisbleStageBox : public fsm::FsmStateAction {
public:
    fsm::FsmBool Visble;

    void Reset() override { Visble = false; }
    void Params(fsm::FsmParamList& p) override { p("Visble", Visble); }
    void OnEnter() override;
};

#pragma once

#include <string>

/// Tags of the game's events on the framework's event bus. Each tag's text is its
/// field name; the comment gives the argument array the sender passes.
struct TGEvent {
    /// [bool touch allowed]
    static inline const std::string GameTouchBan = "GameTouchBan";
    /// []
    static inline const std::string GameOver = "GameOver";
    /// [int item id]
    static inline const std::string PickUpItem = "PickUpItem";
    /// [int item id, bool whole stack]
    static inline const std::string DeleteItem = "DeleteItem";
    /// []
    static inline const std::string BagAddItem = "BagAddItem";
    /// [int item id]
    static inline const std::string QDAddItem = "QDAddItem";
    /// [the bag item being dragged]
    static inline const std::string BagDragItem = "BagDragItem";
    /// [bool the dragged unit was used up]
    static inline const std::string BagItemDrop = "BagItemDrop";
    /// [int step +1 or -1] or [int 0, int target stage]
    static inline const std::string ChangeStage = "ChangeStage";
    /// []
    static inline const std::string LevelWin = "LevelWin";
    /// [int achievement id]
    static inline const std::string Achievement = "Achievement";
    /// []
    static inline const std::string ShowRectADS = "ShowRectADS";
    /// [int stage-button code: -1, 0, 1 or 2]
    static inline const std::string TGUI_GameUI_UpdateStageBtn = "TGUI_GameUI_UpdateStageBtn";
    /// [bool visible, int mask bit]
    static inline const std::string TGUI_GameUI_VisbleStageBtnBox = "TGUI_GameUI_VisbleStageBtnBox";
    /// [the panel view to adopt]
    static inline const std::string TGUI_GameUI_AddChild = "TGUI_GameUI_AddChild";
    /// []
    static inline const std::string TGUI_GameUI_UpdateTipBtn = "TGUI_GameUI_UpdateTipBtn";
};

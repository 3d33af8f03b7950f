#pragma once

/// Ids of the in-level panels, the keys of the UI manager.
struct TGUIConfig {
    static constexpr int GameUI = 1;
    static constexpr int BagPanel = 2;
    static constexpr int GameWinPanel = 3;
    static constexpr int GameLosePanel = 4;
    static constexpr int BagItemPanel = 5;
    static constexpr int AnswerPanel = 6;
    static constexpr int SetUpPanel = 7;
    static constexpr int TipPanel = 8;
    static constexpr int GuidePanel = 9;
};

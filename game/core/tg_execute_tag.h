#pragma once

/// Job tags of the execute manager used by the game.
struct TGExecuteTag {
    /// Writes the user data file; the handler belongs to TGUserDataManager.
    static constexpr int SaveUserData = 0;
    /// Number of tags, handed to VLExecuteMgr::Init at start-up.
    static constexpr int TagMaxNum = 1;
};

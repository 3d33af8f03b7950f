#pragma once

#include <map>

#include "framework/ui/ui_event.h"

/// The table of in-level panels: per panel id of TGUIConfig, its template, canvas
/// order and link flag. Built once at start-up before the controllers register.
/// Main thread only.
struct UIConfig {
    /// Builds the table anew (every id of TGUIConfig).
    static void Init();
    /// The record of a panel id; an id not in the table gives a record with only
    /// that id (logged), so a controller can still be made from it.
    static Vela::VLUIVo GetVLUIVo(int uiid);

    static std::map<int, Vela::VLUIVo> m_UIMaps;
};

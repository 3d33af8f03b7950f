#pragma once

#include <string>

#include "framework/director/vl_launch_app.h"

/// The game's launch class, named in the engine configuration: the director
/// makes it once before the first scene and calls StartUp. Main thread only.
class Launch : public Vela::VLLaunchApp {
public:
    static constexpr const char* kAssemblyName = "Escape";
    static constexpr const char* kClassName = "Launch";
    static constexpr const char* kMusic = "Audio/S126bj000";

    /// The key of the encrypted plug-in configurations, from the game
    /// configuration asset (empty when the asset or its member is missing).
    static std::string Key();

    /// Registers the in-level panels, starts the plug-in, the level, drag,
    /// achievement and execute managers, loads the atlas, channel and game
    /// tables and the user data, and starts the music, in that order. A step
    /// that fails is logged and the rest runs, so the user data always loads.
    void StartUp() override;

    /// After the last level: back to the stage screen.
    static void Func();

    /// Starts the level `levelID` at once, in place of the first scene's choice
    /// (the command line's --level). False when the level table has no such
    /// level or its scene cannot be loaded, with `error` saying which.
    static bool OpenLevel(const std::string& levelID, std::string& error);

private:
    static void _initUI();
    static void _initTangram();
    static void _initRes();
    static void _initChannel();
    static void _initCfg();
};

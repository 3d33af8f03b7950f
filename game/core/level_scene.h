#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "framework/core/event_args.h"

class TGStageTransitionBase;

/// Carried by every level scene: brings the HUD up with the scene and takes it
/// down with it, sets up the level's stages, shows the guide on the first level
/// ever entered and the banner ad, follows "ChangeStage", and one frame after
/// "GameOver" destroys the scene's root objects except the main camera.
class LevelScene : public engine::Behaviour {
public:
    /// Number of stages side by side in this level (below 1 counts as 1).
    int m_TotalStage = 1;
    /// Current stage, from 1; its scene value is the stage the level starts on.
    int m_CurStage = 1;
    /// The stage transition on the same object (a default one is added when none).
    engine::Ref<TGStageTransitionBase> m_Transition;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void onChangeStage(const std::string& tag, const Vela::VLEventArgs& args);
    void onGameOver(const std::string& tag, const Vela::VLEventArgs& args);
    engine::Routine clearScene();
};

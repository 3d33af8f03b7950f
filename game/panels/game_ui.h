#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "framework/ui/ui_base_view.h"

namespace engine {
class GameObject;
class Sprite;
class Text;
}  // namespace engine

namespace Vela {
class VLButtonScale;
}

/// The level overlay: tip and menu buttons, the stage-button box, the level
/// number and the bag strip. Fields are bound in the "GameUI" template.
class GameUI : public Vela::VLUIBaseView {
public:
    engine::Ref<Vela::VLButtonScale> TipBtn;
    engine::Ref<Vela::VLButtonScale> MenuBtn;
    engine::Ref<engine::GameObject> StageBtnBox;
    engine::Ref<Vela::VLButtonScale> PreStageBtn;
    engine::Ref<Vela::VLButtonScale> NextStageBtn;
    /// Written by GameUILevelTxt, not by the controller.
    engine::Ref<engine::Text> LevelTxt;
    /// The tip button's picture once the level's tip or answer is bought.
    engine::Ref<engine::Sprite> TipLight;
    engine::Ref<engine::GameObject> ItemBG;
    engine::Ref<engine::GameObject> SV;
};

/// Writes the current level's number (Order + 1) into its label when it starts.
/// Without a current level the label keeps its template text.
class GameUILevelTxt : public engine::Behaviour {
public:
    engine::Ref<engine::Text> m_LevelText;

protected:
    void Start() override;
};

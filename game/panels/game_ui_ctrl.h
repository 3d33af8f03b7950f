#pragma once

#include <string>

#include "framework/core/event_args.h"
#include "framework/core/object_ref.h"
#include "framework/ui/ui_ctrl_template.h"
#include "game/panels/game_ui.h"

/// The HUD's controller: turns its buttons into panel requests and stage
/// changes, follows the HUD events, adopts the small panels that ask for a
/// host and provides the layer dragged items are drawn in. Lives for the run;
/// its subscriptions live as long as its view.
class GameUICtrl : public Vela::VLUICtrlTemplate<GameUI> {
public:
    explicit GameUICtrl(Vela::VLUIVo vo);
    ~GameUICtrl() override;

    /// Reasons the stage-button box is hidden (mask bits 1 and 2).
    int VisbleTag() const { return m_VisbleTag; }

protected:
    void created() override;
    void destoryed() override;

private:
    void onUpdateStageBtn(const std::string& tag, const Vela::VLEventArgs& args);
    void onUpdateTipBtn(const std::string& tag, const Vela::VLEventArgs& args);
    void onVisbleStageBtnBox(const std::string& tag, const Vela::VLEventArgs& args);
    void onAddChild(const std::string& tag, const Vela::VLEventArgs& args);
    void onGameTouchBan(const std::string& tag, const Vela::VLEventArgs& args);
    void onUpdateBagPanel(const std::string& tag, const Vela::VLEventArgs& args);
    void onGameOver(const std::string& tag, const Vela::VLEventArgs& args);

    void updateTipBtn();
    void visbleStageBtnBox(bool visible, int maskBit);
    void onClickPreStage();
    void onClickNextStage();
    void onClickTip();
    void onClickMenu();

    int m_VisbleTag = 0;
    // Set from "GameOver" on: the lose panel is then the only host.
    bool m_isOver = false;
    Vela::VLLifetime m_life;
};

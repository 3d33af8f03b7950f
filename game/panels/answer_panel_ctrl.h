#pragma once

#include <memory>
#include <vector>

#include "framework/core/object_ref.h"
#include "framework/ui/ui_ctrl_template.h"
#include "game/core/answer_vo.h"
#include "game/panels/answer_panel.h"

/// The answer pages of the current level. The page shown is kept while the
/// view lives, so reopening within a level shows the page last seen.
class AnswerPanelCtrl : public Vela::VLUICtrlTemplate<AnswerPanel> {
public:
    explicit AnswerPanelCtrl(Vela::VLUIVo vo) : VLUICtrlTemplate(std::move(vo)) {}

    int Page() const { return m_page; }
    int PageCount() const { return static_cast<int>(m_Lists.size()); }

protected:
    void created() override;
    void showed() override;
    void destoryed() override;

private:
    void updatePageBtn();
    void updateTip();
    void onClickNextBtn();
    void onClickPreBtn();

    int m_page = 0;
    std::vector<std::shared_ptr<const AnswerVo>> m_Lists;
    Vela::VLLifetime m_life;
};

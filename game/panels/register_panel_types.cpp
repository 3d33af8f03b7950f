/*
 * Enters the in-level panels, the bag cell and two text components in the engine's type registry,
 * pairing string names with pointers to the members that hold their fields. One call walks
 * straight through the types and keeps no state besides the registry's entries. Views pass
 * VLUIBaseView as a second template argument, the other components do not. The engine and widget
 * headers bring in the complete types that panel headers such as set_up_panel.h only
 * forward-declare.
 */
#include "game/panels/register_panel_types.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/rect_transform.h"
#include "engine/render/sprite.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_base_view.h"
#include "framework/widgets/vl_button_scale.h"
#include "framework/widgets/vl_button_toggle.h"
#include "game/panels/answer_panel.h"
#include "game/panels/bag_item.h"
#include "game/panels/bag_item_panel.h"
#include "game/panels/bag_panel.h"
#include "game/panels/game_lose_panel.h"
#include "game/panels/game_ui.h"
#include "game/panels/game_win_panel.h"
#include "game/panels/guide_panel.h"
#include "game/panels/set_up_panel.h"
#include "game/panels/tg_lang_label.h"
#include "game/panels/tip_panel.h"

// The compiler checks the member pointers but not the strings: renaming a member forces the
// pointer to follow, while a stale or misspelt name still compiles. Change both together with
// whatever looks the name up.
void RegisterPanelTypes(engine::TypeRegistry& registry) {
    using Vela::VLUIBaseView;
    registry.Register<GameUI, VLUIBaseView>("GameUI")
        .Field("TipBtn", &GameUI::TipBtn)
        .Field("MenuBtn", &GameUI::MenuBtn)
        .Field("StageBtnBox", &GameUI::StageBtnBox)
        .Field("PreStageBtn", &GameUI::PreStageBtn)
        .Field("NextStageBtn", &GameUI::NextStageBtn)
        .Field("LevelTxt", &GameUI::LevelTxt)
        .Field("TipLight", &GameUI::TipLight)
        .Field("ItemBG", &GameUI::ItemBG)
        .Field("SV", &GameUI::SV)
        .RequiresRectTransform();
    // No second template argument and no RectTransform demand, unlike the views around it.
    registry.Register<GameUILevelTxt>("GameUILevelTxt")
        .Field("m_LevelText", &GameUILevelTxt::m_LevelText);
    registry.Register<GuidePanel, VLUIBaseView>("GuidePanel").RequiresRectTransform();
    registry.Register<GameWinPanel, VLUIBaseView>("GameWinPanel")
        .Field("HomeBtn", &GameWinPanel::HomeBtn)
        .Field("NextBtn", &GameWinPanel::NextBtn)
        .Field("ResetBtn", &GameWinPanel::ResetBtn)
        .Field("AdsBox", &GameWinPanel::AdsBox)
        .Field("TagImg", &GameWinPanel::TagImg)
        .Field("audioClip", &GameWinPanel::audioClip)
        .RequiresRectTransform();
    registry.Register<GameLosePanel, VLUIBaseView>("GameLosePanel")
        .Field("HomeBtn", &GameLosePanel::HomeBtn)
        .Field("ResetBtn", &GameLosePanel::ResetBtn)
        .Field("TipBtn", &GameLosePanel::TipBtn)
        .Field("AdsBox", &GameLosePanel::AdsBox)
        .Field("TagImg", &GameLosePanel::TagImg)
        .Field("audioClip", &GameLosePanel::audioClip)
        .RequiresRectTransform();
    // TipPanelCtrl uses all seven: created binds the four buttons, updateTip fills tipTxt and
    // toggles tipBox, and showed pops box in.
    registry.Register<TipPanel, VLUIBaseView>("TipPanel")
        .Field("box", &TipPanel::box)
        .Field("tipBox", &TipPanel::tipBox)
        .Field("tipTxt", &TipPanel::tipTxt)
        .Field("getTipBtn", &TipPanel::getTipBtn)
        .Field("getAnswerBtn", &TipPanel::getAnswerBtn)
        .Field("showAnswerBtn", &TipPanel::showAnswerBtn)
        .Field("hotspotBtn", &TipPanel::hotspotBtn)
        .RequiresRectTransform();
    registry.Register<AnswerPanel, VLUIBaseView>("AnswerPanel")
        .Field("Box", &AnswerPanel::Box)
        .Field("TipImg", &AnswerPanel::TipImg)
        .Field("TipText", &AnswerPanel::TipText)
        .Field("NextBtn", &AnswerPanel::NextBtn)
        .Field("PreBtn", &AnswerPanel::PreBtn)
        .RequiresRectTransform();
    // The names match the list SetUpPanelCtrl::created hands to CheckFields, so a required field
    // added here belongs there too.
    registry.Register<SetUpPanel, VLUIBaseView>("SetUpPanel")
        .Field("Box", &SetUpPanel::Box)
        .Field("SoundToggle", &SetUpPanel::SoundToggle)
        .Field("SoundSlider", &SetUpPanel::SoundSlider)
        .Field("ReplayBtn", &SetUpPanel::ReplayBtn)
        .Field("HomeBtn", &SetUpPanel::HomeBtn)
        .Field("HelpBtn", &SetUpPanel::HelpBtn)
        .Field("AnswerBtn", &SetUpPanel::AnswerBtn)
        .RequiresRectTransform();
    registry.Register<BagPanel, VLUIBaseView>("BagPanel")
        .Field("BagItemPrefab", &BagPanel::BagItemPrefab)
        .Field("ScrollView", &BagPanel::ScrollView)
        .RequiresRectTransform();
    // Registered without a view base, yet it does require a RectTransform, unlike GameUILevelTxt
    // and TGLangLabel.
    registry.Register<BagItem>("BagItem")
        .Field("m_Image", &BagItem::m_Image)
        .Field("m_NumTxt", &BagItem::m_NumTxt)
        .RequiresRectTransform();
    registry.Register<BagItemPanel, VLUIBaseView>("BagItemPanel")
        .Field("box", &BagItemPanel::box)
        .Field("itemImg", &BagItemPanel::itemImg)
        .Field("okBtn", &BagItemPanel::okBtn)
        .Field("audioClip", &BagItemPanel::audioClip)
        .RequiresRectTransform();
    // TGLangLabel::Awake reads texts, so the map has to be filled before the object wakes; later
    // changes show only after another Apply.
    registry.Register<TGLangLabel>("TGLangLabel").Field("texts", &TGLangLabel::texts);
}

/*
 * Brings the game up in one pass and offers a second entry for jumping straight to a level.
 * StartUp registers the panel controllers, initialises the managers, fills the shared
 * configuration tables from text resources, then loads the user data and starts the music. The
 * work is cut into named steps whose exceptions end in the log, so a failed step leaves its
 * manager or table as it stood and the next one runs. OpenLevel relies on the level table and
 * level manager that StartUp prepares.
 */
#include "game/core/launch.h"

#include <exception>
#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "framework/audio/audio_manager.h"
#include "framework/director/director.h"
#include "framework/execute_manager.h"
#include "framework/ui/ui_manager.h"
#include "game/core/achievement_vo.h"
#include "game/core/answer_vo.h"
#include "game/core/bag_item_combine_vo.h"
#include "game/core/bag_item_vo.h"
#include "game/core/level_manager.h"
#include "game/core/level_vo.h"
#include "game/core/tg_atlas_manager.h"
#include "game/core/tg_config.h"
#include "game/core/tg_execute_tag.h"
#include "game/core/tg_ui_config.h"
#include "game/core/tip_vo.h"
#include "game/core/ui_config.h"
#include "game/core/user_data_manager.h"
#include "game/drag/drag_manager.h"
#include "game/drag/sprite_drog_manager.h"
#include "game/panels/answer_panel_ctrl.h"
#include "game/panels/bag_item_panel_ctrl.h"
#include "game/panels/bag_panel_ctrl.h"
#include "game/panels/game_lose_panel_ctrl.h"
#include "game/panels/game_ui_ctrl.h"
#include "game/panels/game_win_panel_ctrl.h"
#include "game/panels/guide_panel_ctrl.h"
#include "game/panels/set_up_panel_ctrl.h"
#include "game/panels/tip_panel_ctrl.h"
#include "game/services/channel_manager.h"
#include "game/services/tg_plugin_sdk_util.h"
#include "game/stages/achievement_mgr.h"

namespace {

// Runs one start-up step; whatever it throws is logged so the steps after it still run.
template <class F>
void Step(const char* name, F&& step) {
    // Nothing is rolled back when a step throws: what it did before the exception stays in force,
    // and the rest of that step is skipped.
    try {
        step();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("start-up: ") + name + " failed: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string("start-up: ") + name + " failed");
    }
}

template <class Ctrl>
void Register(int id) {
    // The controller is built from the panel record of the same id, which is why StartUp runs
    // UIConfig::Init before _initUI.
    Vela::VLUIMananger::SP().RegisterUICtrl(id, std::make_shared<Ctrl>(UIConfig::GetVLUIVo(id)));
}

// A missing text is reported by the table itself, which stays empty.
template <class Table>
void LoadTable(const char* path) {
    // The path doubles as the step's name, so an exception while loading a table is logged with
    // the resource it came from.
    Step(path, [path] {
        std::optional<std::string> text = engine::Resources::LoadText(path);
        if (text)
            Table::SP().Init(std::string_view(*text));
        else
            Table::SP().Init(std::nullopt);
    });
}

}  // namespace

std::string Launch::Key() {
    return TGConfig::SP().SDKConfigKey();
}

void Launch::StartUp() {
    // One touch at a time: the puzzles and drags follow a single finger.
    Step("touch input", [] { engine::Input::MultiTouchEnabled(false); });
    Step("panel table", [] { UIConfig::Init(); });
    _initUI();
    _initTangram();
    Step("sprite drag", [] { SpriteDrogManager::Instance().Init(); });
}

void Launch::_initUI() {
    // All registrations share one step, so if the third throws, the first two panels stay
    // registered and the remaining six are not.
    Step("panels", [] {
        Register<GameUICtrl>(TGUIConfig::GameUI);
        Register<BagPanelCtrl>(TGUIConfig::BagPanel);
        Register<GameWinPanelCtrl>(TGUIConfig::GameWinPanel);
        Register<GameLosePanelCtrl>(TGUIConfig::GameLosePanel);
        Register<BagItemPanelCtrl>(TGUIConfig::BagItemPanel);
        Register<TipPanelCtrl>(TGUIConfig::TipPanel);
        Register<SetUpPanelCtrl>(TGUIConfig::SetUpPanel);
        Register<AnswerPanelCtrl>(TGUIConfig::AnswerPanel);
        Register<GuidePanelCtrl>(TGUIConfig::GuidePanel);
    });
}

void Launch::_initTangram() {
    Step("plug-in", [] {
        const std::string key = Key();
        TGPluginSDKUtil::Init(key);
    });
    // A null command selects LevelBaseCommand, which loads a level's scene directly with no
    // transition scene.
    Step("level manager", [] { LevelManager::SP().Init(nullptr); });
    Step("drag manager", [] { DragManager::SP().Init(); });
    Step("achievements", [] { AchievementMgr::SP().Init(); });
    Step("execute manager", [] { Vela::VLExecuteMgr::SP().Init(TGExecuteTag::TagMaxNum); });
    // Must follow the level manager's Init, which clears the level-over handlers; added earlier,
    // this one would be lost and NextLevel would do nothing after the last level.
    Step("level over",
         [] { LevelManager::SP().LevelOverAction().Add(LevelOverHandle(&Launch::Func)); });
    _initRes();
    _initChannel();
    _initCfg();
    // Runs after _initCfg, so the level table has been filled by the time the saved data is read.
    Step("user data", [] { TGUserDataManager::SP().Init(); });
    Step("music", [] {
        if (Vela::VLAudioManager* audio = Vela::VLAudioManager::SP())
            audio->PlayMusic(kMusic);
    });
}

void Launch::_initRes() {
    Step("sprite atlas", [] { TGAtlasManager::SP().LoadAtlas("SpriteAtlas/ItemAtlas"); });
}

void Launch::_initChannel() {
    Step("channel tables", [] { ChannelManager::SP().Init("Configs/ChannelPlatformCfg"); });
}

void Launch::_initCfg() {
    LoadTable<BagItemVoCfgMgr>("Configs/BagItemCfg");
    LoadTable<LevelVoCfgMgr>("Configs/LevelCfg");
    // A row whose scene the build does not list is reported once, here; its
    // stage cell stays locked.
    Step("level scenes", [] {
        // Called only for the log line it writes, so the result is dropped. The level table must
        // be loaded first; if it is empty, the loop checks nothing.
        for (const auto& level : LevelVoCfgMgr::SP().LevelVoLists())
            LevelManager::IsLevelScene(level->ID, level->Path);
    });
    LoadTable<TipVoCfgMgr>("Configs/TipCfg");
    LoadTable<AnswerVoCfgMgr>("Configs/AnswerCfg");
    LoadTable<BagItemCombineVoCfgMgr>("Configs/BagItemCombineCfg");
    LoadTable<KivaAchievementVoCfgMgr>("Configs/AchievementCfg");
}

void Launch::Func() {
    LevelManager::LoadScene("StageScene");
}

bool Launch::OpenLevel(const std::string& levelID, std::string& error) {
    if (!LevelVoCfgMgr::SP().GetConfig(levelID)) {
        error = "no level '" + levelID + "' in the level table";
        return false;
    }
    // CreateLevel returns no result, so success is read back from the current record. If "L2" is
    // refused while "L1" is being played, the record still says "L1", the ids differ and the call
    // returns false with "L1" left current.
    LevelManager::SP().CreateLevel(levelID);
    std::shared_ptr<const LevelVo> current = LevelManager::SP().CurLevelVo();
    if (!current || current->ID != levelID) {
        error = "level '" + levelID + "' cannot be started";
        return false;
    }
    return true;
}

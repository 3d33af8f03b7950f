// The game's shared helpers: the panel table, the atlas registry, the sprite
// cache, the drag layer and FSM state switching.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/type_registry.h"
#include "engine/temp_folder.h"
#include "fsm/fsm_component.h"
#include "fsm/state_machine.h"
#include "game/core/register_core_types.h"
#include "game/core/resouces_manager.h"
#include "game/core/tg_atlas_manager.h"
#include "game/core/tg_fsm_controller.h"
#include "game/core/tg_help_utils.h"
#include "game/core/tg_ui_config.h"
#include "game/core/ui_config.h"
#include "support/app_fixture.h"

namespace {

TEST(UIConfig, EveryPanelIdHasItsTemplateOrderAndLinkFlag) {
    UIConfig::Init();
    struct Case {
        int id;
        const char* url;
        int order;
        bool isLink;
    };
    const Case cases[] = {
        {TGUIConfig::GameUI, "GameUI", 0, false},
        {TGUIConfig::BagPanel, "BagPanel", 0, true},
        {TGUIConfig::GameWinPanel, "GameWinPanel", 10, false},
        {TGUIConfig::GameLosePanel, "GameLosePanel", 10, false},
        {TGUIConfig::BagItemPanel, "BagItemPanel", 0, false},
        {TGUIConfig::AnswerPanel, "AnswerPanel", 0, false},
        {TGUIConfig::SetUpPanel, "SetUpPanel", 0, false},
        {TGUIConfig::TipPanel, "TipPanel", 0, false},
        {TGUIConfig::GuidePanel, "GuidePanel", 1, false},
    };
    for (const Case& c : cases) {
        Vela::VLUIVo vo = UIConfig::GetVLUIVo(c.id);
        EXPECT_EQ(vo.UIID, c.id);
        EXPECT_EQ(vo.Url, c.url) << c.id;
        EXPECT_EQ(vo.Order, c.order) << c.id;
        EXPECT_EQ(vo.IsLink, c.isLink) << c.id;
    }
    // The table above lists nine ids; the size check fails when a panel is added to the map
    // without a row here.
    EXPECT_EQ(UIConfig::m_UIMaps.size(), 9u);
    engine::Log::SetQuiet(true);
    // An unknown id still gives a value object, with the asked id and an empty Url. UIID therefore
    // can't tell a known panel from an unknown one; Url can.
    EXPECT_EQ(UIConfig::GetVLUIVo(42).UIID, 42);
    EXPECT_TRUE(UIConfig::GetVLUIVo(42).Url.empty());
    engine::Log::SetQuiet(false);
}

// The three sprite files share this one 8 by 8 image, so the tests have to tell sprites apart by
// identity, not by content.
const char* const kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)";

// Gives the tests a temporary resource folder with two atlases. Both hold a sprite named "key",
// from different folders, while "coin" is in ItemAtlas alone; this makes search order and atlas
// choice visible.
class AssetsTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Log::SetQuiet(true);
        savedRoot_ = engine::Resources::Root();
        assets.Write("Sprites/Items/key.svg", kSvg);
        assets.Write("Sprites/Items/coin.svg", kSvg);
        assets.Write("Sprites/Other/key.svg", kSvg);
        assets.Write("SpriteAtlas/ItemAtlas.json",
                     R"({"sprites": ["Sprites/Items/key", "Sprites/Items/coin"]})");
        assets.Write("SpriteAtlas/OtherAtlas.json", R"({"sprites": ["Sprites/Other/key"]})");
        engine::Resources::SetRoot(assets.Path());
        // Anything cached under the same paths from the previous root could otherwise be returned
        // instead of these files.
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        engine::Resources::SetRoot(savedRoot_);
        engine::Resources::ClearCache();
        engine::Log::SetQuiet(false);
        AppFixture::TearDown();
    }

    engine::testing_io::TempFolder assets;

private:
    std::string savedRoot_;
};

TEST_F(AssetsTest, AtlasesAreFoundByTheirOwnNameAndAskedInLoadOrder) {
    TGAtlasManager atlases;
    EXPECT_FALSE(atlases.GetSprite("key")) << "no atlas registered yet";
    EXPECT_FALSE(atlases.GetSprite("key", "ItemAtlas"));

    // An atlas is loaded by path but looked up by the last part of it: "SpriteAtlas/OtherAtlas"
    // here is asked for as "OtherAtlas" below.
    atlases.LoadAtlas("SpriteAtlas/OtherAtlas");
    atlases.LoadAtlas("SpriteAtlas/ItemAtlas");
    atlases.LoadAtlas("SpriteAtlas/Missing");  // ignored
    EXPECT_EQ(atlases.Atlas().size(), 2u);

    engine::Ref<engine::Sprite> first = atlases.GetSprite("key");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, atlases.GetSprite("key", "OtherAtlas")) << "OtherAtlas was loaded first";
    EXPECT_NE(first, atlases.GetSprite("key", "ItemAtlas"));
    EXPECT_TRUE(atlases.GetSprite("coin"));
    // Naming an atlas confines the search to it: "coin" exists in ItemAtlas, yet there is no
    // fallback to it.
    EXPECT_FALSE(atlases.GetSprite("coin", "OtherAtlas"));
    EXPECT_FALSE(atlases.GetSprite("coin", "NoSuchAtlas"));
    EXPECT_FALSE(atlases.GetSprite("lamp"));

    // Loading a registered atlas again keeps the first entry; removing forgets it.
    atlases.LoadAtlas("SpriteAtlas/ItemAtlas");
    EXPECT_EQ(atlases.Atlas().size(), 2u);
    // Removal takes the path, like loading. With OtherAtlas gone, the unnamed search for "key"
    // reaches ItemAtlas and returns its sprite instead of first.
    atlases.RemoveAtlas("SpriteAtlas/OtherAtlas");
    EXPECT_TRUE(atlases.GetSprite("coin"));
    EXPECT_EQ(atlases.GetSprite("key"), atlases.GetSprite("key", "ItemAtlas"));
    EXPECT_NE(atlases.GetSprite("key"), first);
}

// LoadCount counts load attempts, not requests or successes: two requests for the missing lamp
// make 1, two for the key bring it to 2. A failed path is remembered as well, so this cache does
// not try it again.
TEST_F(AssetsTest, SpriteCacheLoadsEachPathOnceEvenWhenItIsMissing) {
    ResoucesManager cache;
    EXPECT_FALSE(cache.LoadSprite("Sprites/Items/lamp"));
    EXPECT_FALSE(cache.LoadSprite("Sprites/Items/lamp"));
    EXPECT_EQ(cache.LoadCount(), 1);
    engine::Ref<engine::Sprite> key = cache.LoadSprite("Sprites/Items/key");
    ASSERT_TRUE(key);
    EXPECT_EQ(cache.LoadSprite("Sprites/Items/key"), key);
    EXPECT_EQ(cache.LoadCount(), 2);
}

class HelpUtilsTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        fsm::RegisterFsmTypes(engine::TypeRegistry::Main());
    }

    // Builds an Fsm on go from scene text. The Holder object is there to carry the component
    // definition, which is taken out and given to Define. The states have no transitions, so a
    // started machine stays where it is until a test switches it by name.
    fsm::Fsm* AddFsm(engine::GameObject* go) {
        auto read = engine::ReadSceneDef(R"({"objects": [{"name": "Holder", "components": [
            {"type": "Fsm", "fsmName": "Door", "startState": "Closed", "states": [
              {"name": "Closed"}, {"name": "Open"}, {"name": "Locked"}]}]}]})",
                                         "Scenes/Test.json");
        fsm::Fsm* fsm = go->AddComponent<fsm::Fsm>();
        fsm->Define(read.scene.objects.at(0).components.at(0), "Scenes/Test.json");
        return fsm;
    }
};

TEST_F(HelpUtilsTest, ChangeFSMStateSetsTheStartStateUntilTheMachineRunsThenSwitches) {
    engine::GameObject* go = engine::GameObject::Create("Door");
    // The object is made inactive before the Fsm is added, so that the machine is not running yet
    // when the state is asked for. "Open" then replaces the start state "Closed" and takes effect
    // once the object is active and a frame has run.
    go->SetActive(false);
    fsm::Fsm* door = AddFsm(go);
    TGHelpUtils::ChangeFSMState(door, "Open");
    go->SetActive(true);
    Frames(1);
    ASSERT_TRUE(door->IsInitialised());
    EXPECT_EQ(door->Machine().ActiveStateName(), "Open") << "started there instead of Closed";

    // The machine runs now, so the switch happens inside the call and needs no frame.
    TGHelpUtils::ChangeFSMState(door, "Locked");
    EXPECT_EQ(door->Machine().ActiveStateName(), "Locked");
    TGHelpUtils::ChangeFSMState(nullptr, "Open");  // nothing happens
}

TEST_F(HelpUtilsTest, ItemDragLayerReadsNoneOnceItsObjectIsGone) {
    engine::GameObject* hud = engine::GameObject::Create("HUD", nullptr, true);
    TGHelpUtils::ItemDragLayer(hud->GetRectTransform());
    EXPECT_EQ(TGHelpUtils::ItemDragLayer().Get(), hud->GetRectTransform());
    // The drag layer is static and outlives the HUD, so it has to notice the destruction; a plain
    // pointer kept there would dangle.
    engine::DestroyImmediate(hud);
    EXPECT_FALSE(TGHelpUtils::ItemDragLayer());
}

TEST_F(HelpUtilsTest, FsmControllerSwitchesOnlyRegisteredFsmsAndForgetsWhatIsGone) {
    engine::GameObject* holder = engine::GameObject::Create("Controller");
    TGFsmController* controller = holder->AddComponent<TGFsmController>();
    EXPECT_EQ(TGFsmController::SP(), controller);
    fsm::Fsm* door = AddFsm(engine::GameObject::Create("Door"));
    fsm::Fsm* other = AddFsm(engine::GameObject::Create("Other"));
    // Lets both machines start, so that they are in Closed before the switches below.
    Frames(1);
    engine::Log::SetQuiet(true);
    controller->AddFsm(door);
    controller->AddFsm(door);  // kept once, logged
    engine::Log::SetQuiet(false);
    controller->ChangeFSMState(door, "Open");
    controller->ChangeFSMState(other, "Open");
    EXPECT_EQ(door->Machine().ActiveStateName(), "Open");
    EXPECT_EQ(other->Machine().ActiveStateName(), "Closed") << "not registered";
    // door was added twice but kept once, so a single removal is enough and the following request
    // for "Locked" is ignored.
    controller->RemoveFsm(door);
    controller->ChangeFSMState(door, "Locked");
    EXPECT_EQ(door->Machine().ActiveStateName(), "Open");

    controller->AddFsm(other);
    engine::DestroyImmediate(other->GetGameObject());
    EXPECT_FALSE(controller->Contains(other));
    engine::DestroyImmediate(holder);
    EXPECT_EQ(TGFsmController::SP(), nullptr);
}

TEST_F(HelpUtilsTest, FsmControllerTakesFsmsFromSceneDataAsAnObjectOrItsFsm) {
    // A local registry keeps these registrations out of the main one.
    engine::TypeRegistry registry;
    RegisterCoreTypes(registry);
    engine::GameObject* holder = engine::GameObject::Create("Controller");
    TGFsmController* controller = holder->AddComponent<TGFsmController>();
    fsm::Fsm* door = AddFsm(engine::GameObject::Create("Door"));
    fsm::Fsm* lamp = AddFsm(engine::GameObject::Create("Lamp"));
    Frames(1);
    // As CallMethod passes its object argument: an object, or the component itself.
    EXPECT_TRUE(
        registry.Invoke(*controller, "AddFsm",
                        engine::MessageArg(engine::Ref<engine::Object>(door->GetGameObject()))));
    EXPECT_TRUE(registry.Invoke(*controller, "AddFsm",
                                engine::MessageArg(engine::Ref<engine::Object>(lamp))));
    EXPECT_TRUE(controller->Contains(door));
    EXPECT_TRUE(controller->Contains(lamp));
    EXPECT_TRUE(
        registry.Invoke(*controller, "RemoveFsm",
                        engine::MessageArg(engine::Ref<engine::Object>(door->GetGameObject()))));
    EXPECT_FALSE(controller->Contains(door));
    engine::LogCapture log;
    // A true result from Invoke does not mean that an FSM was added: holder has none, and the log
    // alone tells.
    EXPECT_TRUE(registry.Invoke(*controller, "AddFsm",
                                engine::MessageArg(engine::Ref<engine::Object>(holder))));
    EXPECT_TRUE(log.Contains("'Controller' is no FSM and carries none")) << "an object without one";
    engine::DestroyImmediate(holder);
}

}  // namespace

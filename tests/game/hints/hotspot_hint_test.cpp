// The hotspot hint rings exactly what the level offers to touch, before and
// after a move, locks the level's input while it shows and goes by itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/events/interaction.h"
#include "engine/input/input_script.h"
#include "framework/director/director.h"
#include "framework/input/vl_input_module.h"
#include "game/core/level_manager.h"
#include "game/hints/hotspot_hint.h"
#include "game/hints/level_moves.h"
#include "../level_fixture.h"

namespace {

using Names = std::vector<std::string>;

// A box that opens to show a key; a poster that listens but is never armed;
// a door that takes nothing yet.
constexpr const char* kRoom = R"({ "objects": [
  { "id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [ { "type": "Camera", "orthographicSize": 5.68 } ] },
  { "id": 2, "name": "Level", "components": [ { "type": "LevelScene", "m_TotalStage": 1 } ] },
  { "id": 3, "name": "Box", "position": [-1.5, 0, 0],
    "components": [ { "type": "BoxCollider2D", "size": [1, 1] }, { "type": "VLEventTriggerListener" },
      { "type": "Fsm", "fsmName": "Box", "events": ["CLICK"], "states": [
        { "name": "Shut", "actions": [ { "type": "TGClickEvent", "Event": "CLICK" } ],
          "transitions": { "CLICK": "Open" } },
        { "name": "Open", "actions": [ { "type": "ActivateGameObject", "gameObject": { "ref": 4 },
                                         "activate": true } ] } ] } ] },
  { "id": 4, "name": "Key", "position": [1.5, 0, 0], "active": false,
    "components": [ { "type": "BoxCollider2D", "size": [1, 1] }, { "type": "VLEventTriggerListener" },
      { "type": "Fsm", "fsmName": "Key", "events": ["CLICK"], "states": [
        { "name": "Here", "actions": [ { "type": "TGClickEvent", "Event": "CLICK" } ] } ] } ] },
  { "id": 5, "name": "Poster", "position": [0, 3, 0],
    "components": [ { "type": "BoxCollider2D", "size": [1, 1] }, { "type": "VLEventTriggerListener" } ] },
  { "id": 6, "name": "Door", "position": [0, -3, 0],
    "components": [ { "type": "BoxCollider2D", "size": [1, 1] },
      { "type": "Fsm", "fsmName": "Door", "states": [ { "name": "Shut" } ] } ] }
] })";

// Sorted, because the tests compare whole lists and do not care about the order of moves or rings.
// Duplicates stay in, so an object ringed twice would fail the comparison.
Names NamesOf(const std::vector<engine::GameObject*>& objects) {
    Names names;
    for (engine::GameObject* o : objects)
        names.push_back(o->Name());
    std::sort(names.begin(), names.end());
    return names;
}

Names MoveTargets() {
    std::vector<engine::GameObject*> targets;
    for (const LevelMove& move : ListLevelMoves())
        targets.push_back(move.target.Get());
    return NamesOf(targets);
}

// A missing director or input module counts as not locked.
bool InputLocked() {
    Vela::VLDirector* director = Vela::VLDirector::SP();
    return director && director->VLInputModule() && director->VLInputModule()->Ban();
}

class HotspotHintTest : public game_testing::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        AddScene("Room", kRoom);
        UseLevels(R"([{"ID": "H1", "Path": "Room", "Order": 0, "AnswerID": 1, "NextID": "",
                       "LockType": 0, "Img": ""}])");
        // The scene and the level table come first, since H1 is looked up in the table and its
        // Path names the scene Room. The frames at the end let Box enter Shut, the state that arms
        // its click.
        StartGame();
        LevelManager::SP().CreateLevel("H1");
        Frames(3);
    }
    Names RingedAfterShow() {
        HotspotHint::Show();
        Frames(HotspotHint::kSettleFrames + 1);
        return NamesOf(HotspotHint::Ringed());
    }
    void Tap(const std::string& name) {
        // The name is put between quotes as it is, so it must hold no quote itself. At 60 frames a
        // second the wait of 0.05 s is 3 frames, and the ten frames run below leave room for
        // press, release and the machine's answer.
        auto script = engine::InputScript::Parse("press \"" + name + "\"\nwait 0.05\nrelease \"" +
                                                 name + "\"\n");
        ASSERT_TRUE(script);
        engine::PlayedScript played = engine::PlayInputScript(*app, std::move(*script));
        Frames(10);
        EXPECT_EQ(played.Failures(), 0);
        played.Stop();
    }
};

TEST_F(HotspotHintTest, RingsWhatTheLevelOffersBeforeAndAfterAMove) {
    // Key is inactive, Poster has no machine and Door's machine has no TGClickEvent, which leaves
    // Box as the one thing to touch.
    EXPECT_EQ(MoveTargets(), Names{"Box"});
    EXPECT_EQ(RingedAfterShow(), Names{"Box"});
    EXPECT_TRUE(InputLocked());
    EXPECT_NE(engine::GameObject::Find("HotspotRing"), nullptr);

    // The frames already spent in RingedAfterShow come on top, so at 60 frames a second this is
    // past the hint's kSeconds.
    Frames(static_cast<int>(HotspotHint::kSeconds * 60) + 2);
    EXPECT_FALSE(HotspotHint::Showing());
    EXPECT_FALSE(InputLocked());
    EXPECT_EQ(engine::GameObject::Find("HotspotRing"), nullptr);

    // The tap has to wait until the hint is gone, as input is locked while it shows. It moves Box
    // to Open, which activates Key and has no click action of its own, so the offer passes from
    // Box to Key.
    Tap("Box");
    EXPECT_EQ(MoveTargets(), Names{"Key"});
    EXPECT_EQ(RingedAfterShow(), Names{"Key"});
}

TEST_F(HotspotHintTest, ShowingTheRingsChangesNothingOfThePuzzle) {
    RingedAfterShow();
    Frames(static_cast<int>(HotspotHint::kSeconds * 60) + 2);
    // Still the same offer: nothing was opened, armed or disarmed by looking.
    EXPECT_EQ(MoveTargets(), Names{"Box"});
    // Key is in the scene from the start but inactive, and Find passes over inactive objects;
    // finding it would mean that Box had opened.
    EXPECT_FALSE(engine::GameObject::Find("Key"));
}

}  // namespace

// The room of assets/FSM.md's first example, built from the document's own
// text and clicked through the director as a player would: the example a
// designer copies must load without a warning and work.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_reader.h"
#include "fsm/fsm_component.h"
#include "fsm/fsm_debug.h"
#include "fsm/state_machine.h"
#include "shipped_demo_fixture.h"

namespace {

// Returns the text between the first json fence and the next closing fence, without the fences: a
// block holding {} gives {} and its line break. No opening fence gives an empty string; an
// unclosed block runs to the end of the document, as substr cuts the oversized length.
std::string FirstJsonBlock(const std::string& markdown) {
    const std::string open = "```json\n";
    const std::size_t start = markdown.find(open);
    if (start == std::string::npos)
        return {};
    const std::size_t end = markdown.find("```", start + open.size());
    return markdown.substr(start + open.size(), end - start - open.size());
}

class FsmDocExample : public Vela::testing::ShippedDemoFixture<640, 1136> {
protected:
    void SetUp() override {
        ShippedDemoFixture::SetUp();
        // Comes after the base SetUp, which prepares the app that this call installs into.
        fsm::InstallFsm(*app, false);
    }
    void TearDown() override {
        // The provider is static and would outlive this test, handing the example room to later
        // ones.
        engine::SceneManager::SetProvider({});
        ShippedDemoFixture::TearDown();
    }
};

TEST_F(FsmDocExample, TheDrawerLoadsCleanlyAndOpensWhenClicked) {
    const char* assets = std::getenv("ESCAPE_ASSETS");
    ASSERT_NE(assets, nullptr);
    std::ifstream in(std::string(assets) + "/FSM.md");
    std::stringstream doc;
    doc << in.rdbuf();
    const std::string room = FirstJsonBlock(doc.str());
    ASSERT_FALSE(room.empty()) << "no json example in FSM.md";
    // The provider ignores the requested name and returns the example for any scene. It holds its
    // own copy of the text.
    engine::SceneManager::SetProvider(
        [room](std::string_view) -> std::shared_ptr<const engine::SceneDef> {
            auto read = engine::ReadSceneDef(room, "Scenes/FsmExample.json");
            // The message is evaluated only on failure, so front() is not called on an empty list.
            EXPECT_TRUE(read.issues.empty()) << read.issues.front().Text();
            return std::make_shared<engine::SceneDef>(std::move(read.scene));
        });

    // Capturing starts before the scene loads, so warnings raised while loading are caught.
    engine::LogCapture log;
    ASSERT_TRUE(app->Start("FsmExample"));
    Frames(2);
    // Anything above Info fails, but only for lines logged before the click.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
    engine::GameObject* drawer = engine::GameObject::Find("Drawer");
    ASSERT_NE(drawer, nullptr);
    fsm::Fsm* machine = fsm::Fsm::Find(drawer, "Drawer");
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->Machine().ActiveStateName(), "Closed");

    auto click = engine::InputScript::Parse("press @Drawer\nwait 0.05\nrelease @Drawer\n");
    ASSERT_TRUE(click);
    engine::PlayInputScript(*app, *click);
    // Gives the scripted press and release, 0.05 seconds apart, frames to play out and the machine
    // time to change state.
    Frames(10);
    EXPECT_EQ(machine->Machine().ActiveStateName(), "Open");
    auto* renderer = drawer->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Compares addresses, not pictures: the renderer must hold the very sprite object that Load
    // returns for this path.
    EXPECT_EQ(renderer->GetSprite().Get(),
              engine::Resources::Load<engine::Sprite>("Sprites/Sandbox/gem").get());
}

}  // namespace

#pragma once

// A running game layer for the level interaction tests: a director with a
// launch class that starts only the two drag managers, a temporary assets
// folder (engine configuration, build settings, UI canvas, the drag
// templates, a bag item table and an item atlas), scenes given as JSON texts,
// input fed frame by frame as touches or as the mouse, and a log of the game
// events raised.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/temp_folder.h"
#include "support/app_fixture.h"

namespace engine {
class GameObject;
}
namespace Vela {
class VLEventArgs;
}
namespace fsm {
class Fsm;
}

namespace interact_test {

/// Game event tags and their arguments, as text: "GameTouchBan false".
struct EventLog {
    std::vector<std::string> lines;
    void On(const std::string& tag, const Vela::VLEventArgs& args);
};

class InteractFixture : public engine::testing::AppFixture {
public:
    void SetUp() override;
    void TearDown() override;

    /// Writes a file under the temporary assets root.
    void WriteAsset(const std::string& name, const std::string& text);
    /// A scene the provider hands out by name (listed in the build settings).
    void AddScene(const std::string& name, const std::string& json);
    /// Loads a scene and runs one frame, so its machines have started.
    void Open(const std::string& name);
    /// A scene with a main camera at the origin (100 pixels per unit on the
    /// 640 x 1136 test screen) and the given objects' JSON, comma-separated.
    static std::string Scene(const std::string& objects);
    /// A scene object at (x, y) hit by pointer rays (a 1 x 1 box collider),
    /// with the given components' JSON, comma-separated.
    static std::string Box(const std::string& name, float x, float y,
                           const std::string& components = "", int order = 0);
    /// An "Fsm" component entry: name, start state, events, the states' JSON
    /// and any further members (",\"variables\": {...}").
    static std::string Machine(const std::string& name, const std::string& events,
                               const std::string& states, const std::string& extra = "");

    void Step(int frames = 1, float dt = 1.0f / 60.0f);

    // Input, applied at the start of the next frame.
    void Feed(std::function<void(engine::InputState&)> feed);
    void Press(engine::Vector2 at, int finger = 0);
    void Move(engine::Vector2 to, int finger = 0);
    void Release(engine::Vector2 at, int finger = 0);
    /// Press, then move in `steps` frames to `to`, then release there.
    void DragTo(engine::Vector2 from, engine::Vector2 to, int steps = 6);
    /// Plays the mouse with touch support off (a desktop).
    void MouseMode();
    bool TouchMode() const { return touchMode_; }

    /// The screen point of a world point, and of an object's position.
    engine::Vector2 ScreenAt(float x, float y) const;
    engine::Vector2 ScreenOf(const std::string& objectName) const;
    /// The screen point of a UI object's pivot.
    engine::Vector2 ScreenOfUI(const std::string& objectName) const;

    /// Lifts bag item `itemID` as the bag does: a "DragItem" image on the UI
    /// canvas and its record, handed to the drag manager. Null when the item
    /// has no record.
    engine::GameObject* LiftItem(int itemID);

    engine::GameObject* Object(const std::string& name) const;
    fsm::Fsm* FsmOf(const std::string& objectName, const std::string& fsmName = "") const;
    std::string StateOf(const std::string& objectName) const;

    /// The lines logged so far with `part` in them.
    std::vector<std::string> Logged(const std::string& part) const;
    bool Raised(const std::string& line) const;
    int Count(const std::string& line) const;

    std::shared_ptr<EventLog> events = std::make_shared<EventLog>();
    std::vector<std::string> analytics;
    int interstitials = 0;
    engine::testing_io::TempFolder assets;

private:
    std::string savedRoot_;
    std::map<std::string, std::string> scenes_;
    std::vector<std::function<void(engine::InputState&)>> pending_;
    std::unique_ptr<engine::LogCapture> log_;
    bool touchMode_ = true;
};

}  // namespace interact_test

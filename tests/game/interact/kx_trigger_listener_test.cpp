// The game's drag listener on a scene object: its handlers fire past the drag
// threshold, and it hears nothing while disarmed.

#include "game/drag/kx_trigger_listener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/input_fixture.h"

namespace input_test {
namespace {

/// Appends "label:event" for each drag listener call.
using KXTriggerListenerInput = InputFixture;

struct DragLog {
    std::vector<std::string>* log;
    void Begin(PointerEventData&) { log->push_back("begin"); }
    void Drag(PointerEventData&) { log->push_back("drag"); }
    void End(PointerEventData&) { log->push_back("end"); }
    void Up(PointerEventData&) { log->push_back("up"); }
    void Click(PointerEventData&) { log->push_back("click"); }
};

TEST_F(KXTriggerListenerInput, DragListenerBeginsPastTheThresholdAndHearsNothingWhileDisarmed) {
    GameObject* item = Box("Item", 0, 0);
    KXTriggerListener* listener = KXTriggerListener::Get(item);
    EXPECT_EQ(KXTriggerListener::Get(item), listener);
    auto owner = std::make_shared<DragLog>(DragLog{&log});
    listener->onBeginDrag.Add(KXTriggerListener::Handler::Bind(owner, &DragLog::Begin));
    listener->onDrag.Add(KXTriggerListener::Handler::Bind(owner, &DragLog::Drag));
    listener->onEndDrag.Add(KXTriggerListener::Handler::Bind(owner, &DragLog::End));
    listener->onUp.Add(KXTriggerListener::Handler::Bind(owner, &DragLog::Up));
    listener->onClick.Add(KXTriggerListener::Handler::Bind(owner, &DragLog::Click));

    const Vector2 start = At(0, 0);
    Frame(0.016f, [&](InputState& s) { s.TouchDown(0, start); });
    Frame(0.016f, [&](InputState& s) { s.TouchMove(0, start + Vector2{5, 0}); });
    EXPECT_TRUE(log.empty()) << "under the drag threshold";
    Frame(0.016f, [&](InputState& s) { s.TouchMove(0, start + Vector2{30, 0}); });
    Frame(0.016f, [&](InputState& s) { s.TouchUp(0, start + Vector2{30, 0}); });
    // Pressed and dragged object are one: the release still counts as its click.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "drag", "up", "click", "end"}));

    log.clear();
    Frame();
    listener->RaycasetValid = false;
    Frame(0.016f, [&](InputState& s) { s.TouchDown(0, start); });
    Frame(0.016f, [&](InputState& s) { s.TouchMove(0, start + Vector2{30, 0}); });
    Frame(0.016f, [&](InputState& s) { s.TouchUp(0, start + Vector2{30, 0}); });
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace input_test

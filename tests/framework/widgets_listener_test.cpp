/*
 * Checks the handler lists of VLEventTriggerListener by calling its pointer methods directly, with
 * no input module or frame loop in between. Each handler is a component on an object of its own
 * and writes "label@object" to the one log the fixture owns, so a single vector comparison shows
 * who ran, in which order and for which object. The world is cleared before and after each test,
 * so objects from one test cannot appear in the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/events/event_data.h"
#include "framework/widgets/vl_event_trigger_listener.h"

namespace {

using namespace engine;
using Vela::VLEventTriggerListener;

/// Appends its label for every call; can change the list it is called from.
class Handler : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    VLEventTriggerListener* listener = nullptr;
    bool removeSelf = false;
    bool addAnother = false;

    void OnEvent(GameObject* go, PointerEventData&) {
        // Written before the list is changed, so a handler that removes itself still appears in
        // the log for the event that removed it. The log pointer is not checked, so it has to be
        // set before the first event; MakeHandler does that.
        log->push_back(label + "@" + go->Name());
        if (removeSelf)
            listener->OnClick.Remove(Delegate());
        if (addAnother)
            listener->OnClick.Add(Delegate());
    }
    // Binds a new delegate on each call. Remove still finds the one added earlier because
    // delegates bound to the same object and method match, so nobody has to keep the added value.
    VLEventTriggerListener::VoidDelegate1 Delegate() {
        return VLEventTriggerListener::VoidDelegate1::Bind(this, &Handler::OnEvent);
    }
};

class Listener : public ::testing::Test {
protected:
    void SetUp() override { World::Get().Clear(); }
    void TearDown() override { World::Get().Clear(); }

    Handler* MakeHandler(const std::string& label) {
        auto* h = GameObject::Create(label)->AddComponent<Handler>();
        h->log = &log;
        h->label = label;
        return h;
    }

    std::vector<std::string> log;
    PointerEventData e;
};

TEST_F(Listener, GetReturnsTheListenerAlreadyThere) {
    GameObject* go = GameObject::Create("Go");
    VLEventTriggerListener* first = VLEventTriggerListener::Get(go);
    EXPECT_EQ(VLEventTriggerListener::Get(go), first);
    EXPECT_EQ(go->GetComponents<VLEventTriggerListener>().size(), 1u);
    // A null object gives a null listener; there is nothing to add one to.
    EXPECT_EQ(VLEventTriggerListener::Get(nullptr), nullptr);
    EXPECT_TRUE(first->IsRaycastValid()) << "armed when created";
}

TEST_F(Listener, EachEventCallsItsOwnListInOrderWithTheListenersObject) {
    GameObject* go = GameObject::Create("Go");
    auto* listener = VLEventTriggerListener::Get(go);
    Handler* a = MakeHandler("a");
    Handler* b = MakeHandler("b");
    listener->OnClick.Add(a->Delegate());
    listener->OnClick.Add(b->Delegate());
    listener->OnDown.Add(b->Delegate());
    listener->OnPointerClick(e);
    listener->OnPointerDown(e);
    // These three lists are empty, so the calls must leave the log alone.
    listener->OnPointerUp(e);
    listener->OnPointerEnter(e);
    listener->OnPointerExit(e);
    EXPECT_EQ(log, (std::vector<std::string>{"a@Go", "b@Go", "b@Go"}));
}

TEST_F(Listener, HandlerAddedTwiceAndRemovedOnceStillRunsOnce) {
    auto* listener = VLEventTriggerListener::Get(GameObject::Create("Go"));
    Handler* a = MakeHandler("a");
    listener->OnClick.Add(a->Delegate());
    listener->OnClick.Add(a->Delegate());
    listener->OnClick.Remove(a->Delegate());
    listener->OnPointerClick(e);
    EXPECT_EQ(log, (std::vector<std::string>{"a@Go"}));
}

TEST_F(Listener, ChangesMadeByAHandlerTakeEffectFromTheNextEvent) {
    auto* listener = VLEventTriggerListener::Get(GameObject::Create("Go"));
    Handler* remover = MakeHandler("r");
    Handler* adder = MakeHandler("n");
    Handler* after = MakeHandler("z");
    remover->listener = adder->listener = listener;
    remover->removeSelf = true;
    adder->addAnother = true;
    listener->OnClick.Add(remover->Delegate());
    listener->OnClick.Add(adder->Delegate());
    listener->OnClick.Add(after->Delegate());
    listener->OnPointerClick(e);
    // The first click runs the list as it stood when the event began: r is called although it
    // removes itself, and the second n added meanwhile is not called yet.
    EXPECT_EQ(log, (std::vector<std::string>{"r@Go", "n@Go", "z@Go"}));
    log.clear();
    // Without this the second click would append yet another n. The list is now n, z, n.
    adder->addAnother = false;
    listener->OnPointerClick(e);
    EXPECT_EQ(log, (std::vector<std::string>{"n@Go", "z@Go", "n@Go"}));
}

TEST_F(Listener, HandlerOfADestroyedObjectIsSkipped) {
    auto* listener = VLEventTriggerListener::Get(GameObject::Create("Go"));
    Handler* a = MakeHandler("a");
    Handler* b = MakeHandler("b");
    listener->OnClick.Add(a->Delegate());
    listener->OnClick.Add(b->Delegate());
    // The delegate of a stays in the list; only its object is gone.
    DestroyImmediate(a->GetGameObject());
    listener->OnPointerClick(e);
    EXPECT_EQ(log, (std::vector<std::string>{"b@Go"}));
}

}  // namespace

/*
 * Tests the event manager, which keeps a list of listeners per tag and calls it from the newest
 * entry to the oldest. Removing a listener marks its entry, which is skipped from then on; Update
 * later takes it out by moving the last entry into its place, which changes the call order. The
 * tests register labelled listeners, dispatch a tag and compare the labels written to a shared
 * log, before and after Update.
 */
#include "framework/event_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace {

using Vela::VLEventArgs;
using Vela::VLEventHandler;
using Vela::VLEventManager;
using Vela::VLObjectRef;

// An engine object that records which listener ran, into a shared log.
struct Listener : engine::Object {
    Listener(std::string n, std::vector<std::string>* log) : label(std::move(n)), calls(log) {}
    void OnEvent(const std::string&, const VLEventArgs&) { calls->push_back(label); }
    // The added apostrophe tells in the log which of the two handlers was called.
    void OnOther(const std::string&, const VLEventArgs&) { calls->push_back(label + "'"); }
    VLEventHandler Handler() { return VLEventHandler::Bind(this, &Listener::OnEvent); }

    std::string label;
    std::vector<std::string>* calls;
};

// Listeners made here hold a pointer to calls, so they must not be called once the fixture is
// gone.
class EventManagerTest : public ::testing::Test {
protected:
    std::unique_ptr<Listener> Make(const std::string& label) {
        return std::make_unique<Listener>(label, &calls);
    }
    // Empties the log before the dispatch, so the result holds the calls of this one run.
    std::vector<std::string> Run(const std::string& tag) {
        calls.clear();
        events.ExecuteEvent(tag);
        return calls;
    }

    VLEventManager events;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// The list is [A, B, C, D] and is walked from the back, hence D, C, B, A.
TEST_F(EventManagerTest, DispatchesNewestFirstAndCopiesLastIntoARemovedPlace) {
    auto a = Make("A"), b = Make("B"), c = Make("C"), d = Make("D");
    for (Listener* l : {a.get(), b.get(), c.get(), d.get()})
        events.AddEvent("T", l->Handler(), l);
    EXPECT_EQ(Run("T"), (Calls{"D", "C", "B", "A"}));

    events.RemoveEvent("T", b.get());
    EXPECT_EQ(Run("T"), (Calls{"D", "C", "A"})) << "a pending removal is skipped at once";
    events.Update();
    EXPECT_EQ(Run("T"), (Calls{"C", "D", "A"})) << "D moved into B's place: [A, D, C]";
    // B had no other tag, so Update drops its target entry as well.
    EXPECT_EQ(events.TargetMaps().count(VLObjectRef(b.get())), 0u);
}

// Target and tag identify a registration, not the handler: the second call brings another handler,
// yet A is logged rather than A'.
TEST_F(EventManagerTest, SecondRegistrationForSameTargetAndTagIsIgnored) {
    auto a = Make("A");
    events.AddEvent("T", a->Handler(), a.get());
    events.AddEvent("T", VLEventHandler::Bind(a.get(), &Listener::OnOther), a.get());
    EXPECT_EQ(Run("T"), (Calls{"A"}));
    EXPECT_EQ(events.TagMaps().at("T").size(), 1u);
}

// Adding the pair again cancels the pending removal instead of making a new entry, so the newly
// passed handler is dropped.
TEST_F(EventManagerTest, ReAddingAPendingRemovalRevivesItWithItsFirstHandler) {
    auto a = Make("A");
    events.AddEvent("T", a->Handler(), a.get());
    events.RemoveEvent("T", a.get());
    events.AddEvent("T", VLEventHandler::Bind(a.get(), &Listener::OnOther), a.get());
    EXPECT_TRUE(events.RemoveList().empty());
    events.Update();
    EXPECT_EQ(Run("T"), (Calls{"A"})) << "kept, with the first handler";
}

// Listener whose handler changes the registrations while the tag is dispatched.
struct Meddler : engine::Object {
    VLEventManager* events = nullptr;
    std::vector<std::string>* calls = nullptr;
    // Has to be set for the add, revive and remove-other actions, which use it without a check.
    Listener* late = nullptr;
    std::string action;
    int nested = 0;

    void OnEvent(const std::string& tag, const VLEventArgs&) {
        // Logged before the action is taken, so calls caused by the action come after M.
        calls->push_back("M");
        if (action == "remove-self")
            events->RemoveEvent(tag, this);
        if (action == "add" || action == "revive")
            events->AddEvent(tag, late->Handler(), late);
        if (action == "remove-other")
            events->RemoveEvent(tag, late);
        // The counter lets just the first call start the inner dispatch.
        if (action == "nested" && nested++ == 0)
            events->ExecuteEvent("Inner");
    }
};

TEST_F(EventManagerTest, HandlersMayChangeRegistrationsDuringADispatch) {
    struct Case {
        const char* action;
        Calls first, second, afterUpdate;
    };
    const Case cases[] = {
        // Calls itself this time, is skipped next time, and leaves at Update.
        {"remove-self", {"A", "M", "B"}, {"A", "B"}, {"A", "B"}},
        // The new listener goes to the end: first called at the next dispatch.
        {"add", {"A", "M", "B"}, {"L", "A", "M", "B"}, {"L", "A", "M", "B"}},
        // Removing an entry not yet reached skips it in this very dispatch; at
        // Update the last entry (A) moves into its place: [A, B, M].
        {"remove-other", {"A", "M", "B"}, {"A", "M", "B"}, {"M", "B", "A"}},
        // A pending entry below the meddler, revived by it, is called by this very
        // dispatch and is not removed at Update.
        {"revive", {"A", "M", "B", "L"}, {"A", "M", "B", "L"}, {"A", "M", "B", "L"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // A manager of its own for each case keeps entries and pending removals from leaking into
        // the next.
        VLEventManager local;
        calls.clear();
        auto b = Make("B"), a = Make("A"), late = Make("L");
        Meddler m;
        m.events = &local;
        m.calls = &calls;
        m.late = late.get();
        m.action = c.action;
        if (m.action == "remove-other" || m.action == "revive") {
            // The late listener sits below the meddler, so it runs after it.
            local.AddEvent("T", late->Handler(), late.get());
        }
        // Leaves L pending at the bottom, giving [L, B, M, A]. The walk calls A, then M, which
        // revives L before the walk gets down to it.
        if (m.action == "revive")
            local.RemoveEvent("T", late.get());
        // Added in the order B, M, A so that the meddler sits in the middle, with one listener
        // called before it and one after.
        local.AddEvent("T", b->Handler(), b.get());
        local.AddEvent("T", VLEventHandler::Bind(&m, &Meddler::OnEvent), &m);
        local.AddEvent("T", a->Handler(), a.get());

        local.ExecuteEvent("T");
        EXPECT_EQ(calls, c.first);
        // The add is done once; the other actions stay on and must do no harm when repeated.
        m.action = m.action == "add" ? "" : m.action;
        calls.clear();
        local.ExecuteEvent("T");
        EXPECT_EQ(calls, c.second);
        local.Update();
        calls.clear();
        // The last dispatch is there to read the order left by Update, so the meddler must change
        // nothing.
        m.action.clear();
        local.ExecuteEvent("T");
        EXPECT_EQ(calls, c.afterUpdate);
    }
}

TEST_F(EventManagerTest, NestedDispatchRunsToCompletionFirst) {
    auto a = Make("A"), inner = Make("I");
    Meddler m;
    m.events = &events;
    m.calls = &calls;
    m.action = "nested";
    events.AddEvent("T", a->Handler(), a.get());
    events.AddEvent("T", VLEventHandler::Bind(&m, &Meddler::OnEvent), &m);
    events.AddEvent("Inner", inner->Handler(), inner.get());
    EXPECT_EQ(Run("T"), (Calls{"M", "I", "A"}));
}

// A is registered under two tags and leaves both. The list for U stays in the map, empty, and
// dispatching it does nothing, as with a tag that was never registered.
TEST_F(EventManagerTest, RemoveAllDropsTheTargetButKeepsItsTagLists) {
    auto a = Make("A"), b = Make("B");
    events.AddEvent("T", a->Handler(), a.get());
    events.AddEvent("U", VLEventHandler::Bind(a.get(), &Listener::OnOther), a.get());
    events.AddEvent("T", b->Handler(), b.get());
    events.RemoveAllEvent(a.get());
    events.Update();
    EXPECT_EQ(events.TargetMaps().count(VLObjectRef(a.get())), 0u);
    ASSERT_EQ(events.TagMaps().count("U"), 1u);
    EXPECT_TRUE(events.TagMaps().at("U").empty());
    EXPECT_EQ(Run("T"), (Calls{"B"}));
    EXPECT_EQ(Run("U"), Calls{});
    EXPECT_EQ(Run("never registered"), Calls{});
    events.RemoveEvent("T", a.get());  // no list: nothing happens
    events.RemoveAllEvent(a.get());
    // Removing a target that is no longer registered must not queue a removal.
    EXPECT_TRUE(events.RemoveList().empty());
}

TEST_F(EventManagerTest, DestroyedListenerIsNeverCalledAndIsDropped) {
    auto a = Make("A"), b = Make("B");
    events.AddEvent("T", a->Handler(), a.get());
    events.AddEvent("T", b->Handler(), b.get());
    // Destroyed without any RemoveEvent. The entry is skipped at once, and Update clears it from
    // the tag list and the target map.
    b.reset();
    EXPECT_EQ(Run("T"), (Calls{"A"}));
    events.Update();
    EXPECT_EQ(events.TagMaps().at("T").size(), 1u);
    EXPECT_EQ(events.TargetMaps().size(), 1u);
}

TEST_F(EventManagerTest, PlainSharedListenersAndFreeHandlersWork) {
    static std::vector<std::string>* freeLog = nullptr;
    freeLog = &calls;
    struct Plain {
        std::vector<std::string>* log;
        void On(const std::string& tag, const VLEventArgs& args) {
            // Reads the first argument without a check, so each dispatch to this handler must pass
            // a string there.
            log->push_back(tag + *args.GetString(0));
        }
    };
    auto plain = std::make_shared<Plain>(Plain{&calls});
    events.AddEvent("T", VLEventHandler::Bind(plain, &Plain::On), plain);
    // The address of token does nothing but identify the registration of the free handler, which
    // has no object of its own.
    int token = 0;
    events.AddEvent(
        "T", [](const std::string&, const VLEventArgs&) { freeLog->push_back("free"); },
        VLObjectRef::Unowned(&token));
    calls.clear();
    events.ExecuteEvent("T", {"!"});
    EXPECT_EQ(calls, (Calls{"free", "T!"}));
    // This was the last owner: the manager does not keep a shared listener alive, so its handler
    // is skipped from here on.
    plain.reset();
    calls.clear();
    events.ExecuteEvent("T", {"!"});
    EXPECT_EQ(calls, (Calls{"free"}));
}

}  // namespace

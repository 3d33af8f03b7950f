/*
 * Drives VLDialogManager through whole conversations: a dialog is shown with a bound handler, a
 * service supplies the id, and a later reply with that id reaches the handler. The Dialogs fixture
 * puts the manager over the desktop plug-in, whose Submit and Cancel stand for the player's
 * clicks; FixedIds replaces it where a test must choose the ids. Desktop replies come from a
 * worker, so a test calls Deliver before it looks at the answers. The entries left in Delegates
 * show which dialogs still wait.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/type_registry.h"
#include "framework/plugin_sdk/vl_dialog_manager.h"
#include "framework/plugin_sdk/vl_dialog_plugin.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "plugin/desktop/desktop_system.h"
#include "support/app_fixture.h"

namespace {

using Vela::VLDialogManager;

// Records each answer with the thread it came on, so tests can check the count, the order and the
// thread together.
class Handler : public engine::Behaviour {
public:
    std::vector<bool> answers;
    std::vector<std::thread::id> threads;
    void On(bool b) {
        answers.push_back(b);
        threads.push_back(std::this_thread::get_id());
    }
    Vela::VLDialogHandle Bind() { return Vela::VLDialogHandle::Bind(this, &Handler::On); }
};

// A dialog service that hands out the ids it is told to.
struct FixedIds : Vela::VLPluginSDK::VLDialogPlugin {
    std::vector<int> ids;
    std::vector<int> dismissed;
    // Takes ids from the front, so the list must hold at least one id for each dialog shown;
    // front() on an empty vector is undefined.
    int Next() {
        int id = ids.front();
        ids.erase(ids.begin());
        return id;
    }
    int VLShowDialog(const std::string&, const std::string&) override { return Next(); }
    int VLShowDialogClose(const std::string&, const std::string&, const std::string&) override {
        return Next();
    }
    int VLShowDialogOK(const std::string&, const std::string&, const std::string&,
                       const std::string&) override {
        return Next();
    }
    void VLDissmissDialog(int id) override { dismissed.push_back(id); }
};

// The dialog manager over the desktop plug-in (no overlay: answers come from the hooks).
class Dialogs : public engine::testing::AppFixture {
public:
    void SetUp() override {
        AppFixture::SetUp();
        // The manager's type is registered before SP() is first called, and the plug-in is in
        // place before any dialog is shown.
        VLDialogManager::RegisterType(engine::TypeRegistry::Main());
        desktop = std::make_shared<Vela::Desktop::DesktopSystem>();
        Vela::VLPluginSDK::VLPluginSDKMgr::Init(desktop);
        manager = VLDialogManager::SP();
        handler = engine::GameObject::Create("Handler")->AddComponent<Handler>();
    }
    void TearDown() override {
        // Lets the worker finish before the plug-in is taken away and the app is torn down.
        desktop->WaitIdle();
        VLDialogManager::Plugin(nullptr);
        AppFixture::TearDown();
    }
    // The worker's reply, then the frame that delivers it.
    void Deliver() {
        // Both steps are needed: waiting only gets the reply posted, and the frame after it calls
        // the handler.
        desktop->WaitIdle();
        Frames(1);
    }

    std::shared_ptr<Vela::Desktop::DesktopSystem> desktop;
    VLDialogManager* manager = nullptr;
    Handler* handler = nullptr;
};

TEST_F(Dialogs, TheManagerLivesOnAHiddenObjectKeptAcrossLoads) {
    engine::GameObject* go = engine::GameObject::Find("VLDialogManager");
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->HideInHierarchy());
    EXPECT_EQ(VLDialogManager::SP(), manager);
    EXPECT_FALSE(manager->OKLable.empty());
}

TEST_F(Dialogs, ASubmitAnswersOnceThenTheIdIsUnknown) {
    auto dialog = manager->ShowDialogOK("t", "m", "ok", "no", handler->Bind());
    EXPECT_EQ(dialog->ID, 1);
    ASSERT_TRUE(desktop->Submit(dialog->ID));
    Deliver();
    EXPECT_EQ(handler->answers, std::vector<bool>{true});

    engine::LogCapture log;
    // The first answer used up the entry, so the same id is now refused and the handler is not
    // called twice.
    manager->OnSubmit("1");
    EXPECT_TRUE(log.Contains("undefined id:1"));
    EXPECT_EQ(handler->answers, std::vector<bool>{true});
}

TEST_F(Dialogs, CancelAndDismissAnswerFalse) {
    auto a = manager->ShowDialogClose("", "m", "close", handler->Bind());
    auto b = manager->ShowDialog("", "m", handler->Bind());
    desktop->Cancel(a->ID);
    Deliver();
    // The false answer comes from the manager's side here, which is why two answers are expected
    // from a single Cancel.
    b->Destroy();  // dismissed by the game: the service sends nothing back
    Deliver();
    EXPECT_EQ(handler->answers, (std::vector<bool>{false, false}));
    EXPECT_TRUE(desktop->OpenDialogs().empty());
    EXPECT_TRUE(manager->Delegates()->empty());

    engine::LogCapture log;
    manager->DissmissDialog(42);
    EXPECT_TRUE(log.Contains("undefined id:42"));
}

TEST_F(Dialogs, MalformedIdsAreLoggedAndChangeNothing) {
    auto dialog = manager->ShowDialogOK("", "m", "ok", "no", handler->Bind());
    ASSERT_EQ(dialog->ID, 1);
    // Dialog 1 is open, so a lenient parser that took " 1", "+1" or "1abc" as 1 would answer it.
    // The last text is too large for a 32-bit int.
    for (const char* text : {"abc", "", " 1", "1 ", "1.0", "0x1", "+1", "1abc", "99999999999999"}) {
        engine::LogCapture log;
        manager->OnSubmit(text);
        manager->OnCancel(text);
        // Two lines for each text: one from OnSubmit and one from OnCancel.
        EXPECT_EQ(log.Count(std::string("undefined id:") + text), 2) << '"' << text << '"';
    }
    EXPECT_TRUE(handler->answers.empty());
    EXPECT_EQ(manager->Delegates()->size(), 1u);
}

TEST_F(Dialogs, ARepeatedIdClosesTheOlderAndKeepsTheNewer) {
    auto ids = std::make_shared<FixedIds>();
    // Two dialogs share id 7 and the third show fails with -1. The second show answers the old
    // handler false and takes over the entry, so OnSubmit("7") reaches only the newer one.
    ids->ids = {7, 7, -1};
    VLDialogManager::Plugin(ids);
    auto* newer = engine::GameObject::Create("Newer")->AddComponent<Handler>();
    manager->ShowDialog("", "old", handler->Bind());
    manager->ShowDialog("", "new", newer->Bind());
    EXPECT_EQ(handler->answers, std::vector<bool>{false});
    manager->OnSubmit("7");
    EXPECT_EQ(newer->answers, std::vector<bool>{true});

    // No dialog came up: nothing is stored and the handler hears false at once.
    auto failed = manager->ShowDialog("", "none", newer->Bind());
    EXPECT_EQ(failed->ID, -1);
    EXPECT_EQ(newer->answers, (std::vector<bool>{true, false}));
    EXPECT_TRUE(manager->Delegates()->empty());
}

TEST_F(Dialogs, AShowAfterDestroyStartsAfresh) {
    manager->ShowDialog("", "m", handler->Bind());
    manager->Destroy();
    // Destroy leaves no table at all, not an empty one; the next show has to create it again.
    EXPECT_EQ(manager->Delegates(), nullptr);
    engine::LogCapture log;
    manager->OnSubmit("1");  // forgotten
    EXPECT_TRUE(log.Contains("undefined id:1"));
    auto again = manager->ShowDialog("", "m", handler->Bind());
    ASSERT_NE(manager->Delegates(), nullptr);
    EXPECT_EQ(manager->Delegates()->count(again->ID), 1u);
}

TEST_F(Dialogs, AReplyFromAnotherThreadReachesTheHandlerOnTheMainThread) {
    auto dialog = manager->ShowDialogOK("", "m", "ok", "no", handler->Bind());
    std::string id = std::to_string(dialog->ID);
    std::thread java([id] { VLDialogManager::PostReply("OnSubmit", id); });
    java.join();
    // The join proves that PostReply has returned, so an empty list here means the reply was
    // queued and not delivered directly.
    EXPECT_TRUE(handler->answers.empty());  // not on the caller's thread
    Frames(1);
    EXPECT_EQ(handler->answers, std::vector<bool>{true});
    EXPECT_EQ(handler->threads, std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(Dialogs, AnAnswerForAGoneOwnerIsDropped) {
    auto dialog = manager->ShowDialogClose("", "m", "close", handler->Bind());
    engine::Destroy(handler->GetGameObject());
    // Destruction is carried out by the frame, so the owner is really gone before the reply is
    // sent.
    Frames(1);
    desktop->Cancel(dialog->ID);
    engine::LogCapture log;
    Deliver();
    EXPECT_TRUE(log.Contains("gone"));
    // The entry is removed even though nobody could be told the answer.
    EXPECT_TRUE(manager->Delegates()->empty());
}

}  // namespace

/*
 * Sends dialog calls from the C++ manager through the Android plug-in into a Java class, and sends
 * answers back the other way. The fixture installs the plug-in, binds an answer recorder to a game
 * object and empties Java's call list before each test body. Outgoing calls are checked as text
 * taken from that list. Incoming replies start on Java threads and reach a C++ handler when the
 * next frame runs, so a test has to wait for the threads first and step a frame second.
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
#include "framework/plugin_sdk/android/java_bridge.h"
#include "framework/plugin_sdk/android/utils.h"
#include "framework/plugin_sdk/android/vl_plugin_sdk_android.h"
#include "framework/plugin_sdk/vl_dialog_manager.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "support/app_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using Vela::VLDialogManager;

const Vela::Jni::JavaClass& JavaDialogs() {
    // Looked up on the first call, which has to come after main has started the VM. The object is
    // never deleted, so no JavaClass destructor runs while statics are torn down at exit.
    static const auto* cls = new Vela::Jni::JavaClass(
        Vela::Jni::JavaClass::Find(Vela::VLPluginSDK::Android::Utils::VLDialogManagerClassName));
    return *cls;
}

// Records each answer with the thread it came on. The two vectors grow together, so index i in
// both describes the same call; they have no lock and rely on delivery from one thread.
class Answers : public engine::Behaviour {
public:
    std::vector<bool> answers;
    std::vector<std::thread::id> threads;
    void On(bool b) {
        answers.push_back(b);
        threads.push_back(std::this_thread::get_id());
    }
    Vela::VLDialogHandle Bind() { return Vela::VLDialogHandle::Bind(this, &Answers::On); }
};

// The game's dialog manager over the phone's dialog plug-in (the Java stand-in).
class DialogBridge : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        VLDialogManager::RegisterType(engine::TypeRegistry::Main());
        Vela::VLPluginSDK::VLPluginSDKMgr::Init(
            std::make_shared<Vela::VLPluginSDK::Android::VLPluginSDKAndroid>());
        manager = VLDialogManager::SP();
        answers = engine::GameObject::Create("Answers")->AddComponent<Answers>();
        // Drops whatever calls the set-up itself caused, so a test's own Take() starts from an
        // empty list.
        Take();
    }
    Strings Take() {
        return JavaDialogs().CallStaticObject("Take", "()[Ljava/lang/String;").ToStringList();
    }
    // Java's reply threads have handed over; the next frame delivers.
    void Deliver() {
        // Waiting comes first: a frame run before the Java threads have handed over would find
        // nothing to deliver.
        JavaDialogs().CallStaticVoid("AwaitReplies", "()V");
        Frames(1);
    }

    VLDialogManager* manager = nullptr;
    Answers* answers = nullptr;
};

TEST_F(DialogBridge, TheFourCallsReachTheJavaClassWithTheirTexts) {
    auto a = manager->ShowDialog("标题", "消息");
    auto b = manager->ShowDialogClose("", "No Permission!", "close");
    auto c = manager->ShowDialogOK("Rate", "Like it?", "OK", "Cancel");
    manager->DissmissDialog(b->ID);
    // Only the distance between IDs is fixed, not the first value. If the first dialog gets 5, the
    // others get 6 and 7 and the dismissal must read VLDissmissDialog(6).
    EXPECT_GT(a->ID, 0);
    EXPECT_EQ(b->ID, a->ID + 1);
    EXPECT_EQ(c->ID, a->ID + 2);
    EXPECT_EQ(Take(),
              (Strings{"VLShowDialog(标题, 消息)", "VLShowDialogClose(, No Permission!, close)",
                       "VLShowDialogOK(Rate, Like it?, OK, Cancel)",
                       "VLDissmissDialog(" + std::to_string(b->ID) + ")"}));
}

TEST_F(DialogBridge, AnAnswerFromAJavaThreadReachesTheHandlerOnTheMainThread) {
    auto ok = manager->ShowDialogOK("", "m", "OK", "Cancel", answers->Bind());
    auto no = manager->ShowDialogClose("", "m", "close", answers->Bind());
    JavaDialogs().CallStaticVoid("Submit", "(I)V", {ok->ID});
    JavaDialogs().CallStaticVoid("Cancel", "(I)V", {no->ID});
    JavaDialogs().CallStaticVoid("AwaitReplies", "()V");
    // Both replies have been handed over by now but no frame has run, so a handler called directly
    // from Java would show up here.
    EXPECT_TRUE(answers->answers.empty());  // nothing runs on Java's thread
    Frames(1);
    EXPECT_EQ(answers->answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(answers->threads, (std::vector<std::thread::id>{std::this_thread::get_id(),
                                                              std::this_thread::get_id()}));
    // An answered dialog gives up its registration, whether it was submitted or cancelled.
    EXPECT_TRUE(manager->Delegates()->empty());
}

TEST_F(DialogBridge, ABrokenReplyIsLoggedAndChangesNothing) {
    auto d = manager->ShowDialog("", "m", answers->Bind());
    engine::LogCapture log;
    // Three replies, each broken in one way: an ID that is no number, an unknown reply name with a
    // valid ID, and a null ID.
    JavaDialogs().CallStaticVoid("Reply", "(Ljava/lang/String;Ljava/lang/String;)V",
                                 {"OnSubmit", "abc"});
    JavaDialogs().CallStaticVoid("Reply", "(Ljava/lang/String;Ljava/lang/String;)V",
                                 {"OnDestroy", std::to_string(d->ID)});
    JavaDialogs().CallStaticVoid("Reply", "(Ljava/lang/String;Ljava/lang/String;)V",
                                 {"OnCancel", nullptr});
    Deliver();
    EXPECT_TRUE(log.Contains("undefined id:abc"));
    EXPECT_TRUE(log.Contains("unknown reply \"OnDestroy\""));
    EXPECT_TRUE(answers->answers.empty());
    // The dialog is still waiting: none of the replies used up its registration.
    EXPECT_EQ(manager->Delegates()->size(), 1u);
}

}  // namespace

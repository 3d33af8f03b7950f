/*
 * Drives UI panels through the event manager and checks the order of their life-cycle hooks, where
 * their views sit and what survives a scene load. A controller registered under an id receives
 * events carrying that id, loads its view from a template and moves it onto the director's canvas
 * when shown. The controllers write a line to a shared log in each hook, with the view's state at
 * that moment, so comparing the log proves both the order of the hooks and the steps between them.
 * The later tests cover views that are placed in a scene and tied to a panel by a link component.
 */
#include "framework/ui/ui_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "director_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/canvas.h"
#include "framework/director/director.h"
#include "framework/event_manager.h"
#include "framework/ui/ui_canvas.h"
#include "framework/ui/ui_ctrl_template.h"
#include "framework/ui/ui_event.h"
#include "framework/ui/ui_link.h"

namespace {

using Vela::VLDirector;
using Vela::VLEventManager;
using Vela::VLUIEvent;
using Vela::VLUIMananger;
using Vela::VLUIVo;

class TestView : public Vela::VLUIBaseView {};

using Log = std::vector<std::string>;

// Records its hooks with what the view looked like at that moment.
class TestCtrl : public Vela::VLUICtrlTemplate<TestView> {
public:
    TestCtrl(VLUIVo vo, Log* log) : VLUICtrlTemplate(std::move(vo)), log_(log) {}

    // Called from inside the hooks, so it reports a state halfway through a show or destroy. "at
    // root" means that the view's transform has no parent yet.
    std::string State() const {
        TestView* view = View();
        if (view == nullptr)
            return "no view";
        const bool onCanvas = view->GetTransform()->Parent() != nullptr;
        std::string s = onCanvas ? "on canvas" : "at root";
        s += view->GetGameObject()->ActiveSelf() ? ", active" : ", inactive";
        return s;
    }
    std::string Data() const {
        // get_if gives null when the user data holds something other than a string, and the log
        // line then has no suffix.
        const auto* text = std::get_if<std::string>(&UserData().Get());
        return text ? " [" + *text + "]" : "";
    }

protected:
    void created() override { log_->push_back("created: " + State() + Data()); }
    void showed() override { log_->push_back("showed: " + State() + Data()); }
    void hided() override { log_->push_back("hided: " + State()); }
    void destoryed() override { log_->push_back("destoryed: " + State()); }

private:
    // Borrowed, not owned. It must stay alive as long as hooks can run, and the manager keeps the
    // controller alive through a shared pointer of its own.
    Log* log_;
};

const char* const kPanelTemplate = R"({"objects": [ {"name": "Panel",
    "components": [ {"type": "TestView"} ] } ]})";

class UIManagerTest : public Vela::testing::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        // The templates and scenes below name the component as "TestView", so the type has to be
        // registered before one of them is loaded.
        engine::TypeRegistry::Main().Register<TestView, Vela::VLUIBaseView>("TestView");
        WriteAsset("VLEngineConfig.json", Config());
        WriteAsset("Panels/A.json", kPanelTemplate);
        WriteAsset("Panels/B.json", kPanelTemplate);
        AddScene("Room", CameraScene());
        AddScene("Linked", R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [ {"type": "Camera"} ]},
            {"name": "Placed", "components": [ {"type": "TestView"}, {"type": "VLUILink", "UIID": 7} ]}
        ]})");
        // The config, the templates and the scenes are all in place before the director starts,
        // and the panels are registered only once a scene is loaded.
        StartDirector();
        ASSERT_TRUE(Load("Room"));
        // Panel 1 has order 0 and panel 2 has order 10, so b belongs after a on the canvas
        // whichever is shown first.
        a = Register(1, "Panels/A", 0);
        b = Register(2, "Panels/B", 10);
    }
    // The url has no extension: "Panels/A" refers to the asset written as "Panels/A.json". The
    // returned pointer lets a test look at the controller even after the manager has dropped it.
    std::shared_ptr<TestCtrl> Register(int id, const std::string& url, int order) {
        auto ctrl = std::make_shared<TestCtrl>(VLUIVo::Create(id, url, order, false), &log);
        VLUIMananger::SP().RegisterUICtrl(id, ctrl);
        return ctrl;
    }
    // Events are handled before the call returns, which is why the tests can read the log straight
    // afterwards. The first argument, where there is one, is the panel id.
    void Send(const std::string& tag, Vela::VLEventArgs args) {
        VLEventManager::SP()->ExecuteEvent(tag, args);
    }
    // Dereferences the director's canvas, so it may be used only after StartDirector().
    Vela::VLUICanvas& Canvas() { return *VLDirector::SP()->UICanvas(); }

    Log log;
    std::shared_ptr<TestCtrl> a, b;
};

TEST_F(UIManagerTest, FirstShowCreatesThenPutsOnTheCanvasThenShowsOnce) {
    Send(VLUIEvent::UIShow, {1});
    // The created hook runs while the view is still at the scene root; it gets its parent before
    // showed runs. Code in created must not count on the canvas.
    EXPECT_EQ(log, (Log{"created: at root, active", "showed: on canvas, active"}));
    ASSERT_TRUE(a->IsUILoaded());
    EXPECT_TRUE(a->IsShow());
    EXPECT_EQ(a->View()->GetTransform()->Parent(), Canvas().GetTransform());
    EXPECT_EQ(a->View()->Oder(), 0);
    EXPECT_EQ(a->View()->UIID(), 1);
}

TEST_F(UIManagerTest, CreateLoadsWithoutShowingAndHideOfAHiddenPanelDoesNothing) {
    Send(VLUIEvent::UICreate, {1});
    EXPECT_EQ(log, (Log{"created: at root, active"}));
    EXPECT_FALSE(a->IsShow());
    // The first hide meets a panel that is loaded but not shown, the second an id that nobody
    // registered. Neither may run a hook, so the log keeps its single entry.
    Send(VLUIEvent::UIHide, {1});
    Send(VLUIEvent::UIHide, {99});
    EXPECT_EQ(log.size(), 1u);
    // The view is already loaded, so this show adds showed without a second created.
    Send(VLUIEvent::UIShow, {1});
    EXPECT_EQ(log.back(), "showed: on canvas, active");
}

TEST_F(UIManagerTest, HideThenShowReactivatesTheViewInPlace) {
    Send(VLUIEvent::UIShow, {2});
    Send(VLUIEvent::UIShow, {1});
    const int before = a->View()->GetTransform()->GetSiblingIndex();
    log.clear();
    Send(VLUIEvent::UIHide, {1});
    EXPECT_FALSE(a->IsShow());
    Send(VLUIEvent::UIShow, {1});
    // The hided hook still sees an active view, since the view is switched off after the hook.
    // Showing again does not repeat created.
    EXPECT_EQ(log, (Log{"hided: on canvas, active", "showed: on canvas, active"}));
    EXPECT_EQ(a->View()->GetTransform()->GetSiblingIndex(), before);
    EXPECT_EQ(Canvas().Views().size(), 2u);
}

TEST_F(UIManagerTest, HigherOrderIsAlwaysTheLaterSibling) {
    // In the second pass the panel with order 10 is already on the canvas when order 0 arrives, so
    // the newcomer has to be inserted before it. Appending alone would pass only the first round.
    for (bool highFirst : {false, true}) {
        SCOPED_TRACE(highFirst ? "order 10 shown first" : "order 0 shown first");
        Send(VLUIEvent::UIShow, {highFirst ? 2 : 1});
        Send(VLUIEvent::UIShow, {highFirst ? 1 : 2});
        ASSERT_TRUE(a->IsUILoaded() && b->IsUILoaded());
        EXPECT_LT(a->View()->GetTransform()->GetSiblingIndex(),
                  b->View()->GetTransform()->GetSiblingIndex());
        ASSERT_EQ(Canvas().Views().size(), 2u);
        EXPECT_EQ(Canvas().Views()[0].Get(), a->View());
        EXPECT_EQ(Canvas().Views()[1].Get(), b->View());
        Send(VLUIEvent::UIDestoryAll, {});
        EXPECT_TRUE(Canvas().Views().empty());
        Frames(1);
    }
}

TEST_F(UIManagerTest, UserDataReachesTheHooksAndDestroyClearsIt) {
    // Sent before the view exists: the controller keeps the data, so the created hook can already
    // read it.
    Send(VLUIEvent::UIUserData, {1, "level 3"});
    Send(VLUIEvent::UIShow, {1});
    EXPECT_EQ(log,
              (Log{"created: at root, active [level 3]", "showed: on canvas, active [level 3]"}));
    log.clear();
    // Taken before the destroy because the controller lets go of its view. The object is only
    // marked for destruction at first, so the pointer can still be read until a frame runs.
    engine::GameObject* viewObject = a->View()->GetGameObject();
    Send(VLUIEvent::UIDestory, {1});
    EXPECT_EQ(log, (Log{"destoryed: on canvas, active"}));
    EXPECT_FALSE(a->IsUILoaded());
    EXPECT_FALSE(a->IsShow());
    EXPECT_TRUE(a->UserData().IsNone());
    EXPECT_TRUE(viewObject->IsDestroying());
    EXPECT_TRUE(Canvas().Views().empty());
}

TEST_F(UIManagerTest, DestroyOfAPanelNeverLoadedKeepsItsUserData) {
    Send(VLUIEvent::UIUserData, {1, "kept"});
    // Without a loaded view the destroy stops early: no hook runs and the user data stays, whereas
    // destroying a loaded panel clears it.
    Send(VLUIEvent::UIDestory, {1});
    EXPECT_TRUE(log.empty());
    const auto* text = std::get_if<std::string>(&a->UserData().Get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "kept");
}

TEST_F(UIManagerTest, AMissingTemplateLogsAndLeavesNoPanel) {
    auto ghost = Register(3, "Panels/Missing", 5);
    // Captures the engine's log lines; the fixture's own log holds hook calls and must stay empty
    // here.
    engine::LogCapture capture;
    Send(VLUIEvent::UIShow, {3});
    EXPECT_TRUE(capture.Contains("Panels/Missing"));
    EXPECT_FALSE(ghost->IsUILoaded());
    EXPECT_FALSE(ghost->IsShow());
    // Hide and destroy after a failed load must find nothing to do and run no hook.
    Send(VLUIEvent::UIHide, {3});
    Send(VLUIEvent::UIDestory, {3});
    Frames(1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Canvas().Views().empty());
}

TEST_F(UIManagerTest, AViewDestroyedWithItsSceneUnloadsThePanel) {
    Send(VLUIEvent::UICreate, {1});  // stays at the scene root
    log.clear();
    // A created but unshown view still belongs to the scene, so the load destroys it. The
    // controller hears of this from the view, runs its hook and counts as unloaded, which lets the
    // next show load a new view.
    ASSERT_TRUE(Load("Room"));
    EXPECT_EQ(log, (Log{"destoryed: at root, active"}));
    EXPECT_FALSE(a->IsUILoaded());
    Send(VLUIEvent::UIShow, {1});
    EXPECT_TRUE(a->IsUILoaded());
}

TEST_F(UIManagerTest, ShownViewsSurviveSceneLoadsOnTheCanvas) {
    Send(VLUIEvent::UIShow, {1});
    // Being on the canvas is what makes the difference from the test above: the view is no longer
    // part of the scene being replaced.
    ASSERT_TRUE(Load("Room"));
    Frames(1);
    EXPECT_TRUE(a->IsUILoaded());
    EXPECT_TRUE(a->IsShow());
}

TEST_F(UIManagerTest, RemoveUICtrlDestroysTheViewAndForgetsTheController) {
    Send(VLUIEvent::UIShow, {1});
    // The view is destroyed first, hook included, and then the id is forgotten. The fixture's
    // shared pointer keeps the controller alive for the last check.
    VLUIMananger::SP().RemoveUICtrl(1);
    EXPECT_EQ(log.back(), "destoryed: on canvas, active");
    EXPECT_EQ(VLUIMananger::SP().GetUICtrl(1), nullptr);
    Send(VLUIEvent::UIShow, {1});
    EXPECT_FALSE(a->IsUILoaded());
}

TEST_F(UIManagerTest, CloseViewHidesItsPanel) {
    Send(VLUIEvent::UIShow, {2});
    // Starts from the view rather than from an event. The panel is hidden and stays loaded, with
    // its object inactive.
    b->View()->CloseView();
    EXPECT_FALSE(b->IsShow());
    EXPECT_FALSE(b->View()->GetGameObject()->ActiveSelf());
}

TEST_F(UIManagerTest, LinkedSceneObjectBecomesThePanelViewWithoutShowOrCanvas) {
    auto linked = Register(7, "Panels/A", 3);
    // The panel is registered before the load, so the link finds it. The placed object becomes the
    // view in place of one made from "Panels/A"; created runs but showed does not, although
    // IsShow() is true.
    ASSERT_TRUE(Load("Linked"));
    ASSERT_TRUE(linked->IsUILoaded());
    EXPECT_EQ(linked->View()->GetGameObject()->Name(), "Placed");
    EXPECT_TRUE(linked->IsShow());
    EXPECT_EQ(log, (Log{"created: at root, active"}));
    EXPECT_TRUE(Canvas().Views().empty());
}

// Registers panel 7 in its own Awake, after the link in the file tried already.
struct LateRegistrar : engine::Behaviour {
    // Static because the registry creates the component by its type name, which leaves no way to
    // pass the log in. The test must set it before loading the scene.
    static inline Log* log = nullptr;
    void Awake() override {
        VLUIMananger::SP().RegisterUICtrl(
            7, std::make_shared<TestCtrl>(VLUIVo::Create(7, "Panels/A", 3, false), log));
    }
};

TEST_F(UIManagerTest, ALinkBeforeItsControllerLinksOnceRegisteredOrLogsOneLine) {
    engine::TypeRegistry::Main().Register<LateRegistrar>("LateRegistrar");
    LateRegistrar::log = &log;
    AddScene("LateLinked", R"({"objects": [
        {"name": "Placed", "components": [ {"type": "TestView"}, {"type": "VLUILink", "UIID": 7} ]},
        {"name": "Registrar", "components": [ {"type": "LateRegistrar"} ]}
    ]})");
    ASSERT_TRUE(Load("LateLinked"));
    // Gives the link a frame to try again now that the panel is registered.
    Frames(1);
    // The cast also yields null when no controller is found, so the assertion covers a missing
    // panel as well as a wrong type.
    auto* ctrl = dynamic_cast<TestCtrl*>(VLUIMananger::SP().GetUICtrl(7));
    ASSERT_NE(ctrl, nullptr);
    ASSERT_TRUE(ctrl->IsUILoaded());
    EXPECT_EQ(ctrl->View()->GetGameObject()->Name(), "Placed");

    AddScene("Unregistered", R"({"objects": [
        {"name": "Orphan", "components": [ {"type": "TestView"}, {"type": "VLUILink", "UIID": 42} ]}
    ]})");
    engine::LogCapture capture;
    ASSERT_TRUE(Load("Unregistered"));
    // Several frames pass so that a message repeated on every try would show up as a count above
    // 1.
    Frames(3);
    EXPECT_EQ(capture.Count("no panel registered under id 42"), 1);
}

TEST_F(UIManagerTest, CanvasSortingLayerFollowsTheUILayerWhenItIsDefined) {
    engine::Canvas* canvas = Canvas().Canvas();
    EXPECT_EQ(canvas->SortingLayerName(), "VLUILayer");

    // The new list lacks "VLUILayer". The camera is cleared so that the next load sets the canvas
    // up again; it then falls back to "Default", with the largest possible order to stay on top
    // within that layer.
    engine::SortingLayers::Set({"Background", "Default"});
    Canvas().Camera(nullptr);
    AddScene("Again", CameraScene());
    ASSERT_TRUE(Load("Again"));
    EXPECT_EQ(canvas->SortingLayerName(), "Default");
    EXPECT_EQ(canvas->SortingOrder(), INT_MAX);
}

}  // namespace

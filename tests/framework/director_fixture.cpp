/*
 * Builds the surroundings a director needs in a test: registered types, a silent mixer, a
 * temporary assets folder and scenes served from JSON text. SetUp replaces process-wide state and
 * TearDown puts it back or clears it, so tests do not affect one another. A test writes its engine
 * configuration and assets first, then calls StartDirector, then loads scenes by name.
 */
#include "director_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/audio/mixer.h"
#include "engine/events/interaction.h"
#include "engine/input/input.h"
#include "engine/render/presentation.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/ui.h"
#include "framework/director/director.h"
#include "framework/director/framework_setup.h"
#include "framework/director/vl_launch_app.h"
#include "framework/ui/ui_manager.h"

namespace Vela::testing {

namespace {

// Found by the names in Config, which must match those given to VLLaunchRegistry in SetUp.
struct TestLaunch : VLLaunchApp {
    void StartUp() override { ++TestLaunchLog::StartUps(); }
};

std::string ShippedAsset(const std::string& name) {
    const char* root = std::getenv("ESCAPE_ASSETS");
    // A missing file yields an empty string and no error here, so a wrong assets path only shows
    // up later.
    std::ifstream in(std::string(root ? root : "assets") + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int& TestLaunchLog::StartUps() {
    // Returned by reference so that StartUp can raise the count and SetUp can reset it.
    static int count = 0;
    return count;
}

std::string DirectorFixture::Config(const std::string& extra) {
    // The extra text lands right before the closing brace, so it has to begin with a comma.
    return R"({"m_ReferenceResolution": [640, 1136], "m_ScreenAdaptationEnum": "FixHeight",
               "m_AssemblyName": "Tests", "m_LaunchClassName": "TestLaunch")" +
           extra + "}";
}

void DirectorFixture::SetUp() {
    AppFixture::SetUp();
    engine::TypeRegistry& types = engine::TypeRegistry::Main();
    engine::RegisterPresentationTypes(types);
    engine::RegisterInteractionTypes(types);
    engine::RegisterUITypes(types);
    RegisterFrameworkTypes(types);
    VLLaunchRegistry::Register<TestLaunch>("Tests", "TestLaunch");
    // The count is static and would otherwise carry over from the previous test.
    TestLaunchLog::StartUps() = 0;
    engine::Audio::Install(engine::CreateSilentMixer());
    engine::Input::State().Clear();
    engine::SortingLayers::Set({"Background", "Default", "VLUILayer"});

    // Saved before the root is redirected, since TearDown restores it.
    savedRoot_ = engine::Resources::Root();
    WriteAsset("VLUICanvas.json", ShippedAsset("VLUICanvas.json"));
    engine::Resources::SetRoot(assets.Path());
    engine::SceneManager::SetProvider(
        [this](std::string_view name) -> std::shared_ptr<const engine::SceneDef> {
            // Looked up and parsed at each load, so scenes may be added or replaced after SetUp.
            // An unknown name gives null.
            auto it = scenes_.find(std::string(name));
            if (it == scenes_.end())
                return nullptr;
            auto read = engine::ReadSceneDef(it->second, it->first + ".json");
            return std::make_shared<engine::SceneDef>(std::move(read.scene));
        });
}

void DirectorFixture::TearDown() {
    // The director goes first, while the app it was installed in still exists.
    VLDirector::Release();
    AppFixture::TearDown();
    // The provider captures this fixture and must not outlive it.
    engine::SceneManager::SetProvider(nullptr);
    engine::Resources::SetRoot(savedRoot_);
    engine::SortingLayers::Reload();
    engine::Audio::Install(nullptr);
    engine::Input::State().Clear();
    // These handler lists are static, so a handler left by one test would be called in the next.
    VLDirector::SceneIsReadyMethod().Clear();
    VLDirector::EscapeButtonMethod().Clear();
}

void DirectorFixture::WriteAsset(const std::string& name, const std::string& text) {
    assets.Write(name, text);
    // Without this, a file rewritten during a test could still be served with its earlier content.
    engine::Resources::ClearCache();
}

void DirectorFixture::AddScene(const std::string& name, const std::string& json) {
    scenes_[name] = json;
}

std::string DirectorFixture::CameraScene(float x, float y) {
    return R"({"objects": [ {"name": "Main Camera", "tag": "MainCamera", "position": [)" +
           std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "components": [ {"type": "Camera", "orthographic": false,
              "orthographicSize": 1} ] } ]})";
}

void DirectorFixture::StartDirector(int width, int height) {
    // Set before the start-up hook runs, so the director starts with the requested screen size.
    engine::Screen::Size(width, height);
    InstallDirector(*app);
    app->RunStartup();
    // The UI manager outlives every App: bind it to this director's event manager.
    VLUIMananger::SP().Reset();
}

bool DirectorFixture::Load(const std::string& name) {
    return engine::SceneManager::LoadScene(name);
}

}  // namespace Vela::testing

#pragma once

// A running game on the shipped assets: every engine, framework and demo type
// registered, a silent mixer, the director installed, on a screen of the
// size the test gives. Tests then load a shipped scene by name. The launch
// class the shipped configuration names is stood in for by one that does
// nothing, so the demo scenes are shown to set themselves up.

#include <string>

#include "demos/register_demo_types.h"
#include "engine/audio/mixer.h"
#include "engine/events/interaction.h"
#include "engine/input/input.h"
#include "engine/render/presentation.h"
#include "engine/render/screen.h"
#include "engine/resources/build_settings.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/ui.h"
#include "framework/director/director.h"
#include "framework/director/framework_setup.h"
#include "framework/director/vl_engine_config.h"
#include "framework/director/vl_launch_app.h"
#include "support/app_fixture.h"

namespace Vela::testing {

template <int Width, int Height>
class ShippedDemoFixture : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::TypeRegistry& types = engine::TypeRegistry::Main();
        engine::RegisterPresentationTypes(types);
        engine::RegisterInteractionTypes(types);
        engine::RegisterUITypes(types);
        RegisterFrameworkTypes(types);
        RegisterDemoTypes(types);
        if (auto config = VLEngineConfig::Load()) {
            assembly_ = config->AssemblyName();
            launchClass_ = config->LaunchClassName();
            VLLaunchRegistry::Register<IdleLaunch>(assembly_, launchClass_);
        }
        engine::Audio::Install(engine::CreateSilentMixer());
        engine::Input::State().Clear();
        engine::BuildSettings::Load();
        engine::Screen::Size(Width, Height);
        engine::InstallInteraction(*app);
        engine::InstallUI(*app);
        InstallDirector(*app);
    }
    void TearDown() override {
        VLDirector::Release();
        VLLaunchRegistry::Unregister(assembly_, launchClass_);
        AppFixture::TearDown();
        engine::Audio::Install(nullptr);
        VLDirector::EscapeButtonMethod().Clear();
        engine::Input::State().Clear();
    }

private:
    struct IdleLaunch : VLLaunchApp {
        void StartUp() override {}
    };
    std::string assembly_;
    std::string launchClass_;
};

}  // namespace Vela::testing

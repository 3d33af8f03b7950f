#pragma once

// A running game on the shipped assets: every engine and framework type
// registered, a silent mixer, the director installed, on a screen of the
// size the test gives. Tests then load a shipped scene by name.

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
        AppFixture::TearDown();
        engine::Audio::Install(nullptr);
        VLDirector::EscapeButtonMethod().Clear();
        engine::Input::State().Clear();
    }
};

}  // namespace Vela::testing

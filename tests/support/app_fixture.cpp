/*
 * Builds the App before each test and destroys it afterwards, clearing the shared log both times.
 */
#include "support/app_fixture.h"

#include "engine/scene/type_registry.h"
#include "support/recording_behaviour.h"

namespace engine::testing {

void AppFixture::SetUp() {
    app = std::make_unique<App>();
    RegisterEngineTypes(TypeRegistry::Main());
    RecordingBehaviour::Log().clear();
}

void AppFixture::TearDown() {
    app.reset();
    // Cleared after the reset, since destroying objects can itself log OnDisable and OnDestroy.
    RecordingBehaviour::Log().clear();
}

void AppFixture::Frames(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        app->Step(dt);
}

}  // namespace engine::testing

#pragma once

// A running director for framework tests: a fresh App, a temporary assets
// folder holding the engine configuration (written per test), the shipped UI
// canvas template and any panel templates a test adds, and scenes given as
// JSON texts by name.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/temp_folder.h"
#include "support/app_fixture.h"

namespace Vela::testing {

/// Counts the StartUp calls of the launch class the test configuration names.
struct TestLaunchLog {
    static int& StartUps();
};

class DirectorFixture : public engine::testing::AppFixture {
public:
    /// An engine configuration naming the test launch class, with `extra`
    /// members (",\"m_CameraFar\": 50") added.
    static std::string Config(const std::string& extra = "");

    void SetUp() override;
    void TearDown() override;

    /// Writes a file under the temporary assets root ("Panels/A.json").
    void WriteAsset(const std::string& name, const std::string& text);
    /// A scene the provider hands out by name.
    void AddScene(const std::string& name, const std::string& json);
    /// A scene with one orthographic camera tagged MainCamera at (x, y, 0).
    static std::string CameraScene(float x = 0, float y = 0);

    /// Runs the director's start-up hook (screen `width` x `height`).
    void StartDirector(int width = 640, int height = 1136);
    /// Loads a scene at once, outside a frame.
    bool Load(const std::string& name);

    engine::testing_io::TempFolder assets;

private:
    std::string savedRoot_;
    std::map<std::string, std::string> scenes_;
};

}  // namespace Vela::testing

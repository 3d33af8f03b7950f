#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/app.h"

namespace engine::testing {

/// A fresh App per test with the engine types registered in the main registry; it
/// destroys every object, scene and routine when the test ends.
class AppFixture : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    /// Steps `frames` frames of `dt` seconds.
    void Frames(int frames = 1, float dt = 1.0f / 60.0f);

    std::unique_ptr<App> app;
};

}  // namespace engine::testing

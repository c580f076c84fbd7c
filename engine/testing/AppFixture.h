#pragma once
// The headless app for tests: a fresh runtime on a stepped clock, a temporary data folder, a seeded
// random source and helpers to find objects. Derive a test fixture from it:
//
//   class StackTest : public engine::testing::AppFixture {};
//   TEST_F(StackTest, Opens) { ...; Advance(0.3); EXPECT_NE(Find("Canvas/MainMenu"), nullptr); }

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/core/objects/GameObject.h"

namespace engine::testing {

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps the clock by `seconds` in frames of `frameStep` seconds.
    void Advance(double seconds, double frameStep = 1.0 / 60.0) { runtime_->Advance(seconds, frameStep); }
    void Step(int frames = 1, double frameStep = 1.0 / 60.0) { runtime_->StepFrames(frames, frameStep); }

    // An object by path from a scene root ("Canvas/MainMenu"), inactive ones included; null when absent.
    GameObject* Find(std::string_view path) const;
    // A new object at the root of the active scene.
    GameObject& Make(std::string name) { return GameObject::Create(std::move(name)); }

    // Draws the next frame at width x height pixels (the screen takes that size first, so layouts follow
    // it) and saves it as a PNG; false, with the reason in the test's output, when it cannot.
    bool SaveScreenshot(const std::filesystem::path& file, int width, int height);

    Runtime& runtime() { return *runtime_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::unique_ptr<Runtime> runtime_;
    std::filesystem::path dataDir_;
};

}  // namespace engine::testing

/*
 * Gives each test its own data folder and Runtime. SetUp readies the shared services before it
 * creates the runtime, and TearDown destroys the runtime first, then resets process-wide state
 * such as the clock source, main renderer and paths. In between, SaveScreenshot swaps in a
 * software renderer for two frames, and Find searches the loaded scenes.
 */
#include "engine/testing/AppFixture.h"

#include <unistd.h>
#include <atomic>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/objects/Scene.h"
#include "engine/device/Device.h"
#include "engine/net/Http.h"
#include "engine/platform/Screen.h"
#include "engine/render/Backends.h"
#include "engine/render/Renderer.h"
#include "engine/services/ads/AdNetworkStandIn.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Clock.h"

namespace engine::testing {

void AppFixture::SetUp() {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps parallel test runs apart, and the counter keeps tests within one
    // process apart.
    std::string name = std::string(info ? info->test_suite_name() : "test") + "-" + std::to_string(getpid()) +
                       "-" + std::to_string(counter++);
    for (char& c : name) {
        // Parameterized suite names contain a slash, which would otherwise make nested folders.
        if (c == '/') c = '_';
    }
    dataDir_ = std::filesystem::temp_directory_path() / "corridors-tests" / name;
    // Process ids are reused, so a run that ended without TearDown may have left a folder of this
    // name.
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    Paths::SetDataFolder(dataDir_);
    Random::InitState(12345);
    Prefs::Reload();
    // Tests never make a sound, whatever the machine has.
    Audio::UseSilent();
    // Every test meets an ad network that has not started, with nothing pending from the one before.
    ads::AdNetwork::Reset();
    runtime_ = std::make_unique<Runtime>();
}

void AppFixture::TearDown() {
    runtime_.reset();
    Http::Shutdown();
    Clock::SetSource(nullptr);
    Device::ResetOverrides();
    Renderer::SetMain(nullptr);
    Screen::Reset();
    Time::Reset();
    Paths::Reset();
    std::error_code ignored;
    // The error_code overload does not throw, so a folder that cannot be deleted does not fail the
    // test.
    std::filesystem::remove_all(dataDir_, ignored);
}

bool AppFixture::SaveScreenshot(const std::filesystem::path& file, int width, int height) {
    Screen::SetSize(width, height);
    auto renderer = CreateSoftwareRenderer({width, height});
    if (!renderer) {
        // ADD_FAILURE marks the test failed but lets the function go on to return false; FAIL
        // works only in functions that return void.
        ADD_FAILURE() << "no software renderer";
        return false;
    }
    Renderer* previous = Renderer::Main();
    Renderer::SetMain(renderer.get());
    // One frame to lay out at the new size, one to draw what that layout gives.
    Step();
    Step();
    auto pixels = renderer->ReadScreen();
    // This comes before the returns below because renderer is destroyed on leaving, and the main
    // pointer must not outlive it.
    Renderer::SetMain(previous);
    if (!pixels.ok()) {
        ADD_FAILURE() << "screen not readable: " << pixels.error();
        return false;
    }
    std::filesystem::create_directories(file.parent_path());
    auto saved = pixels->SavePng(file);
    if (!saved.ok()) ADD_FAILURE() << "screenshot " << file << ": " << saved.error();
    return saved.ok();
}

GameObject* AppFixture::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (Scene* scene : runtime_->loadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name() != rootName) continue;
            if (slash == std::string_view::npos) return root;
            // Roots may share a name, so a miss moves on to the next one. For Canvas/Menu/Play the
            // root is Canvas and FindChild gets Menu/Play.
            if (GameObject* child = root->FindChild(path.substr(slash + 1))) return child;
        }
    }
    return nullptr;
}

}  // namespace engine::testing

/*
 * Brings the process-wide state of the cloud layer to a known start before a test and clears it
 * afterwards. Tests drive AWSManager, let frames pass, and compare what cloud_ recorded with the
 * events and log lines gathered here. A derived SetUp has to call this one before it touches
 * cloud_ or replaces the cloud.
 */
#pragma once
// A headless app with the cloud layer on a scripted cloud: the pools of both environments set, the
// device online, a settled or unsettled user type as the test chooses, and the log lines kept.

#include <memory>
#include <string>
#include <vector>

#include "cloud/AWSManager.h"
#include "cloud/CloudSettings.h"
#include "cloud/IpAddressManager.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/net/Http.h"
#include "engine/net/cloud/FakeCloud.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"

namespace cloudtest {

// The two pools lie in different regions, so the prefix of an id shows which pool it belongs to.
inline constexpr const char* kTestPool = "ap-southeast-1:0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
inline constexpr const char* kLivePool = "us-west-2:11111111-2222-4333-8444-555555555555";

class CloudLayerFixture : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Prefs::Reload();
        engine::Prefs::DeleteAll();
        game::CloudSettings settings;
        settings.identityPoolTest = kTestPool;
        settings.identityPoolLive = kLivePool;
        game::CloudSettings::Set(settings);
        engine::Device::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // A settled type lets operations go out without waiting for the environment; a test of
        // that wait sets NotDefined itself.
        game::IpAddressManager::gameUserType = game::GameUserType::Live;
        cloud_ = std::make_shared<engine::cloud::FakeCloud>();
        game::AWSManager::UseCloud(cloud_);
        // The line arrives as a view, so the vector builds its own string from it.
        logSink_ = engine::Log::AddSink(
            [this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); });
        inits_ =
            game::AWSManager::OnAWSInitDone.Subscribe([this](bool value) { initEvents_.push_back(value); });
        fetched_ = game::AWSManager::OnAWSUniqueIdFatched.Subscribe(
            [this](bool value) { idEvents_.push_back(value); });
    }
    void TearDown() override {
        // The subscriptions go first, so nothing raised during the rest of the tear-down is
        // recorded.
        inits_.Reset();
        fetched_.Reset();
        logSink_.Reset();
        engine::Http::Shutdown();
        game::AWSManager::UseCloud(nullptr);
        game::AWSManager::SetStorage(nullptr);
        game::IpAddressManager::gameUserType = game::GameUserType::NotDefined;
        engine::Device::SetReachability(std::nullopt);
        game::CloudSettings::Set(game::CloudSettings{});
        AppFixture::TearDown();
    }

    void Offline() { engine::Device::SetReachability(engine::NetworkReachability::NotReachable); }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int LinesWith(std::string_view part) const {
        int n = 0;
        for (const std::string& line : lines_) n += line.find(part) != std::string::npos;
        return n;
    }

    // Shared with AWSManager; the test keeps its own reference to script answers and read the
    // records.
    std::shared_ptr<engine::cloud::FakeCloud> cloud_;
    std::vector<std::string> lines_;
    std::vector<bool> initEvents_;
    std::vector<bool> idEvents_;

private:
    // Declared after the vectors their callbacks write to, so they are destroyed before them.
    engine::Subscription logSink_;
    engine::Subscription inits_;
    engine::Subscription fetched_;
};

}  // namespace cloudtest

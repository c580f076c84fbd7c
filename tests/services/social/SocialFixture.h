#pragma once
// The social manager on the headless app: the screen stack over a canvas, the input gate, and the
// social network's stand-in answering for a small account of the test's. Every setting and hook is put
// back after each test.

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/social/ShareSheetStandIn.h"
#include "engine/services/social/SocialNetworkStandIn.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "services/social/FacebookManager.h"
#include "services/social/SocialLinks.h"

namespace game::testing {

class SocialFixture : public engine::testing::AppFixture {
protected:
    static constexpr const char* kMe = "1000000000000042";

    void SetUp() override {
        AppFixture::SetUp();
        ResetAll();
        engine::Prefs::Reload();
        UseAccount(kMe);
        logs_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Warning) warnings.emplace_back(line);
        });
        input = &Make("InputController").AddComponent<InputController>();
        responses_ = FacebookManager::OnLoginResponse.Subscribe([this](bool in) { responses.push_back(in); });
    }
    void TearDown() override {
        responses_.Reset();
        logs_.Reset();
        AppFixture::TearDown();
        ResetAll();
        social = nullptr;
        responses.clear();
        warnings.clear();
    }

    // The account the network answers for: the player `id` and the JSON of the rest ("friends": [...]).
    static void UseAccount(const std::string& id, const std::string& rest = "") {
        engine::SocialNetworkStandIn::SetAccountJson(R"({"me": {"id": ")" + id + R"(", "name": "Sam Doe"})" +
                                                     (rest.empty() ? "" : ", " + rest) + "}");
    }
    FacebookManager& Manager() {
        if (!social) social = &Make("FacebookManager").AddComponent<FacebookManager>();
        return *social;
    }
    // The manager started, logged in as `id` with its profile read.
    FacebookManager& LoggedIn(const std::string& id = kMe) {
        UseAccount(id);
        FacebookManager& manager = Manager();
        if (!manager.IsInitialized()) manager.InitFacebook();
        manager.Login();
        return manager;
    }
    StackManager& PlaceStack() {
        engine::GameObject& canvas = Make("Canvas");
        auto& stack = Make("StackManager").AddComponent<StackManager>();
        stack.UICanvas = &canvas;
        return stack;
    }
    int WarningsWith(std::string_view part) const {
        int count = 0;
        for (const auto& line : warnings) count += line.find(part) != std::string::npos;
        return count;
    }

    FacebookManager* social = nullptr;
    InputController* input = nullptr;
    std::vector<bool> responses;
    std::vector<std::string> warnings;

private:
    static void ResetAll() {
        engine::SocialNetworkStandIn::Reset();
        engine::ShareSheetStandIn::Reset();
        InputController::ResetGate();
        FacebookManager::Clock = nullptr;
        SocialLinks::IsInternetAvailable = nullptr;
        SocialLinks::SetUserName = nullptr;
        SocialLinks::OwnPhotoArrived = nullptr;
        SocialLinks::LoginReward = nullptr;
        SocialLinks::CheckForOtherPopups = nullptr;
        SocialLinks::IsAppleSignIn = nullptr;
        SocialLinks::CallingFacebookCoinCollectPopup = nullptr;
        SocialLinks::ShareBannerImages = nullptr;
    }

    engine::Subscription logs_;
    engine::Subscription responses_;
};

}  // namespace game::testing

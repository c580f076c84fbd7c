#pragma once
// The services object of the main scene in miniature: the screen stack over a canvas, the analytics
// events beside the service's controller, and the consent record reset to a fresh install. The
// recording service's settings are put back after every test.

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsRecorder.h"
#include "engine/services/AppStoreStandIn.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "services/Analytics.h"
#include "services/FirebaseController.h"
#include "services/consent/GDPRController.h"

namespace game::testing {

class ServicesFixture : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        InputController::ResetGate();
        engine::Prefs::Reload();
        ResetServiceSettings();
        GDPRController::UserGDPR_Data = GDPRController::GDPR_Data{};
        logs_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        ResetServiceSettings();
        AppFixture::TearDown();
        InputController::ResetGate();
    }

    // The services object: Analytics first, so the controller links it when it wakes.
    FirebaseController& PlaceController() {
        engine::GameObject& services = Make("FirebaseController");
        analytics = &services.AddComponent<Analytics>();
        return services.AddComponent<FirebaseController>();
    }
    // The controller, started and ready (the check answers on the next frame).
    FirebaseController& PlaceReadyController() {
        FirebaseController& controller = PlaceController();
        controller.StartCoroutine(controller.InitializeFirebase());
        Step(3);
        return controller;
    }
    StackManager& PlaceStack() {
        engine::GameObject& canvas = Make("Canvas");
        auto& stack = Make("StackManager").AddComponent<StackManager>();
        stack.UICanvas = &canvas;
        return stack;
    }

    static std::vector<engine::AnalyticsRecorder::Record> Events(std::string_view name) {
        std::vector<engine::AnalyticsRecorder::Record> chosen;
        for (auto& record : engine::AnalyticsRecorder::ReadAll("event")) {
            if (record.name == name) chosen.push_back(std::move(record));
        }
        return chosen;
    }

    Analytics* analytics = nullptr;
    std::vector<std::string> warnings;

private:
    static void ResetServiceSettings() {
        engine::AnalyticsRecorder::SetDependencyStatus("");
        engine::AnalyticsRecorder::SetAnalyticsCollectionEnabled(true);
        engine::AppStoreStandIn::SetPriceCurrencyCode(std::nullopt);
        GDPRController::isDevelopmentBuild = false;
    }

    engine::Subscription logs_;
};

}  // namespace game::testing

#pragma once
// A profile world with the screen stack on a real scaled canvas, the input gate, the language tables
// and the lives controller, so the profile's popups open, translate and draw as they do in the game.

#include <filesystem>
#include <string>

#include "ProfileFixture.h"
#include "base/Screen.h"
#include "base/localisation/LocaleManager.h"
#include "engine/core/objects/Templates.h"
#include "engine/device/Device.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"

namespace game::testing {

// A screen of another subsystem, opened by name only.
class StubScreen final : public Screen {};

class PopupFixture : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        InputController::ResetGate();
        engine::Device::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        canvas_ = &Make("Canvas");
        canvas_->AddComponent<engine::RectTransform>();
        canvas_->AddComponent<engine::Canvas>();
        auto& scaler = canvas_->AddComponent<engine::CanvasScaler>();
        scaler.referenceResolution = {640, 1136};
        scaler.matchWidthOrHeight = 1;
        canvas_->AddComponent<engine::GraphicRaycaster>();
        Make("StackManager").AddComponent<StackManager>().UICanvas = canvas_;
        InputController::Instance();
        LocaleManager::Instance();
        engine::UiSystem::Get().backgroundColor = engine::Color::FromRgba8(52, 84, 120);
    }
    void TearDown() override {
        ProfileFixture::TearDown();
        InputController::ResetGate();
    }

    static void RegisterStub(const std::string& name) {
        engine::Templates::Register(name, [](engine::GameObject& root) { root.AddComponent<StubScreen>(); });
    }
    StackManager& stack() { return *StackManager::Instance(); }
    engine::GameObject& canvas() { return *canvas_; }
    void WaitGate() { Advance(2.1); }

    void Press(const std::string& path) {
        engine::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Press();
    }
    std::string TextOf(const std::string& path) {
        engine::GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("<no text>");
    }

    // Screenshots go to the build folder, where they outlive the test for a look.
    static std::filesystem::path ShotPath(const std::string& name) {
        return std::filesystem::path(CORRIDORS_BINARY_DIR) / "screenshots" / (name + ".png");
    }
    // The four shapes every popup is looked at in, each in the given languages.
    void ShootAllShapes(const std::string& name, std::initializer_list<const char*> languages) {
        struct Shape {
            int w, h;
            const char* tag;
        };
        for (const char* language : languages) {
            LocaleManager::Instance().ChangeLocale(language);
            for (const Shape& shape : {Shape{540, 960, "540x960"}, Shape{960, 540, "960x540"},
                                       Shape{1080, 1920, "1080x1920"}, Shape{1920, 1080, "1920x1080"}}) {
                EXPECT_TRUE(
                    SaveScreenshot(ShotPath(name + "-" + language + "-" + shape.tag), shape.w, shape.h));
            }
        }
    }

private:
    engine::GameObject* canvas_ = nullptr;
};

}  // namespace game::testing

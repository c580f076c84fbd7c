#pragma once
// A main scene in miniature: a UI canvas, the screen stack, the input gate, a prespawned main menu and
// simple screen templates whose back veto a test can set.

#include <string>
#include <vector>

#include "base/Constants.h"
#include "base/Screen.h"
#include "engine/core/objects/Templates.h"
#include "engine/testing/AppFixture.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"

namespace game::testing {

// A screen whose back veto is a field.
class VetoScreen : public Screen {
public:
    bool allowBack = true;
    int backAsked = 0;
    bool OnBackButton() override {
        ++backAsked;
        return allowBack;
    }
};

class FrameFixture : public engine::testing::AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    StackManager& stack() { return *StackManager::Instance(); }
    engine::GameObject& canvas() { return *canvas_; }
    // A prespawned screen placed under the canvas, inactive, added to the stack's list.
    engine::GameObject& Prespawn(const std::string& name, bool isScreen);
    std::vector<std::string> StackNames() const;
    // Lets the input gate's block run out.
    void WaitGate() { Advance(0.75); }

    std::vector<std::string> statusEvents;  // "+Name" opened, "-Name" closed

private:
    engine::GameObject* canvas_ = nullptr;
    engine::Subscription status_;
};

}  // namespace game::testing

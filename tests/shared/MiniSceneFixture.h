#pragma once
// The miniature main scene the popup and screen suites build on: a scaled UI canvas under the screen
// stack, the input gate, the language tables, the interface sounds and the profile, with every warning
// logged kept for the test to read. Each suite's own fixture sets the world up around it.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/testing/AppFixture.h"

namespace engine {
class GameObject;
}

namespace game {
class UserProfile;
}

namespace game::testing {

class MiniSceneFixture : public engine::testing::AppFixture {
protected:
    // Stops keeping warnings, tears the scene down and puts the screen, the input gate and the
    // constants back as they were.
    void TearDown() override;

    // From here on every logged warning is kept in `warnings`.
    void KeepWarnings();
    // The canvas, the screen stack, the input gate, the language tables, the interface sounds and the
    // profile, in the order the main scene makes them; returns the canvas.
    engine::GameObject& BuildScene();

    UserProfile& profile() { return *profile_; }
    // The name of the screen on top of the stack.
    std::string Top() const;

    std::vector<std::string> warnings;

private:
    UserProfile* profile_ = nullptr;
    engine::Subscription logSink_;
};

}  // namespace game::testing

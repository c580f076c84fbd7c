#pragma once
// A marker for pictures that would follow the board theme: while enabled it listens to every screen
// that changes the theme (the customisation shop, the in-game theme shop and the onboarding stepper),
// and nothing it holds changes with the theme yet.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace game {

class ThemeImagesChanger final : public engine::Component {
public:
    std::string ID;
    int value = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnThemeChanged() { ++themeChangesHeard_; }
    void SetCustomiseDefaultDataOnLaunch() {}

    // How many theme changes reached this marker while it was enabled (tests).
    int themeChangesHeard() const { return themeChangesHeard_; }

private:
    engine::Subscription shopChanged_, inGameChanged_, stepperChanged_;
    int themeChangesHeard_ = 0;
};

}  // namespace game

#pragma once
// A marker for pictures that would follow the board theme: it listens to the shops' theme event while
// enabled, and nothing it holds changes with the theme yet.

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
    void OnThemeChanged() {}
    void SetCustomiseDefaultDataOnLaunch() {}

private:
    engine::Subscription themeChanged_;
};

}  // namespace game

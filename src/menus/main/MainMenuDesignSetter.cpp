/*
 * Hides all three menu looks and shows the one ABTestingOption picks, on each enable and each
 * step; stepping from 2 returns to 0, and enabling resets a larger option to 0.
 */
#include "menus/main/MainMenuDesignSetter.h"

#include "engine/core/objects/GameObject.h"

namespace game {

void MainMenuDesignSetter::Awake() {
    RegisterMethod("SetNextOption", &MainMenuDesignSetter::SetNextOption);
}

void MainMenuDesignSetter::OnEnable() {
    if (ABTestingOption > 2) ABTestingOption = 0;
    ShowOption();
}

void MainMenuDesignSetter::SetNextOption() {
    ABTestingOption = (ABTestingOption + 1) % 3;
    ShowOption();
}

void MainMenuDesignSetter::ShowOption() {
    for (const auto& option : MenuDesignOptions) {
        if (option) option->SetActive(false);
    }
    // A negative option leaves every look hidden.
    if (ABTestingOption < 0) return;
    if (const auto& chosen = MenuDesignOptions[static_cast<std::size_t>(ABTestingOption)])
        chosen->SetActive(true);
}

}  // namespace game

#pragma once
// Picks one of the menu's three looks; the template sets which one.

#include <array>

#include "engine/core/objects/Component.h"

namespace game {

class MainMenuDesignSetter final : public engine::Component {
public:
    // Set when it first starts; null before that.
    static MainMenuDesignSetter* Instace() { return instace_.get(); }

    int ABTestingOption = 0;
    std::array<engine::Handle<engine::GameObject>, 3> MenuDesignOptions;

    void Awake() override;
    void OnEnable() override;
    void Start() override { instace_ = this; }

private:
    // Reached only by name from the template: the next look, round and round.
    void SetNextOption();
    void ShowOption();

    static inline engine::Handle<MainMenuDesignSetter> instace_;
};

}  // namespace game

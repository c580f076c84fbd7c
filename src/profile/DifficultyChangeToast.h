#pragma once
// A short message over the main canvas when the dynamic-difficulty class changes; only builds with the
// difficulty debug switch show it. The toast shows itself for a moment and then removes itself.

#include "engine/core/Component.h"
#include "base/ProfileEnums.h"

namespace engine {
class Text;
}

namespace game {

class DifficultyChangeToast final : public engine::Component {
public:
    // How long the toast stays before its end.
    static constexpr float kShownFor = 1.5f;

    // The "DifficultyChangeToast" screen template.
    static void RegisterTemplate();
    // "PLAYER : " and the class's name, on the profile's main canvas; nothing without one.
    static void Show(PlayerType playerType);

    engine::Text* message = nullptr;

    void Awake() override;
    void Start() override;
    // The end of the toast's animation: the object goes 0.1 s later.
    void OnComplete();

private:
    engine::Routine Play();
    void DestroyToast();
};

}  // namespace game

#pragma once
// A short message over the main canvas when the dynamic-difficulty class changes; only in builds with
// the difficulty debug switch on.

#include "base/ProfileEnums.h"
#include "engine/core/Object.h"
#include "engine/core/objects/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class DifficultyChangeToast final : public engine::Component {
public:
    static void RegisterTemplate();
    // Puts the toast for the new class over `mainCanvas`; null when the template is missing.
    static engine::GameObject* Show(engine::GameObject* mainCanvas, PlayerType newType);
    static const char* PlayerTypeName(PlayerType type);

    static constexpr float kShowSeconds = 1.6f;

    engine::Handle<engine::Text> message;

    void Awake() override;
    void OnEnable() override;
    // The end of the toast's own animation.
    void OnComplete();

private:
    void DestroyToast();
};

}  // namespace game

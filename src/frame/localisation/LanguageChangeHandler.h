#pragma once
// A previous/next language switcher. It removes its own object as soon as it wakes, so no screen
// shows it; what it would do is kept working for the day a screen wants it.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/objects/Component.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class LanguageChangeHandler final : public engine::Component {
public:
    engine::Handle<engine::Text> languageName;
    // Tests keep the object to see the rest working.
    static inline bool removeOnWake = true;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void OnNextButtonPressed(engine::Transform* button);
    void OnPreviousButtonPressed(engine::Transform* button);

private:
    engine::Routine ShowCurrentLater();
    void Step(int direction);

    engine::Subscription localeChanged_;
};

}  // namespace game

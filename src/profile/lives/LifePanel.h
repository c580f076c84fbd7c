#pragma once
// The small lives display of the two-player screens: the count, the countdown to the next life (or
// "full") and the add button that opens the refill popup.

#include <string>

#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class LifePanel final : public engine::Component {
public:
    // The "LifePanel" template: a heart with the count, the countdown and the add button.
    static void RegisterTemplate();

    engine::Handle<engine::Text> livesText;
    engine::Handle<engine::Text> timerText;
    engine::Handle<engine::GameObject> addButton;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnLifeButtonClick();

private:
    void OnLifeButton();
    void OnCountUpdated(int count, bool isFull);
    void OnTimerUpdated(const std::string& countdown);
    void RefreshForLocale();
    bool SearchScreenBlocksButton() const;

    engine::Subscription count_;
    engine::Subscription timer_;
    engine::Subscription locale_;
};

}  // namespace game

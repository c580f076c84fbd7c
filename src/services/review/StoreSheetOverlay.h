#pragma once
// The store's own sheet, as the window shows it while a review or an update flow is up: it slides over
// the bottom of every screen, the game dimmed behind it, with the store's buttons. A tap on one hands
// the player's answer back to the store, which ends the flow the game is waiting on. When the store
// says a flow lasts a set time, the sheet closes by itself after it.

#include <array>

#include "engine/core/Object.h"
#include "engine/core/objects/Component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class StoreSheetOverlay final : public engine::Component {
public:
    static constexpr int kStars = 5;

    engine::Handle<engine::GameObject> ReviewSheet;
    engine::Handle<engine::GameObject> UpdateSheet;

    void LateUpdate() override;
    void OnDestroy() override;

    // The player's taps (also what the buttons call).
    void OnStarPressed(int stars);
    void OnSubmitPressed();
    void OnNotNowPressed();
    void OnUpdatePressed();
    void OnNoThanksPressed();

    int starsChosen() const { return starsChosen_; }

private:
    void Build();
    void ShowStars();

    engine::Handle<engine::GameObject> canvas_;
    std::array<engine::Handle<engine::Image>, kStars> stars_{};
    int starsChosen_ = 0;
    float openFor_ = 0;
};

}  // namespace game

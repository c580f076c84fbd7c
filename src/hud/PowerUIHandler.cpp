/*
 * Keeps the power button's badge in step with the player's stock: a count above nought, otherwise
 * the plus. While enabled it listens for count changes and failed videos, and both lead to the
 * same refresh, which reads the profile afresh.
 */
#include "hud/PowerUIHandler.h"

#include <string>

#include "ads/AdMobController.h"
#include "board/scene/Gameplay.h"
#include "engine/ui/widgets/Text.h"
#include "profile/UserProfile.h"

namespace game {

void PowerUIHandler::Start() {
    instance_ = this;
}

void PowerUIHandler::OnEnable() {
    counter_ = Gameplay::PowerCounterUIUpdate.Subscribe(
        [this](GameDataType dataType) { PowerCounterDisplayUpdate(dataType); });
    // A failed video of any kind may have left a credit half-shown; the badge reads the count again.
    videoFailed_ = AdMobController::OnAdVideoFailed.Subscribe(
        [this](AdPlacement) { PowerCounterDisplayUpdate(thisPowerDataType); });
    // Events sent while this was disabled were missed, so the count is read once on enabling.
    PowerCounterDisplayUpdate(thisPowerDataType);
}

void PowerUIHandler::OnDisable() {
    counter_.Reset();
    videoFailed_.Reset();
}

void PowerUIHandler::PowerCounterDisplayUpdate(GameDataType dataType) {
    // The event carries any power's type; others are ignored.
    if (dataType != thisPowerDataType) return;
    UserProfile* profile = UserProfile::Instance();
    // Without a profile the count is 0, which shows the plus.
    const int count = profile ? profile->GetPowerCount(dataType) : 0;
    if (PowerCounter) {
        PowerCounter->SetActive(count > 0);
        if (count > 0) {
            if (engine::GameObject* text = PowerCounter->FindChild("Text")) {
                if (auto* label = text->GetComponent<engine::Text>()) label->text = std::to_string(count);
            }
        }
    }
    if (PowerPlusPurchase) PowerPlusPurchase->SetActive(count <= 0);
    if (PowerCoinPurchase) PowerCoinPurchase->SetActive(false);
    if (PowerFreeWatchVideo) PowerFreeWatchVideo->SetActive(false);
}

}  // namespace game

/*
 * Fills in the reward texts when the popup starts, shows the coin object after kCoinDelay, and on
 * disable calls the hook in SocialLinks if one is set.
 */
#include "services/social/FacebookCollectCoin.h"

#include <string>

#include "base/localisation/LocalizationExtention.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"
#include "services/social/SocialLinks.h"

namespace game {

void FacebookCollectCoin::Awake() {
    // Start schedules the coin by this name, so the name has to be registered before then.
    RegisterMethod("coinanim", &FacebookCollectCoin::coinanim);
}

void FacebookCollectCoin::Start() {
    const std::string reward = std::to_string(SocialLinks::Reward());
    if (SucessText)
        LocalizationExtention::setFormattedTextWithID(*SucessText, "txtYouGotFreeCoins",
                                                      TextFormation("###", reward));
    // A reward of 50 reads "X 50" here, while the text above gets the bare "50".
    if (NumberText) NumberText->text = "X " + reward;
    Invoke("coinanim", kCoinDelay);
}

void FacebookCollectCoin::OnDisable() {
    if (SocialLinks::CallingFacebookCoinCollectPopup) SocialLinks::CallingFacebookCoinCollectPopup();
}

void FacebookCollectCoin::onGreatClick() {
    if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(gameObject());
}

void FacebookCollectCoin::coinanim() {
    if (CoinAnim) CoinAnim->SetActive(true);
}

}  // namespace game

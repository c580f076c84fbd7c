/*
 * Fills the text once on enabling, then again on each data event of its own type.
 */
#include "profile/texts/TextStatusUpdater.h"

#include <string>

#include "engine/ui/widgets/Text.h"
#include "profile/UserProfile.h"

namespace game {

void TextStatusUpdater::OnEnable() {
    dataUpdated_ = UserProfile::OnGameDataUpdatedEvent.Subscribe(
        [this](GameDataType type, int value) { UpdateTextStatus(type, value); });
    UserProfile* profile = UserProfile::Instance();
    // Before the record is read the authored text stays until the next data event.
    if (!profile || !profile->_UserProfileData) return;
    // The subscription reports only later changes, so the present value is fetched here. Types
    // other than HintPower start from the coin total.
    UpdateTextStatus(curruntDataType, curruntDataType == GameDataType::HintPower
                                          ? profile->GetPowerCount(GameDataType::HintPower)
                                          : profile->GetTotalCoin());
}

void TextStatusUpdater::OnDisable() {
    // The callback captures this, so it must not stay subscribed past disabling.
    dataUpdated_.Reset();
}

void TextStatusUpdater::UpdateTextStatus(GameDataType dataType, int value) {
    if (dataType != curruntDataType) return;
    if (engine::Text* text = curruntText.get()) text->text = std::to_string(value);
}

}  // namespace game

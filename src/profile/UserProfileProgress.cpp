// The gift bar and a completion's progress live in the saved record beside the coins, so a level's
// coins, its unlock and its bar share, or a gift's items and the emptied bar, are one save each. The
// preferences store keeps a copy of the bar and the first-gift flag for the screens that only read it.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "profile/UserProfile.h"
#include "profile/UserProfileData.h"

namespace game {

namespace {

// The fill from which a gift is owed. It lies a little under 1, so a bar that rounding leaves just
// short of full still counts: 0.985 owes nothing, 0.995 does.
constexpr float kOwedBar = 0.99f;

// A bar read from a store: not a number or out of 0..1 is refused (empty) or brought back in range.
float BoundedBar(float value, const char* where) {
    // Tested before the clamp, because comparisons with a NaN are false and would let it through.
    // Infinity is refused here as well and gives 0, not a full bar; a finite 1.3 becomes 1 and
    // -0.2 becomes 0.
    if (!std::isfinite(value)) {
        engine::Log::Warning(std::string("The gift bar in ") + where + " is not a number; it starts empty");
        return 0;
    }
    return std::clamp(value, 0.0f, 1.0f);
}

// Points into the record itself, so erasing through it changes what the next save writes. The
// bonus flag matters only in classic mode, and null means that the mode keeps no list.
std::vector<int>* SkippedList(UserProfileData& data, GameModes mode, bool bonus) {
    switch (mode) {
        case GameModes::ClassicMode:
            return bonus ? &data._SkipedLevelsBonus : &data._SkipedLevelsClassic;
        case GameModes::EnemyMode:
            return &data._SkipedLevelsEnemy;
        case GameModes::SlipperyMode:
            return &data._SkipedLevelsSlippery;
        case GameModes::TrapMode:
            return &data._SkipedLevelsTrap;
        case GameModes::HardMode:
            return &data._SkipedLevelsHard;
        default:
            return nullptr;
    }
}

// The loops below dereference LastCompletedMaxField for each of these without a null test, so a
// mode may be added here only once it has a case there.
constexpr GameModes kSeriesModes[] = {GameModes::ClassicMode, GameModes::EnemyMode, GameModes::SlipperyMode,
                                      GameModes::TrapMode, GameModes::HardMode};

}  // namespace

int* UserProfile::LastCompletedMaxField(GameModes mode) {
    UserProfileData& data = Data();
    switch (mode) {
        case GameModes::ClassicMode:
            return &data.LastCompletedMaxClassicMode;
        case GameModes::EnemyMode:
            return &data.LastCompletedMaxEnemyMode;
        case GameModes::SlipperyMode:
            return &data.LastCompletedMaxSlipperyMode;
        case GameModes::TrapMode:
            return &data.LastCompletedMaxTrapMode;
        case GameModes::HardMode:
            return &data.LastCompletedMaxHardMode;
        default:
            return nullptr;
    }
}

// Needs _UserProfileData to be set already, which is why loading calls it last. A record that
// holds the bar wins over the preferences; otherwise the bar, the first-gift flag and the series
// maxima are taken from there, brought into range.
void UserProfile::AdoptStoredProgress() {
    UserProfileData& data = *_UserProfileData;
    if (data.HoldsGiftBar()) {
        data.BarFill_value = BoundedBar(data.BarFill_value, "UserData.xml");
    } else {
        data.BarFill_value = BoundedBar(engine::Prefs::GetFloat("BarFill_value", 0), "the store");
        data.FirstGiftRewardValueDone = engine::Prefs::GetInt("FirstGiftRewardValueDone", 0) != 0 ? 1 : 0;
        for (GameModes mode : kSeriesModes)
            *LastCompletedMaxField(mode) =
                std::max(0, engine::Prefs::GetInt("LastCompletedMax" + std::string(GameModesName(mode)), 0));
    }
    // Runs after both branches, so the preferences also receive the corrected values. The record
    // itself is not saved here; its next save carries them.
    MirrorProgressToPrefs();
}

// Copies one way, from the record to the preferences. Code that changes these fields has to call
// it afterwards, or the screens reading the copy show old values.
void UserProfile::MirrorProgressToPrefs() {
    const UserProfileData& data = *_UserProfileData;
    engine::Prefs::SetFloat("BarFill_value", data.BarFill_value);
    engine::Prefs::SetInt("FirstGiftRewardValueDone", data.FirstGiftRewardValueDone);
    for (GameModes mode : kSeriesModes)
        engine::Prefs::SetInt("LastCompletedMax" + std::string(GameModesName(mode)),
                              *LastCompletedMaxField(mode));
}

float UserProfile::GetGiftBarFill() {
    return Data().BarFill_value;
}

bool UserProfile::IsGiftOwed() {
    return GetGiftBarFill() >= kOwedBar;
}

bool UserProfile::IsFirstGiftDone() {
    return Data().FirstGiftRewardValueDone > 0;
}

int UserProfile::GetLastCompletedMax(GameModes mode) {
    const int* field = LastCompletedMaxField(mode);
    return field ? *field : 0;
}

void UserProfile::SetGiftBarFill(float value) {
    UserProfileData& data = Data();
    const float bar = BoundedBar(value, "a change");
    // Compares after bounding, so setting 1.2 on a full bar costs no save.
    if (data.BarFill_value == bar) return;
    data.BarFill_value = bar;
    (void)data.UserProfileDataClassToXml(true);
    MirrorProgressToPrefs();
}

// Applies the parts of a finished level that are present in the change, then saves once. False
// means the coins were refused; they are tried first, so nothing else has been touched by then.
bool UserProfile::SaveLevelCompletion(const LevelCompletionSave& change) {
    UserProfileData& data = Data();
    const int oldCoins = data._TotalCoins;
    if (change.coins != 0 && !data.ApplyCoins(change.coins, CoinType::freeCoins, false)) return false;
    if (change.removeSkipped) {
        // Removes each occurrence of the level, so a list holding it twice is cleared of both.
        if (std::vector<int>* skipped = SkippedList(data, change.mode, change.bonusRound))
            std::erase(*skipped, *change.removeSkipped);
    }
    if (change.lastCompletedMax) {
        // The value is stored as given, without comparing it with the old maximum; the caller
        // decides whether it is higher.
        if (int* field = LastCompletedMaxField(change.mode)) *field = *change.lastCompletedMax;
    }
    if (change.lastUnlockBonus) SetLastUnlockLevelBonus(*change.lastUnlockBonus);
    if (change.lastUnlocked) SetLastUnlockLevel(*change.lastUnlocked, change.mode);
    if (change.giftBar) data.BarFill_value = BoundedBar(*change.giftBar, "a completion");
    (void)data.UserProfileDataClassToXml(true);
    MirrorProgressToPrefs();
    if (change.coins != 0 || change.push) data.UserProfileDataClassToAWS();
    // Listeners are told after the save and the mirroring, so whatever they read already includes
    // this completion.
    if (change.coins != 0) OnGameDataUpdatedEvent.Invoke(GameDataType::Coin, oldCoins + change.coins);
    return true;
}

bool UserProfile::PayGift(const GiftPayment& gift) {
    UserProfileData& data = Data();
    // The sum is made in long long, so it cannot overflow before it is compared: 2147483640 plus 7
    // is accepted, plus 8 refused. It stands before the coins so that a refused gift has paid
    // nothing.
    if (gift.hintPowers < 0 ||
        static_cast<long long>(data._HintPowerCount) + gift.hintPowers > 2147483647LL) {
        engine::Log::Error("Gift not paid: the hint powers would leave their range");
        return false;
    }
    // The last step that can refuse. From here the hint powers, the emptied bar and the flag
    // change together and go into the same save as the coins.
    if (gift.coins != 0 && !data.ApplyCoins(gift.coins, CoinType::freeCoins, false)) return false;
    data._HintPowerCount += gift.hintPowers;
    if (gift.emptyBar) data.BarFill_value = 0;
    if (gift.firstGiftDone) data.FirstGiftRewardValueDone = 1;
    (void)data.UserProfileDataClassToXml(true);
    MirrorProgressToPrefs();
    data.UserProfileDataClassToAWS();
    if (gift.coins != 0) OnGameDataUpdatedEvent.Invoke(GameDataType::Coin, data._TotalCoins);
    if (gift.hintPowers != 0) OnGameDataUpdatedEvent.Invoke(GameDataType::HintPower, data._HintPowerCount);
    return true;
}

}  // namespace game

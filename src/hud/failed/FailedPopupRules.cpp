/*
 * Turns a lost level, a remote A/B value or a skipped level into plain values that the popups act
 * on. Apart from ApplySkipUnlock, the functions work on their arguments alone. ApplySkipUnlock
 * copies the profile into a SkipUnlockInput, lets SkipUnlock decide, and then writes back only
 * what the result marks, so the whole decision is made before the first profile write.
 */
#include "hud/failed/FailedPopupRules.h"

#include "board/scene/Gameplay.h"
#include "profile/UserProfile.h"
#include "profile/UserProfileData.h"

namespace game::failed_rules {

Cause CauseOf(LevelFailedType type) {
    switch (type) {
        case LevelFailedType::Enemy:
            return {CausePicture::Enemy, "txtEnemyKill"};
        case LevelFailedType::Trap:
            return {CausePicture::Trap, "txtTrapKill"};
        default:
            return {CausePicture::Timer, "txt_outOfTimeRun"};
    }
}

// The price has two steps and no more: a count of 0 or 1 gives `first`, and 2, 3 or 10 all give
// `second`.
int RescuePrice(int rescueCall, int first, int second) {
    return rescueCall < 2 ? first : second;
}

bool FailedUsesRedSet(int abValue) {
    return abValue == 1;
}

RescueSet RescueSetFor(int abValue) {
    switch (abValue) {
        case 1:
            return {false, false};
        case 2:
            return {false, true};
        case 4:
            return {true, true};
        default:
            // This is where 3 lands, having no case of its own: the red set without "tryAgain" in
            // front.
            return {true, false};
    }
}

namespace {

bool SinglePlayerMode(GameModes mode) {
    return mode == GameModes::ClassicMode || mode == GameModes::EnemyMode ||
           mode == GameModes::SlipperyMode || mode == GameModes::TrapMode || mode == GameModes::HardMode;
}

}  // namespace

// With lastUnlocked 7 of 20 and no bonus level next, skipping level 7 gives 8 and stored; skipping
// level 5 is a replay and returns with applies still false.
SkipUnlockResult SkipUnlock(const SkipUnlockInput& in) {
    SkipUnlockResult out;
    out.lastUnlocked = in.lastUnlocked;
    if (in.type != GameType::NormalMode || !SinglePlayerMode(in.mode) || in.currentLevel < in.lastUnlocked)
        return out;
    out.applies = true;
    // On the last level of the mode nothing is left to unlock, yet applies stays true, so
    // ApplySkipUnlock still gets as far as asking for packs.
    if (in.lastUnlocked < in.totalLevels) {
        // A bonus level in between holds the number back: with 7 unlocked, skipping the ordinary
        // level 7 only marks the bonus record, while skipping the bonus level itself also moves
        // the number to 8.
        if (in.bonusFollows) {
            out.bonusRecordSet = true;
            if (in.failedIsBonus) out.lastUnlocked += 1;
        } else {
            out.lastUnlocked += 1;
        }
        out.stored = true;
    }
    return out;
}

void ApplySkipUnlock() {
    UserProfile* profile = UserProfile::Instance();
    if (!profile) return;
    SkipUnlockInput in;
    in.type = profile->gameType;
    in.mode = profile->gameMode;
    in.currentLevel = UserProfile::CurrentLevel();
    in.lastUnlocked = profile->LastUnlockLevel();
    in.totalLevels = profile->TotalLevelsInMode();
    in.bonusFollows = profile->HaveBonusLevelBeforeThis(in.lastUnlocked + 1);
    in.failedIsBonus = UserProfile::CurrentLevelType() == LevelType::Bonus;
    const SkipUnlockResult out = SkipUnlock(in);
    if (!out.applies) return;
    // The record takes the old number from `in`, not the moved one in `out`.
    if (out.bonusRecordSet) profile->SetLastUnlockLevelBonus(in.lastUnlocked);
    if (out.lastUnlocked != in.lastUnlocked)
        profile->SetLastUnlockLevel(out.lastUnlocked, GameModes::NotDefined);
    if (out.stored) profile->Data().UpdateLastUnlockedLevel();
    if (Gameplay::CheckForRuntimeLevels) Gameplay::CheckForRuntimeLevels(in.mode);
}

}  // namespace game::failed_rules

#include "menus/episode/EpisodeLayout.h"

#include <algorithm>

namespace game {

EpisodeLayout EpisodeLayout::Build(int total, const std::function<bool(int)>& haveBonusLevelBeforeThis) {
    std::vector<int> bonus;
    // Level 1 has nothing before it to follow.
    for (int i = 2; i <= total; ++i) {
        if (haveBonusLevelBeforeThis(i)) bonus.push_back(i);
    }
    return EpisodeLayout(total, std::move(bonus));
}

EpisodeLayout::EpisodeLayout(int total, std::vector<int> bonusLevelsBeforeThis)
    : total_(std::max(0, total)), bonus_(std::move(bonusLevelsBeforeThis)) {
    std::sort(bonus_.begin(), bonus_.end());
    bonus_.erase(std::unique(bonus_.begin(), bonus_.end()), bonus_.end());
    slots_.reserve(static_cast<std::size_t>(total_) + bonus_.size());
    auto next = bonus_.begin();
    for (int i = 1; i <= total_; ++i) {
        if (next != bonus_.end() && *next == i) {
            slots_.push_back({i - 1, true});
            ++next;
        }
        slots_.push_back({i, false});
    }
}

int EpisodeLayout::BonusCountUpTo(int level) const {
    return static_cast<int>(std::upper_bound(bonus_.begin(), bonus_.end(), level) - bonus_.begin());
}

int EpisodeLayout::PositionOf(EpisodeSlotRef slot) const {
    const int before = BonusCountUpTo(slot.level);
    return slot.level + before + (slot.bonus ? 1 : 0);
}

int EpisodeLayout::EpisodeCount() const {
    return (total_ + static_cast<int>(bonus_.size()) + kSlotsPerEpisode - 1) / kSlotsPerEpisode + 1;
}

bool EpisodeLayout::HasBonusAfter(int level) const {
    return std::binary_search(bonus_.begin(), bonus_.end(), level + 1);
}

EpisodeSlotPosition EpisodeLayout::AtPosition(int position) {
    const int p = std::max(1, position);
    return {(p - 1) / kSlotsPerEpisode + 1, (p - 1) % kSlotsPerEpisode + 1};
}

EpisodeSlotState DecideEpisodeSlotState(EpisodeSlotRef slot, int lastUnlocked, int lastUnlockedBonus,
                                        bool bonusFollows) {
    if (slot.bonus && lastUnlockedBonus < slot.level) return EpisodeSlotState::ClosedBonus;
    if (slot.level < lastUnlocked) return EpisodeSlotState::Played;
    if (slot.level == lastUnlocked) {
        const bool bonusOpen = !slot.bonus && bonusFollows && lastUnlockedBonus >= slot.level;
        return bonusOpen ? EpisodeSlotState::CurrentBeforeOpenBonus : EpisodeSlotState::Current;
    }
    return EpisodeSlotState::Locked;
}

bool EpisodeSkipOffered(int level, int total, bool online, bool videoLoaded) {
    return level >= 2 && online && videoLoaded && level < total;
}

EpisodeSkipPlan PlanEpisodeSkip(int level, LevelType type, int total, bool bonusFollows) {
    EpisodeSkipPlan plan;
    plan.skippedLevel = level;
    plan.skippedType = type;
    if (level >= total) return plan;
    plan.recorded = true;
    plan.skippedBonus = type == LevelType::Bonus;
    if (!plan.skippedBonus && bonusFollows) {
        plan.unlockBonus = true;
        plan.next = {level, true};
    } else {
        plan.next = {level + 1, false};
    }
    return plan;
}

}  // namespace game

#pragma once
// Where every level of a mode sits on the episode screen, and how each slot is drawn: the levels in
// order with the bonus levels slipped in after the level they follow, eight slots to an episode. Plain
// functions over numbers, so the screen, its tests and its benchmark share one rule.

#include <functional>
#include <vector>

#include "base/ProfileEnums.h"

namespace game {

// A level slot: level n, or the bonus n-b that follows level n.
struct EpisodeSlotRef {
    int level = 0;
    bool bonus = false;
    bool operator==(const EpisodeSlotRef&) const = default;
};

// Episode and slot number, both counting from 1.
struct EpisodeSlotPosition {
    int episode = 1;
    int slot = 1;
    bool operator==(const EpisodeSlotPosition&) const = default;
};

enum class EpisodeSlotState {
    ClosedBonus,  // keeps the bonus look and nothing more
    Played,
    Current,
    CurrentBeforeOpenBonus,  // drawn as played: the bonus after it is the current slot
    Locked,
};

struct EpisodeSkipPlan {
    bool recorded = false;      // false: the mode's last level, nothing is written
    bool skippedBonus = false;  // the skip goes to the bonus list, else to the mode's list
    int skippedLevel = 0;
    LevelType skippedType = LevelType::Easy;
    bool unlockBonus = false;  // the bonus after the skipped level becomes current
    EpisodeSlotRef next;       // the slot drawn as current afterwards
};

class EpisodeLayout {
public:
    static constexpr int kSlotsPerEpisode = 8;
    static constexpr float kEpisodeSize = 532;

    // Walks levels 1..total, asking `haveBonusLevelBeforeThis(n)` whether a bonus stands before level n.
    static EpisodeLayout Build(int total, const std::function<bool(int)>& haveBonusLevelBeforeThis);

    // From the list alone: `bonusLevelsBeforeThis` holds n for each bonus placed just before level n.
    EpisodeLayout(int total, std::vector<int> bonusLevelsBeforeThis);

    int total() const { return total_; }
    const std::vector<int>& bonusLevelsBeforeThis() const { return bonus_; }
    // Every slot in order of position.
    const std::vector<EpisodeSlotRef>& slots() const { return slots_; }

    // Bonus levels placed before level n (entries at most n).
    int BonusCountUpTo(int level) const;
    int PositionOf(EpisodeSlotRef slot) const;
    EpisodeSlotPosition Locate(EpisodeSlotRef slot) const { return AtPosition(PositionOf(slot)); }
    // Episodes with a used slot, and the trailing empty one after them.
    int EpisodeCount() const;
    bool HasBonusAfter(int level) const;

    static EpisodeSlotPosition AtPosition(int position);

private:
    int total_ = 0;
    std::vector<int> bonus_;
    std::vector<EpisodeSlotRef> slots_;
};

// `lastUnlocked` L, `lastUnlockedBonus` B (the level the reached bonus follows), and for a regular slot
// whether a bonus follows it.
EpisodeSlotState DecideEpisodeSlotState(EpisodeSlotRef slot, int lastUnlocked, int lastUnlockedBonus,
                                        bool bonusFollows);

// The current slot offers a skip by video from level 2 up to the one before the mode's last.
bool EpisodeSkipOffered(int level, int total, bool online, bool videoLoaded);

// What a finished skip video does for level L of type `type` (Easy already resolved to the file's type).
EpisodeSkipPlan PlanEpisodeSkip(int level, LevelType type, int total, bool bonusFollows);

}  // namespace game

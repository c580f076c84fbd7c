// The episode screen's rules as plain functions: where each level and bonus sits, how each slot is
// drawn, when the skip is offered and what a finished skip video records.

#include <gtest/gtest.h>

#include <set>

#include "menus/episode/EpisodeLayout.h"

namespace game {
namespace {

EpisodeLayout WithBonusBefore(int total, std::set<int> before) {
    return EpisodeLayout::Build(total, [before](int n) { return before.count(n) > 0; });
}

TEST(EpisodeLayoutTest, PositionRule) {
    struct Case {
        const char* what;
        std::set<int> bonusBefore;
        EpisodeSlotRef slot;
        EpisodeSlotPosition at;
    };
    const Case cases[] = {
        {"no bonus: level 9 opens episode 2", {}, {9, false}, {2, 1}},
        {"no bonus: level 8 closes episode 1", {}, {8, false}, {1, 8}},
        {"bonus after 3: level 8 opens episode 2", {4}, {8, false}, {2, 1}},
        {"bonus after 3 takes slot 4", {4}, {3, true}, {1, 4}},
        {"bonus after 3: level 4 moves to slot 5", {4}, {4, false}, {1, 5}},
        {"a bonus after the eighth position opens the next episode", {9}, {8, true}, {2, 1}},
        {"the level after that bonus is slot 2", {9}, {9, false}, {2, 2}},
        {"two bonuses before level 20", {4, 12}, {20, false}, {3, 6}},
        {"the second bonus counts the first", {4, 12}, {11, true}, {2, 5}},
    };
    for (const Case& c : cases) {
        const EpisodeLayout layout = WithBonusBefore(40, c.bonusBefore);
        EXPECT_EQ(layout.Locate(c.slot), c.at) << c.what;
        // The walk's order and the formula agree.
        const auto& slots = layout.slots();
        const int p = layout.PositionOf(c.slot);
        ASSERT_LE(p, static_cast<int>(slots.size())) << c.what;
        EXPECT_EQ(slots[static_cast<std::size_t>(p - 1)], c.slot) << c.what;
    }
}

TEST(EpisodeLayoutTest, EpisodesAlwaysEndWithAnEmptyOne) {
    EXPECT_EQ(WithBonusBefore(8, {}).EpisodeCount(), 2);
    EXPECT_EQ(WithBonusBefore(9, {}).EpisodeCount(), 3);
    EXPECT_EQ(WithBonusBefore(8, {4}).EpisodeCount(), 3) << "the bonus pushes level 8 into episode 2";
    EXPECT_EQ(WithBonusBefore(0, {}).EpisodeCount(), 1);
    EXPECT_EQ(WithBonusBefore(300, {}).EpisodeCount(), 39);
}

TEST(EpisodeLayoutTest, SlotStates) {
    using S = EpisodeSlotState;
    struct Case {
        const char* what;
        EpisodeSlotRef slot;
        int L, B;
        bool bonusFollows;
        S state;
    };
    const Case cases[] = {
        {"below the last unlocked level: played", {3, false}, 5, 1, false, S::Played},
        {"the last unlocked level: current", {5, false}, 5, 1, false, S::Current},
        {"above it: locked", {6, false}, 5, 1, false, S::Locked},
        {"a bonus not reached: closed", {3, true}, 5, 2, false, S::ClosedBonus},
        {"a reached bonus behind the player: played", {3, true}, 5, 3, false, S::Played},
        {"a reached bonus after the current level: current", {5, true}, 5, 5, false, S::Current},
        {"the current level before its reached bonus: drawn played",
         {5, false},
         5,
         5,
         true,
         S::CurrentBeforeOpenBonus},
        {"the current level before a bonus not reached: current", {5, false}, 5, 4, true, S::Current},
        {"a closed bonus ahead stays closed", {9, true}, 5, 5, false, S::ClosedBonus},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideEpisodeSlotState(c.slot, c.L, c.B, c.bonusFollows), c.state) << c.what;
}

TEST(EpisodeLayoutTest, SkipOffer) {
    struct Case {
        int level, total;
        bool online, loaded, offered;
    };
    const Case cases[] = {
        {1, 50, true, true, false},  {2, 50, true, true, true},   {49, 50, true, true, true},
        {50, 50, true, true, false}, {5, 50, false, true, false}, {5, 50, true, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EpisodeSkipOffered(c.level, c.total, c.online, c.loaded), c.offered)
            << c.level << "/" << c.total;
}

TEST(EpisodeLayoutTest, SkipPlans) {
    const EpisodeSkipPlan regular = PlanEpisodeSkip(7, LevelType::Easy, 50, false);
    EXPECT_TRUE(regular.recorded);
    EXPECT_FALSE(regular.skippedBonus);
    EXPECT_FALSE(regular.unlockBonus);
    EXPECT_EQ(regular.next, (EpisodeSlotRef{8, false}));

    const EpisodeSkipPlan beforeBonus = PlanEpisodeSkip(5, LevelType::Hard, 50, true);
    EXPECT_TRUE(beforeBonus.unlockBonus) << "the bonus after the level becomes current";
    EXPECT_EQ(beforeBonus.next, (EpisodeSlotRef{5, true}));

    const EpisodeSkipPlan bonus = PlanEpisodeSkip(5, LevelType::Bonus, 50, true);
    EXPECT_TRUE(bonus.skippedBonus);
    EXPECT_FALSE(bonus.unlockBonus) << "a bonus moves on to the next level";
    EXPECT_EQ(bonus.next, (EpisodeSlotRef{6, false}));

    EXPECT_FALSE(PlanEpisodeSkip(50, LevelType::Easy, 50, false).recorded) << "the mode's last level";
    EXPECT_FALSE(PlanEpisodeSkip(60, LevelType::Easy, 50, false).recorded);
}

}  // namespace
}  // namespace game

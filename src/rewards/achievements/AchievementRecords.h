#pragma once
// The achievement records as the store keeps them in memory: one ladder of up to three targets per
// achievement, each target a goal, a score and the reward its star pays. The screen and the menu's badge
// read them in place; only the store changes them.

#include <cstdint>
#include <string>
#include <vector>

#include "base/ProfileEnums.h"

namespace game {

// One reward: a kind and its amount.
struct RewardData {
    GameDataType RewardType = GameDataType::Coin;
    std::int32_t Value = 0;

    RewardData() = default;
    RewardData(GameDataType type, std::int32_t value) : RewardType(type), Value(value) {}
};

// One target of an achievement: one star.
struct Ach_Target {
    int id = 1;  // 1-based position in the achievement
    bool targetCompleted = false;
    bool rewardCollected = false;
    std::vector<RewardData> completionRewards;
    std::string desc;  // text id; its "###" is the goal
    float totalScore = 0;
    float currentScore = 0;
    float subTotalScore = 0;  // the day's goal of a daily target; 0 for an ordinary one
    float subCurrentScore = 0;
};

struct Achievements {
    std::string id;
    std::string title;
    int star = 0;  // targets collected; the index of the current target
    bool completed = false;
    int targetCount = 0;
    bool isShow = true;
    std::vector<Ach_Target> target;
    bool toDayDone = false;
};

// The target the screen and the badge show: the current one, or the last once all are collected.
// -1 when the record holds no target at that place.
int ShownTargetIndex(const Achievements& achievement);

// The current target while one is left to earn (star below targetCount); -1 otherwise.
int CurrentTargetIndex(const Achievements& achievement);

// A current target that counts days: a day's goal is set and the ladder is at most on its third step.
bool IsDailyTarget(const Achievements& achievement);

// The reward a target pays: its first reward, or nothing.
RewardData TargetReward(const Ach_Target& target);

}  // namespace game

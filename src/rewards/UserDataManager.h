#pragma once
// The achievement store, as far as the main menu's badge reads it: the achievements with their
// targets, and the progress the level completion adds. Loading, targets and rewards come with the
// achievement work.

#include <map>
#include <vector>

#include "engine/core/objects/Component.h"

namespace game {

struct Ach_Target {
    int id = 1;
    bool targetCompleted = false;
    bool rewardCollected = false;
};

struct Achievements {
    int star = 0;  // targets whose reward has been collected; the index of the current target
    int targetCount = 0;
    bool isShow = true;
    std::vector<Ach_Target> target;
};

class UserDataManager final : public engine::Component {
public:
    // Set when it wakes; null when the scene holds none.
    static UserDataManager* instance() { return instance_.get(); }

    std::vector<Achievements> achDetails;
    // Progress by achievement id, counted until the achievement definitions and their targets come.
    std::map<int, int> progress;

    // Advances achievement id by value (or restarts it from value).
    void UpdateAchievementsProgress(int id, int value, bool ResetValue) {
        progress[id] = ResetValue ? value : progress[id] + value;
    }

    void Awake() override { instance_ = this; }

private:
    static inline engine::Handle<UserDataManager> instance_;
};

}  // namespace game

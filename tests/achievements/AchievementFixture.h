#pragma once
// The achievement world: a scaled canvas with the screen stack, the input gate, the language tables,
// silent sound that records its calls, the profile, the rewarded-video stand-in and the achievement
// store. The store's file is either the packaged one or a small fixture written as the stored copy.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Event.h"
#include "engine/time/ManualClock.h"
#include "rewards/UserDataManager.h"
#include "tests/shared/MiniSceneFixture.h"

namespace game {
class UserProfile;
}

namespace game::testing {

class AchievementFixture : public MiniSceneFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the fixture set as the stored, enciphered achievement file that a fresh store keeps.
    void StoreFixtureSet();
    // Places the store and lets it load.
    UserDataManager& StartStore();
    UserDataManager& store() { return *store_; }
    Achievements& Record(const char* id);
    // The stored file, deciphered and parsed again; the attribute of the target of that achievement.
    std::string StoredTarget(const char* id, int target, const char* attribute);
    std::string StoredAchievement(const char* id, const char* attribute);
    int Toasts() const;
    int CountWarnings(const std::string& part) const;

    std::shared_ptr<engine::ManualClock> clock;
    engine::SilentAudioBackend* audio = nullptr;

private:
    UserDataManager* store_ = nullptr;
};

}  // namespace game::testing

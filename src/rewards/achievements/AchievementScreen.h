#pragma once
// "AchievementScreen": the shown achievements as rows, collectable ones first. A collect tap records the
// collection with the store (which pays the reward there and then), opens the reward popup, and when
// the popup closes the row plays its star animation and moves on to the next target.

#include <memory>
#include <vector>

#include "base/Screen.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "rewards/achievements/AchievementRecords.h"

namespace engine {
class AudioClip;
class GameObject;
class ScrollRect;
}  // namespace engine

namespace game {

class AchievementScreen final : public Screen {
public:
    static constexpr const char* kScreenName = "AchievementScreen";
    static void RegisterTemplate();

    // The parent of the rows; each row is made from the registered row template.
    engine::Handle<engine::GameObject> achTemplate;
    engine::Handle<engine::ScrollRect> scrollRect;
    std::shared_ptr<engine::AudioClip> Green_Check_mark;
    std::shared_ptr<engine::AudioClip> Star_Sound;
    // The store's records themselves.
    std::vector<Achievements>* achievemetnsDetails = nullptr;
    // The reward of the row being collected, as the store paid it.
    int coinRemain = 0;
    GameDataType rewardKind = GameDataType::Coin;
    int targetID = 0;
    engine::Handle<engine::GameObject> CurrentContent;
    bool buttonclicked = false;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void OnCloseButtonPressed();
    void OnCollectButtonPressed(engine::GameObject& row);
    void callAchievementCollectVideo();
    // The reward popup closed: the collected row plays its animation.
    void OnReawrdVideoScreenBack(bool isGotReward);

private:
    void OnCloseButton();
    void BuildList();
    void BuildRow(int position);
    void FinishCollection();
    engine::Routine CollectAnimation(engine::Handle<engine::GameObject> row);
    engine::Routine EnableScrollLater();
};

}  // namespace game

// The bonus round: each coin the token passes pays one; the end cell opens a chest that pays its own
// amount and gathers every coin still on the board; the countdown running out ends the round with what
// was collected. Either way the round ends through the completion sequence.

#include <string>

#include "base/ScreenNames.h"
#include "board/scene/Gameplay.h"
#include "engine/core/objects/Templates.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "frame/sound/UIAudioController.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfig.h"

namespace game {

namespace {

int ChestCoins() {
    const RemoteConfig* config = RemoteConfig::instance();
    return config ? config->remoteConfigData.bonus_Chest_Coin : RemoteConfigData{}.bonus_Chest_Coin;
}

void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip && UIAudioController::Exists()) UIAudioController::Instance().OnPlayAudioOneShot(clip);
}

void CreditFreeCoins(int coins) {
    if (coins <= 0) return;
    if (UserProfile* profile = UserProfile::Instance())
        (void)profile->UpdateTotalCoin(coins, CoinType::freeCoins, false);
}

void Show(engine::GameObject* parent, const char* path, bool on) {
    if (engine::GameObject* child = parent ? parent->FindChild(path) : nullptr) child->SetActive(on);
}

}  // namespace

void Gameplay::CollectBonusCoin(engine::GameObject& BonusCoinObj, engine::GameObject* tresureboxobj,
                                bool credit) {
    ++bonuscoinscollected;
    if (credit) CreditFreeCoins(1);
    Show(&BonusCoinObj, "coin_collect_shine", true);
    Show(&BonusCoinObj, "coin collect", true);
    engine::GameObject* image = BonusCoinObj.FindChild("CoinImg");
    if (tresureboxobj == nullptr) {
        if (image != nullptr) image->SetActive(false);
        PlayOnce(BonusCoinCollectSound);
    } else if (image != nullptr) {
        const engine::Vector3 from = image->transform().position();
        const engine::Vector3 chest = tresureboxobj->transform().position();
        // Above the chest first, then down into it, drawn over the chest for the last stretch.
        const engine::Vector3 above{chest.x, chest.y + HazardWorldSpeed(1.5f), from.z};
        const engine::Vector3 into{chest.x, chest.y, from.z};
        engine::Handle<engine::GameObject> held(image);
        engine::DOPath(image->transform(), {from, above, into}, 0.9f)
            .SetEase(engine::Ease::Linear)
            .OnWaypointChange([held](int waypoint) {
                if (!held || waypoint < 2) return;
                if (auto* canvas = held->GetComponent<engine::Canvas>()) canvas->sortingOrder = 5;
            })
            .OnComplete([held] {
                if (held) held->SetActive(false);
            });
    }
    engine::Destroy(BonusCoinObj, 1.5f);
}

engine::Routine Gameplay::BonusChestBoxOpen() {
    if (bonusChestBoxCollected) co_return;
    bonusChestBoxCollected = true;
    outcome.isLevelCompleted = true;
    Show(indicatorEnd.get(), "bonus", false);
    if (Cell* end = board.EndCell()) {
        engine::GameObject* root = CellRoot(*end);
        Show(root, "fillend/scale", false);
        Show(root, "fillend/Image", false);
    }
    if (HintPowerObject) HintPowerObject->SetActive(false);
    ObjectRef chest = engine::Templates::Instantiate(screen_names::kPrefabsTreasureBox, &gameObject());
    if (chest) chest->SetName("treasure_box");
    PlayOnce(bonusChestBoxOpen);
    StopBonusTimer();

    co_await engine::WaitForSeconds{1};
    // The chest's own amount and the coins it is about to gather go to the account in one change.
    bonuscoinscollected += ChestCoins();
    CreditFreeCoins(ChestCoins() + static_cast<int>(BonusCoinObjList.size()));
    co_await AllCoinInChestCollection(chest);
    co_await engine::WaitForSeconds{1};
    StartCoroutine(OnLevelStatusChange(LevelStatus::Failed, LevelFailedType::None));
}

engine::Routine Gameplay::AllCoinInChestCollection(ObjectRef treasureboxobj) {
    co_await engine::WaitForSeconds{0.35f};
    const std::vector<ObjectRef> coins = BonusCoinObjList;
    for (const ObjectRef& coin : coins) {
        if (coins.size() == 1) {
            co_await engine::WaitForSeconds{0.3f};
        } else {
            co_await engine::NextFrame{};
        }
        if (coin) CollectBonusCoin(*coin, treasureboxobj.get(), false);
    }
    BonusCoinObjList.clear();
}

void Gameplay::BonusModeTimerComplete() {
    StartCoroutine(BonusModeTimerCompleteRoutine());
}

engine::Routine Gameplay::BonusModeTimerCompleteRoutine() {
    PlayOnce(bonusTimerComplete);
    co_await engine::WaitForSeconds{1};
    StartCoroutine(OnLevelStatusChange(LevelStatus::Failed, LevelFailedType::None));
}

}  // namespace game

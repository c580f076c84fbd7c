#pragma once
// The hint-power shop: up to four packs from the remote shop text, the first for a rewarded video and
// the others for coins. A pack bought pays its hint powers and closes the shop; on the board the hint
// button's count follows at once and its count-up effect plays as the shop closes.

#include <memory>
#include <string>
#include <vector>

#include "ads/AdPlacement.h"
#include "base/ProfileEnums.h"
#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "rewards/shop/HintShopPacks.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class PowerShopPopup final : public Screen {
public:
    using Obj = engine::Handle<engine::GameObject>;

    static void RegisterTemplate();
    static constexpr float kFillDelay = 0.1f;

    std::vector<Obj> powerObjects;  // the four pack rows, in order
    engine::Handle<engine::Text> tiltle_text, desc_text;
    std::vector<std::shared_ptr<engine::Sprite>> power_img;  // 0 hint power, 1 other power
    GameDataType thisPowerDataType = GameDataType::HintPower;
    std::vector<HintShopPack> PowerArrayValue;
    int coinValue = 1;
    int objValue = 1;
    bool powercountupdated = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnFreeVideoButtonPressed();
    void OnCoinButtonPressed(int value);
    void OnCloseButtonPressed();

    // The remote shop text's packs, read again.
    void FillRows();

private:
    void OnFreeVideoButton();
    void OnCoinButton();
    void OnCloseButton();
    void OnVideoReward();
    void OnAdVideoCompleted(AdPlacement placement);
    void Pay(std::size_t pack);
    void Close();

    engine::Subscription videoCompleted_, videoFailed_;
    bool videoAsked_ = false;
};

}  // namespace game

#pragma once
// The gift a full gift bar (or a weekly or two-player win, or a chest claim) opens: the box of its tier
// bursts open, its rewards are paid and drop into their slots, a video pays the gift three times more,
// and continue, over a finished level, plays on to the next one.

#include <string>
#include <vector>

#include "ads/AdPlacement.h"
#include "base/ProfileEnums.h"
#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/Screen.h"
#include "rewards/gift/GiftArt.h"
#include "rewards/gift/GiftChoice.h"
#include "rewards/gift/RewardString.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace game {

class GiftRewardPopup final : public Screen {
public:
    using Obj = engine::Handle<engine::GameObject>;

    static void RegisterTemplate();
    // The first popup made while none is alive; null when none is open.
    static GiftRewardPopup* Instance();

    // Seconds of the opening: the window, the box's burst, the rows dropping in, the buttons.
    static constexpr float kOpenWait = 0.5f, kBoxAnimation = 3.5f, kRowsWait = 0.3f, kButtonsWait = 0.1f;
    static constexpr float kInputBlock = 5;
    // A coin row's coins fly to the counter this long after they were paid.
    static constexpr float kCoinFlightDelay = 4.5f;
    static constexpr int kFlyingCoins = 9;
    // Where the parts that slide in start and end.
    static constexpr engine::Vector2 kVideoButtonFrom{0, -168}, kVideoButtonRest{0, -340};
    static constexpr engine::Vector2 kContinueRest{0, -460};
    static constexpr engine::Vector2 kWellDoneFrom{0, 500}, kWellDoneRest{0, 424};
    static constexpr engine::Vector2 kRowInSlot{-40, 0};
    static constexpr float kFirstRowOverBox = 70, kRowPitch = 70;

    // What the popup keeps of its gift.
    float PreBarFillValue = 0;
    int coinAmount = 0, hintpowercount = 0, energypowercount = 0;
    int rewardNum = 0;
    std::vector<std::string> ReawrdValue;
    std::string coin_value, hintpower_value;
    bool isMultiplayer = false;
    // Set by the level-complete popup's claim: this gift ends the first-gift pace of the bar.
    bool marksFirstGift = false;

    // Pictures: a record per box look and the reward icons (0 coin, 1 hint power, 2 unused, 3 life).
    std::vector<GiftSprites> giftSpritesAdd;
    std::vector<std::shared_ptr<engine::Sprite>> gift_sprites;

    // Template parts.
    Obj GiftrewardPopup, middleGiftContainer, header;
    Obj freeCoin_btn_AB, Nothanks_btn_AB, btnContinue, btnpurchase;
    Obj freeCoin_btn, share_btn;  // pointed at the A/B buttons when the popup opens
    engine::Handle<engine::Image> potraitRewardBG;
    std::shared_ptr<engine::Sprite> landscape_patti, portrait_patti;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnVideoDoubleButtonPressed();
    void OnContinueButtonPressed();
    void OnCloseButtonPressed();
    void OnShareButtonPressed();

    // The rows of "powers" in their order (the rows move as the gift is laid out).
    std::vector<engine::GameObject*> Rows() const;
    // The gift this opening chose; empty before the box opens.
    const std::vector<GiftRewardItem>& items() const { return items_; }
    bool opened() const { return opened_; }
    bool videoWatched() const { return videoWatched_; }

private:
    engine::Routine Opening();
    void ShowAndPayGift(const GiftChoice& choice);
    void ShowItem(engine::GameObject& row, const GiftRewardItem& item);
    void EmptyBar();
    void StartBoxAnimation();
    void StopBoxAnimation();
    void ShowButtons();
    engine::Routine CoinFlight(Obj row);
    engine::Routine ContinueRoutine();

    void OnVideoDoubleButton();
    void OnCloseButton();
    void OnShareButton();
    void OnAdVideoCompleted(AdPlacement placement);
    void OnVideoBonus();
    void OnOrientationChanged(engine::ScreenOrientation orientation);

    struct ShownRow {
        Obj row;
        GiftRewardItem item;
    };
    std::vector<GiftRewardItem> items_;
    std::vector<ShownRow> shownRows_;
    std::vector<Obj> coinRows_;
    bool opened_ = false;
    bool continuing_ = false;
    bool videoWatched_ = false;
    engine::Subscription orientationChanged_, videoCompleted_, videoFailed_;
    static inline engine::Handle<GiftRewardPopup> instance_;
};

}  // namespace game

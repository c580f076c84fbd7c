#pragma once
// The gift a full gift bar (or a weekly or two-player win) opens: the box, the rewards it pays and a
// continue button that, over a finished level, plays on to the next one. A plain first form of the
// screen: the box opens at once, without its video bonus or share.

#include <string>
#include <vector>

#include "base/ProfileEnums.h"
#include "base/Screen.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// One reward of a gift: a kind ("Coin", "HintPower", "Energy") and its amount.
struct GiftRewardItem {
    std::string kind;
    int amount = 0;
};

class GiftRewardPopup final : public Screen {
public:
    static void RegisterTemplate();
    static GiftRewardPopup* Instance();

    // A gift has three reward rows: items past the third are not read.
    static constexpr int kMaxItems = 3;
    // The most one item may pay; a remote text asking more is refused, not trusted.
    static constexpr int kMaxItemAmount = 10000;
    // The items of a reward text "Coin_100,HintPower_2", the first three at most. An item without "_",
    // of an unknown kind, or with an amount that is not a number from 1 to kMaxItemAmount is left out
    // with a log line.
    static std::vector<GiftRewardItem> ParseRewards(const std::string& text);
    // The box look and reward text for the game mode and the stored bar.
    struct Choice {
        int look = 0;
        std::string rewards;
    };
    static Choice ChooseGift(GameModes mode, float bar);

    engine::Handle<engine::Text> rewardsText;
    engine::Handle<engine::GameObject> box;
    float PreBarFillValue = 0;
    int rewardNum = 0;
    bool isMultiplayer = false;
    // Set by the level-complete popup's claim: this gift ends the first-gift pace of the bar.
    bool marksFirstGift = false;

    void Start() override;
    void OnContinueButtonPressed();

private:
    void PayGift();
    engine::Routine ContinueRoutine();
    bool continuing_ = false;
    static inline engine::Handle<GiftRewardPopup> instance_;
};

}  // namespace game

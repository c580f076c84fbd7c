#include "rewards/GiftRewardPopup.h"

#include <charconv>
#include <string_view>

#include "base/ProfileEnums.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocalizationExtention.h"
#include "base/views/LevelEndView.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/core/objects/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "frame/widgets/LevelEndArt.h"
#include "frame/widgets/PopupWidgets.h"
#include "profile/UserProfile.h"
#include "profile/lives/LifeController.h"
#include "profile/remoteconfig/RemoteConfigValues.h"
#include "rewards/GiftBarCalculator.h"

namespace game {

namespace {

using engine::GameObject;
using W = PopupWidgets;

void Build(GameObject& root) {
    auto& popup = root.AddComponent<GiftRewardPopup>();
    W::PopupFrame(root, {540, 620}, W::PaperColor());
    GameObject& card = *root.FindChild("MainContent");
    card.GetComponent<engine::Image>()->sprite = W::RoundedSprite({540, 620}, 32);
    GameObject& title = GameObject::Create("WellDoneText", &card);
    W::Place(title, {0.5f, 1}, {0, -60}, {460, 70});
    engine::Text& caption = W::Label(title, "Text", "txtWellDone", "Well done!", 42);
    caption.color = W::InkColor();
    caption.alignment = engine::TextAnchor::MiddleCenter;
    W::Stretch(caption.gameObject());
    GameObject& box = GameObject::Create("box_parent", &card);
    W::Place(box, {0.5f, 0.5f}, {0, 80}, {200, 200});
    popup.box = engine::Handle<GameObject>(&box);
    GameObject& rewards = GameObject::Create("RewardText", &card);
    W::Place(rewards, {0.5f, 0.5f}, {0, -90}, {460, 110});
    engine::Text& text = W::Label(rewards, "Text", "", "", 34);
    text.color = W::InkColor();
    text.alignment = engine::TextAnchor::MiddleCenter;
    W::Stretch(text.gameObject());
    popup.rewardsText = engine::Handle<engine::Text>(&text);
    W::FlatButton(card, "btnContinue", {0.5f, 0}, {0, 70}, {280, 84}, W::GreenColor(), "txtContinue",
                  "Continue")
        .onClick.AddListener(W::Call(popup, &GiftRewardPopup::OnContinueButtonPressed));
}

}  // namespace

void GiftRewardPopup::RegisterTemplate() {
    engine::Templates::Register(screen_names::kGiftBarRewardPopup, Build);
}

GiftRewardPopup* GiftRewardPopup::Instance() {
    return instance_.get();
}

std::vector<GiftRewardItem> GiftRewardPopup::ParseRewards(const std::string& text) {
    std::vector<GiftRewardItem> items;
    std::string_view rest(text);
    int read = 0;
    while (!rest.empty() && read < kMaxItems) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        ++read;
        const std::size_t cut = item.find('_');
        GiftRewardItem reward;
        reward.kind = std::string(item.substr(0, cut == std::string_view::npos ? item.size() : cut));
        const std::string_view amount =
            cut == std::string_view::npos ? std::string_view() : item.substr(cut + 1);
        const auto [end, error] =
            std::from_chars(amount.data(), amount.data() + amount.size(), reward.amount);
        const bool number = !amount.empty() && error == std::errc{} && end == amount.data() + amount.size();
        const bool known = reward.kind == "Coin" || reward.kind == "HintPower" || reward.kind == "Energy";
        if (!known || !number || reward.amount < 1 || reward.amount > kMaxItemAmount) {
            engine::Log::Warning("Gift item \"" + std::string(item.substr(0, 40)) +
                                 "\" refused: a gift pays Coin, HintPower or Energy, 1 to " +
                                 std::to_string(kMaxItemAmount) + " each");
            continue;
        }
        items.push_back(reward);
    }
    if (!rest.empty())
        engine::Log::Warning("Gift text holds more than " + std::to_string(kMaxItems) +
                             " items; only the first ones are paid");
    return items;
}

GiftRewardPopup::Choice GiftRewardPopup::ChooseGift(GameModes mode, float bar) {
    const RemoteConfigData& config = RemoteConfigValues();
    if (mode == GameModes::WeeklyChallengeMode) return {3, "Coin_250,HintPower_2"};
    if (mode == GameModes::MultiplayerMode) return {2, config.multiplayer_GiftReward};
    if (config.abtest_levelcomplete_ux_update != 1 || config.abtest_levelcomplete_3_gift_on == 1) {
        if (bar >= GiftBarCalculator::kFullThreshold) return {2, config.GiftReward_Gift3};
        if (bar >= 0.67f) return {1, config.GiftReward_Gift2};
        return {0, config.GiftReward_Gift1};
    }
    return {0, config.GiftReward_Gift1_AB};
}

void GiftRewardPopup::Start() {
    if (!instance_) instance_ = engine::Handle<GiftRewardPopup>(this);
    if (UIAudioController::Exists()) UIAudioController::Instance().DisableBGSoundForUI(true);
    InputController::Instance().DisableInputForDelay(1);
    PayGift();
    OrientationDetector::Instance().UnlockOrientation(true);
}

void GiftRewardPopup::PayGift() {
    UserProfile* profile = UserProfile::Instance();
    const GameModes mode = profile ? profile->gameMode : GameModes::ClassicMode;
    isMultiplayer = mode == GameModes::MultiplayerMode;
    PreBarFillValue = profile ? profile->GetGiftBarFill() : 0;
    const Choice choice = ChooseGift(mode, PreBarFillValue);
    rewardNum = choice.look;
    if (box) {
        levelend_art::DrawGiftBox(*box, 200, rewardNum);
        box->transform().localScale = engine::Vector3{0.3f, 0.3f, 1};
        engine::DOScale(box->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
    }
    // Every item of the gift and the emptied bar are one save; lives keep their own store.
    GiftPayment payment;
    payment.firstGiftDone = marksFirstGift;
    // The weekly and two-player gifts leave a full single-player bar to its own gift.
    payment.emptyBar = !(profile && profile->IsGiftOwed() &&
                         (mode == GameModes::WeeklyChallengeMode || mode == GameModes::MultiplayerMode));
    int lives = 0;
    std::string shown;
    for (const GiftRewardItem& item : ParseRewards(choice.rewards)) {
        std::string label = LocalizationExtention::GetTextFromID(item.kind == "HintPower" ? "txtHintPowers"
                                                                 : item.kind == "Energy"  ? "txtLives"
                                                                                          : "txtCoins");
        if (label.empty()) label = item.kind;
        shown += (shown.empty() ? "" : "\n") + std::string("+") + std::to_string(item.amount) + " " + label;
        if (item.kind == "HintPower") {
            payment.hintPowers += item.amount;
        } else if (item.kind == "Energy") {
            lives += item.amount;
        } else {
            payment.coins += item.amount;
        }
    }
    if (rewardsText) rewardsText->text = shown;
    if (!profile) return;
    if (!profile->PayGift(payment)) return;
    if (lives > 0) {
        if (LifeController* controller = LifeController::instance()) controller->OnLifeRefilled(lives, false);
    }
    if (payment.emptyBar) {
        if (LevelEndView* levelComplete = LevelEndView::Current()) levelComplete->OnClearBarFillValue();
    }
}

void GiftRewardPopup::OnContinueButtonPressed() {
    if (continuing_ || !InputController::canInput()) return;
    continuing_ = true;
    InputController::Instance().DisableInputForDelay(0.5001f);
    if (UIAudioController::Exists()) UIAudioController::Instance().PlayButtonCloseSound();
    StartCoroutine("ContinueRoutine", ContinueRoutine());
}

engine::Routine GiftRewardPopup::ContinueRoutine() {
    UserProfile* profile = UserProfile::Instance();
    const bool winnerScreen = GameObject::Find(screen_names::kWinnerScreen) != nullptr;
    if (!winnerScreen && profile) profile->ShowCommonLoadingScreen();
    co_await engine::WaitForSeconds{0.6f};
    // Its own screen: a notice opened over the gift must not be the one closed.
    if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(gameObject());
    if (winnerScreen) co_return;
    if (LevelEndView* levelComplete = LevelEndView::Current()) {
        InputController::Instance().EnableInput(true);
        levelComplete->OnNextLevelButtonPressed(true);
    } else if (profile) {
        profile->HideCommonLoadingScreen();
    }
}

}  // namespace game

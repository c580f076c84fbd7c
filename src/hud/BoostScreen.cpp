/*
 * Sells a short look at the level's picture and runs that look from offer to close. Enabling the
 * screen loads the price and duration from the remote config, lays out the offers and subscribes
 * to the ad events. A coin purchase and a completed video both pass CanPeek and end in StartPeek,
 * whose coroutine swaps the card for the picture, waits and closes the screen. Two flags steer
 * this: peeking_ blocks a second purchase and the close button, and videoAsked_ ties an ad result
 * to a request made here. The board's pause object is told when the screen opens and when a video
 * runs, and both marks are taken back on disable.
 */
#include "hud/BoostScreen.h"

#include <string>

#include "ads/AdMobController.h"
#include "ads/WatchMoreVideosPopup.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocalizationExtention.h"
#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

// Values other than 2 and 3, including 0 and negative ones, fall back to the first group with its
// coin offer alone.
BoostLayout BoostLayoutFor(int abValue) {
    if (abValue == 3) return {3, false};
    if (abValue == 2) return {1, true};
    return {1, false};
}

void BoostScreen::Awake() {
    // These names must match the strings given to PressButton below, which refers to the handlers
    // by name.
    RegisterMethod("OnCoinButton", &BoostScreen::OnCoinButton);
    RegisterMethod("OnVideoButton", &BoostScreen::OnVideoButton);
    RegisterMethod("OnCloseButton", &BoostScreen::OnCloseButton);
}

void BoostScreen::OnEnable() {
    const RemoteConfigData& config = RemoteConfigValues();
    // The config replaces the header's defaults on each enable. Both values must be set before
    // ApplyLayout, which prints them.
    coinValue = config.BoostScreen_CoinValue;
    displaySeconds = config.BoostScreen_ImageDisplayTime;
    ApplyLayout();
    // The board's focus-loss pause stays away while the peek is open.
    if (Gameplay* board = Gameplay::Instance()) board->pause.SetBoostAvailable(true);
    // The callbacks capture this, so the subscriptions are kept in members and dropped in
    // OnDisable.
    completed_ = AdMobController::OnAdVideoCompleted.Subscribe(
        [this](AdPlacement placement) { OnAdVideoCompleted(placement); });
    failed_ = AdMobController::OnAdVideoFailed.Subscribe(
        [this](AdPlacement placement) { OnAdVideoFailed(placement); });
}

void BoostScreen::OnDisable() {
    completed_.Reset();
    failed_.Reset();
    if (Gameplay* board = Gameplay::Instance()) {
        board->pause.SetBoostAvailable(false);
        // A request still open here gets no more ad events, as the subscriptions are gone, so the
        // video mark has to be lifted now.
        if (videoAsked_) board->pause.SetVideoWatching(false);
    }
}

void BoostScreen::ApplyLayout() {
    const BoostLayout layout = BoostLayoutFor(RemoteConfigValues().BoostScreen_ABValue);
    for (std::size_t i = 0; i < optionGroups.size(); ++i) {
        if (!optionGroups[i]) continue;
        // Groups are numbered from 1 and the vector from 0: layout.group 3 shows optionGroups[2]
        // and hides the others. Empty handles still hold their index.
        optionGroups[i]->SetActive(static_cast<int>(i) + 1 == layout.group);
    }
    // Just the first group has a switchable second offer; the third group's own "btnVideo" is left
    // alone.
    if (!optionGroups.empty() && optionGroups.front()) {
        if (engine::GameObject* second = optionGroups.front()->FindChild("btnVideo"))
            second->SetActive(layout.secondOption);
    }
    for (const auto& text : coinValueTexts) {
        if (text) text->text = std::to_string(coinValue);
    }
    if (descText)
        LocalizationExtention::setFormattedTextWithID(*descText, "txtBoostDesc",
                                                      TextFormation("###", std::to_string(displaySeconds)));
}

void BoostScreen::OnCoinButtonPressed() {
    PressButton(*this, "OnCoinButton", ButtonSound::Tap);
}

void BoostScreen::OnVideoButtonPressed() {
    PressButton(*this, "OnVideoButton", ButtonSound::Tap);
}

void BoostScreen::OnCloseButtonPressed() {
    // A paid peek can't be cut short from here; its own timer closes the screen.
    if (peeking_) return;
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

bool BoostScreen::CanPeek() const {
    if (peeking_) return false;
    const Gameplay* board = Gameplay::Instance();
    if (!board || !board->selectedImageBg || board->selectedImageBg->empty()) {
        // Nothing to uncover: neither coins nor a video are taken for an empty peek.
        engine::Log::Warning("BoostScreen: the level has no picture to show");
        return false;
    }
    return true;
}

void BoostScreen::OnCoinButton() {
    if (!CanPeek()) return;
    // A balance equal to the price is enough: 75 coins buy a peek at 75. A negative price is
    // refused because negating it below would add coins.
    UserProfile* profile = UserProfile::Instance();
    // Too few coins: nothing is spent and the offers stay.
    if (!profile || coinValue < 0 || profile->GetTotalCoin() < coinValue) return;
    // If the profile refuses the change, neither the spending record nor the peek follows.
    if (!profile->UpdateTotalCoin(-coinValue, CoinType::spentCoins, false)) return;
    profile->OnSpentCoinUpdate("boost", coinValue);
    StartPeek();
}

void BoostScreen::OnVideoButton() {
    if (!CanPeek()) return;
    const UserProfile* profile = UserProfile::Instance();
    AdMobController* ads = AdMobController::instance();
    if (!profile || !profile->isInternetAvailable()) {
        if (StackManager* stack = StackManager::Instance())
            stack->SpawnUIScreen(screen_names::kConnectionLostPopup, false, true);
        return;
    }
    // Set before the availability check, so a BoostPopup video completed after the detour through
    // WatchMoreVideosPopup is paid here as well.
    videoAsked_ = true;
    if (!ads || !ads->IsAdAvailable()) {
        WatchMoreVideosPopup::Open(AdPlacement::BoostPopup);
        return;
    }
    // Raised before the ad starts; completion, failure or OnDisable lowers it again.
    if (Gameplay* board = Gameplay::Instance()) board->pause.SetVideoWatching(true);
    ads->ShowRewardedVideo(AdPlacement::BoostPopup);
}

void BoostScreen::OnAdVideoCompleted(AdPlacement placement) {
    // Only a video this screen asked for pays, and it pays one peek.
    if (placement != AdPlacement::BoostPopup || !videoAsked_) return;
    // Cleared before anything else can return, so a repeated completion event finds no open
    // request.
    videoAsked_ = false;
    if (Gameplay* board = Gameplay::Instance()) board->pause.SetVideoWatching(false);
    // Asked again because things may have changed since the tap, for example a coin peek may
    // already be running.
    if (!CanPeek()) return;
    InputController::Instance().DisableInputForDelay(1);
    StartPeek();
}

void BoostScreen::OnAdVideoFailed(AdPlacement placement) {
    if (placement != AdPlacement::BoostPopup || !videoAsked_) return;
    videoAsked_ = false;
    if (Gameplay* board = Gameplay::Instance()) board->pause.SetVideoWatching(false);
}

void BoostScreen::StartPeek() {
    // Set before the coroutine starts, so CanPeek turns down further offers at once. Nothing sets
    // it back: one screen instance gives one peek.
    peeking_ = true;
    StartCoroutine(Peek());
}

engine::Routine BoostScreen::Peek() {
    if (MainContent) MainContent->SetActive(false);
    if (ImageDisplay) ImageDisplay->SetActive(true);
    // Picture and walls are taken over once, at the start; later changes to the board are not
    // followed during the wait.
    ShowPicture();
    CopyBoard();
    co_await engine::WaitForSeconds{static_cast<float>(displaySeconds)};
    Close();
}

// Returns the centred part of the texture to draw. A picture of aspect 2 on an area of aspect 1
// gives width 0.5 from x 0.25; one of aspect 0.5 gives height 0.5 from y 0.25. Equal aspects give
// the full texture, and so does a zero or negative aspect.
engine::Rect BoostScreen::CoverUv(float textureAspect, float areaAspect) {
    if (textureAspect <= 0 || areaAspect <= 0) return {0, 0, 1, 1};
    // The picture covers the whole screen with its own proportions; what sticks out is cut evenly.
    if (textureAspect > areaAspect) {
        const float width = areaAspect / textureAspect;
        return {(1 - width) / 2, 0, width, 1};
    }
    const float height = textureAspect / areaAspect;
    return {0, (1 - height) / 2, 1, height};
}

void BoostScreen::ShowPicture() {
    const Gameplay* board = Gameplay::Instance();
    if (!board || !PictureImage || !board->selectedImageBg) return;
    const engine::Bitmap& picture = *board->selectedImageBg;
    PictureImage->texture = board->selectedImageBg;
    const engine::Rect area = PictureImage->rectTransform().rect();
    // An area without height passes 0, which CoverUv answers with the whole picture, so there is
    // no division by zero.
    PictureImage->uvRect = CoverUv(static_cast<float>(picture.width()) / static_cast<float>(picture.height()),
                                   area.height > 0 ? area.width / area.height : 0);
}

void BoostScreen::CopyBoard() {
    const Gameplay* board = Gameplay::Instance();
    if (!board) return;
    // The cells' own background stays out: the picture is what shows between the walls.
    const engine::Handle<engine::RawImage> originals[] = {board->BoardImageOL, board->BoardImage};
    // Copies and originals are paired by index, so BoardCopy must be filled outline first, then
    // walls, as the template does. The loop stops at the shorter list.
    for (std::size_t i = 0; i < BoardCopy.size() && i < std::size(originals); ++i) {
        engine::RawImage* copy = BoardCopy[i].get();
        const engine::RawImage* original = originals[i].get();
        if (!copy) continue;
        // A copy is shown only if its original exists, is switched on and has a texture; otherwise
        // it is hidden.
        const bool shown = original && original->gameObject().activeSelf() && original->texture.get();
        copy->gameObject().SetActive(shown);
        if (!shown) continue;
        // Both screens fill the canvas, so the copy lies over the board where the board is drawn.
        copy->texture = original->texture.get();
        copy->uvRect = original->uvRect;
        engine::RectTransform& to = copy->rectTransform();
        const engine::RectTransform& from = original->rectTransform();
        // Only size and position are taken over, so the two line up as long as both rects use the
        // same anchors and pivot.
        to.SetSizeDelta(from.sizeDelta());
        to.SetAnchoredPosition(from.anchoredPosition());
    }
}

void BoostScreen::OnCloseButton() {
    Close();
}

void BoostScreen::Close() {
    StackManager* stack = StackManager::Instance();
    // The back action is used only while this screen is on top of the stack. The close button and
    // the end of the peek both come through here.
    if (stack && stack->PeekScreen() == &gameObject()) {
        stack->OnBackButtonPressed(true);
        return;
    }
    // Something opened over the peek meanwhile: only this screen leaves.
    engine::Destroy(gameObject());
}

}  // namespace game

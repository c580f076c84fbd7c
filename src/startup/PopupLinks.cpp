/*
 * Connects popups and shops to the menu, board, profile and services they act on. Wire installs
 * lookups that return small adapter views, plain function hooks and event listeners. The adapters
 * hold no state and find their target at each call. The level-end and shop lookups return null
 * while their target is not there, so callers have to test the result, whereas the menu lookup
 * returns its view at all times.
 */
#include "startup/PopupLinks.h"

#include <optional>
#include <string>
#include <string_view>

#include "ads/WatchMoreVideosPopup.h"
#include "base/views/LevelEndView.h"
#include "base/views/MenuView.h"
#include "board/scene/Gameplay.h"
#include "engine/core/Event.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/Canvas.h"
#include "frame/layout/CustomAnchorSetter.h"
#include "hud/levelend/LevelCompletedPopup.h"
#include "menus/MainMenu.h"
#include "menus/levels/LevelDownloadHandler.h"
#include "menus/modes/ModeUnlockNotification.h"
#include "menus/notices/ThanksForWatchingPopup.h"
#include "profile/UserProfile.h"
#include "profile/popups/EditProfilePopup.h"
#include "profile/records/ConsentRecord.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "rewards/CustomizeShopPopup.h"
#include "rewards/PowerShopPopup.h"
#include "rewards/PurchaseSuccessfulPopup.h"
#include "rewards/shop/ShopBoardView.h"
#include "rewards/themeshop/CustomizeGameplay.h"
#include "rewards/themeshop/CustomizeOnBoard1.h"
#include "rewards/themeshop/CustomizeShopInGame.h"
#include "services/GDPRPopup.h"
#include "startup/SDKInitializer.h"

namespace game {

namespace {

// Handed out even when no main menu exists, so a method that needs the menu has to look for it
// itself.
class MenusView final : public MenuView {
public:
    void ShowThanksForWatching(int coins, int powers) override {
        // The power count is set on the popup that Show returns; if it returns none, the count is
        // dropped.
        if (ThanksForWatchingPopup* thanks = ThanksForWatchingPopup::Show(coins)) thanks->powerValue = powers;
    }
    void DownloadBunchOfThisLevel(int levelNo, GameModes modeToCheck, bool showDownloadPopup) override {
        LevelDownloadHandler::Instance().DownloadBunchOfThisLevel(levelNo, modeToCheck, showDownloadPopup);
    }
    void StartModeButtonRoutine(ModeButton button) override {
        // Without a menu the button press is ignored. Otherwise the menu both creates the routine
        // and runs it, so the routine belongs to the menu and not to whoever asked for it.
        MainMenu* menu = MainMenu::Instance();
        if (!menu) return;
        switch (button) {
            case ModeButton::Expert:
                menu->StartCoroutine("OnExpertButton", menu->OnExpertButton());
                break;
            case ModeButton::Timer:
                menu->StartCoroutine("OnTimerButton", menu->OnTimerButton());
                break;
            case ModeButton::Night:
                menu->StartCoroutine("OnNightButton", menu->OnNightButton());
                break;
            case ModeButton::Multiplayer:
                menu->StartCoroutine("OnMultiplayerButton", menu->OnMultiplayerButton());
                break;
        }
    }
    engine::Vector2 ModeUnlockNoticeSize() const override {
        // Taken from class constants, so the size is known without a notice on screen.
        return {ModeUnlockNotification::kWidth, ModeUnlockNotification::kHeight};
    }
};

// Reads the live popup on every call, so it never outlives what it reads.
class LevelCompletedView final : public LevelEndView {
public:
    // Instance() is used untested here and below because the lookup in Wire gives out this view
    // only while the popup exists. Callers should ask the lookup again each time and not keep the
    // pointer past the popup's life.
    void OnClearBarFillValue() override { LevelCompletedPopup::Instance()->OnClearBarFillValue(); }
    void OnNextLevelButtonPressed(bool fromgiftrewardpopuplocal) override {
        LevelCompletedPopup::Instance()->OnNextLevelButtonPressed(fromgiftrewardpopuplocal);
    }
};

// The shops' asks of the open board.
class GameplayShopView final : public ShopBoardView {
public:
    // The methods of this view count on an open board, which the lookup in WireShops tests before
    // returning it. Parts of the board, such as the theme button or the power bar, may still be
    // absent and are tested one by one.
    void ClosedCustomiseGameplay() override { Gameplay::Instance()->ClosedCustomiseGameplay(); }
    void UpdatePowerCount() override { Gameplay::Instance()->UpdatePowerCount(); }
    void ShowUpdatePowerCountParticle() override { Gameplay::Instance()->ShowUpdatePowerCountParticle(); }
    void SetTouchBoard(bool takes) override { Gameplay::Instance()->move.isTouchBoard = takes; }
    std::optional<engine::Vector3> ThemeButtonPosition() const override {
        const engine::GameObject* button = Gameplay::Instance()->CustomizeBtnBg.get();
        // An empty result means there is no button to point at, which a zero position could not
        // express.
        if (!button) return std::nullopt;
        return button->transform().position();
    }
    void SetThemeButtonOrder(int order) override {
        engine::GameObject* button = Gameplay::Instance()->CustomizeBtnBg.get();
        // The canvas that gets sorted sits on the parent of the button's background. If any link
        // of that chain is missing, nothing changes.
        engine::GameObject* parent = button ? button->parent() : nullptr;
        auto* canvas = parent ? parent->GetComponent<engine::Canvas>() : nullptr;
        if (!canvas) return;
        canvas->sortingLayerName = std::string("UI");
        canvas->sortingOrder = order;
        // A positive order lifts the button by its own sorting: 5 sets order 5 with the override
        // on. Passing 0 turns the override off again, though the layer name stays "UI".
        canvas->overrideSorting = order > 0;
    }
    bool PowerBarRaised() const override {
        const engine::GameObject* bar = Gameplay::Instance()->PowerUpContainer.get();
        const auto* anchor = bar ? bar->GetComponent<CustomAnchorSetter>() : nullptr;
        // Any vertical offset other than zero counts as raised, a negative one included. A missing
        // bar or anchor setter counts as not raised.
        return anchor && anchor->Position_P.y != 0;
    }
};

// Three independent steps in a fixed order: the record, the services, the menu. Each is skipped on
// its own when its object is absent, so a missing profile does not hold back the services.
void OnConsentGiven(const std::string& timeStamp, std::string_view policyVersion) {
    if (UserProfile* profile = UserProfile::Instance())
        ConsentRecord::Write(*profile, timeStamp, policyVersion);
    // InitializeSDKs tests the stored consent itself, so this call takes effect only if the
    // preferences are already written when the event fires.
    if (SDKInitializer::Exists()) SDKInitializer::Instance().InitializeSDKs();
    // Invoke goes by method name, so the name is tested first.
    if (MainMenu* menu = MainMenu::Instance(); menu && menu->HasMethod("OnDisplayHelpTips")) {
        menu->Invoke("OnDisplayHelpTips", GDPRPopup::kHelpTipsDelay);
    }
}

// Held for the whole run.
engine::Subscription& HeldConsentListener() {
    static engine::Subscription listener;
    return listener;
}

// Kept apart from the consent listener because assigning a subscription replaces the one held;
// sharing one holder would drop the other event's listener.
engine::Subscription& HeldAvatarListener() {
    static engine::Subscription listener;
    return listener;
}

void WireShops() {
    CustomizeShopPopup::RegisterTemplate();
    PowerShopPopup::RegisterTemplate();
    PurchaseSuccessfulPopup::RegisterTemplate();
    CustomizeShopInGame::RegisterTemplates();
    CustomizeGameplay::RegisterTemplate();
    CustomizeOnBoard1::RegisterTemplate();
    // The test for a board runs at each lookup, not once at wiring, so the shops follow boards
    // that open and close later. One static view serves them all since it stores nothing.
    ShopBoardView::SetLookup([]() -> ShopBoardView* {
        static GameplayShopView view;
        return Gameplay::Instance() ? &view : nullptr;
    });
    CustomizeShopPopup::hooks.OnNotificationStatus = [] {
        if (MainMenu* menu = MainMenu::Instance()) menu->OnNotificationStatus();
    };
    // A shop object without a CustomizeShopPopup component is left as it is.
    EditProfilePopup::SelectShopTab = [](engine::GameObject& shop, Origin tab) {
        if (auto* popup = shop.GetComponent<CustomizeShopPopup>()) popup->setTab(tab);
    };
    // The profile editor follows the profile's own avatar event.
    HeldAvatarListener() =
        CustomizeShopPopup::OnAvatarChanged.Subscribe([] { UserProfile::OnAvatarChangedEvent.Invoke(); });
}

}  // namespace

// The lookups and hooks are assigned, not appended, so a repeated call overwrites them with the
// same functions.
void PopupLinks::Wire() {
    MenuView::SetLookup([]() -> MenuView* {
        static MenusView view;
        return &view;
    });
    LevelEndView::SetLookup([]() -> LevelEndView* {
        static LevelCompletedView view;
        return LevelCompletedPopup::Instance() ? &view : nullptr;
    });
    // Read when the popup asks, so configuration that arrives after wiring is still used. Without
    // a configuration the answer is empty, which differs from a configured time of 0.
    WatchMoreVideosPopup::ConfiguredLoadingTime = []() -> std::optional<float> {
        if (const RemoteConfig* config = RemoteConfig::instance())
            return static_cast<float>(config->remoteConfigData.video_ads_loading_time);
        return std::nullopt;
    };
    // Replacing the held subscription drops the old one, so a second call leaves one listener.
    HeldConsentListener() = GDPRPopup::OnConsentGivenEvent.Subscribe(&OnConsentGiven);
    WireShops();
}

}  // namespace game

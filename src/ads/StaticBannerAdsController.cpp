/*
 * Runs a rotating banner: ShowAds starts it for a shape and a place, and ChangeBannerAd then
 * re-arms its own timer to turn to the next app until DisableBannerAd cancels it. The apps come
 * from active_, which OnEnable filters and sorts, and currentIndex remembers where the rotation
 * stands. Two static events tell the panel's and the button's listeners where to sit and how to
 * look. Screen changes can hide the banner, and a tap opens the page of the app recorded in
 * currentDisplayedBannerAd.
 */
#include "ads/StaticBannerAdsController.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ads/house/SpotAdCatalogue.h"
#include "base/localisation/LocaleManager.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/services/AppStoreStandIn.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"

namespace game {

namespace {

// Null both for a missing object and for one whose transform is not a RectTransform, so callers
// need a single check.
engine::RectTransform* RectOf(engine::GameObject* object) {
    return object ? dynamic_cast<engine::RectTransform*>(&object->transform()) : nullptr;
}

engine::Image* ImageOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Image>() : nullptr;
}

// Screens that cover the whole window or ask for the player's attention: no house banner over them.
constexpr std::array<std::string_view, 9> kBannerFreeScreens{"MoreGames",
                                                             "MoreGamesMainMenu",
                                                             "MoreGamesMainMenu_Windows",
                                                             "MoreGamesOfflineFinal",
                                                             "MoreGamesOfflineFinal_Windows",
                                                             "CustomizeShopPopup",
                                                             "CustomizeShopInGame",
                                                             "PersonalizeDataDeleteRequest",
                                                             "PersonalizeDataDeleteInfo"};

constexpr std::array<std::string_view, 5> kHookedScreens{"Gameplay", "EpisodeScreen", "LevelCompletedPopup",
                                                         "MainMenu", "LevelFailedPopupAB"};

}  // namespace

void StaticBannerAdsController::Awake() {
    instance_ = this;
    // Invoke and CancelInvoke find these methods by name, so the strings must match the ones used
    // further down.
    RegisterMethod("ChangeBannerAd", &StaticBannerAdsController::ChangeBannerAd);
    RegisterMethod("OpenClickedBannerURL", &StaticBannerAdsController::OpenClickedBannerURL);
}

void StaticBannerAdsController::OnDestroy() {
    // A newer controller may have taken the handle in its Awake; only the current holder clears
    // it.
    if (instance_.get() == this) instance_ = nullptr;
}

void StaticBannerAdsController::OnEnable() {
    // Rebuilt on each enabling, so later edits to _lstBannerAdsData take effect only then.
    // currentIndex is not reset here; SelectGameFromList brings it back into range if the list got
    // shorter.
    active_.clear();
    for (const BannerAdDetails& app : _lstBannerAdsData)
        if (app.IsEnableForAd) active_.push_back(app);
    // Lower numbers come first, and the stable sort keeps apps of equal priority in their listed
    // order.
    std::stable_sort(active_.begin(), active_.end(), [](const BannerAdDetails& a, const BannerAdDetails& b) {
        return a.setPriority < b.setPriority;
    });
    localeChanged_ = LocaleManager::OnLocaleChangedEvent.Subscribe(
        [this](const Locale& locale) { OnLocaleChanged(locale.languageLocale); });
    // Alternates on each enabling, and across launches because the flag is stored: with nothing
    // stored the first gives false and writes 1, the second gives true and writes 0.
    if (engine::Prefs::GetInt(kSquareKey, 0) == 1) {
        isSquareCalled = true;
        engine::Prefs::SetInt(kSquareKey, 0);
    } else {
        isSquareCalled = false;
        engine::Prefs::SetInt(kSquareKey, 1);
    }
}

void StaticBannerAdsController::OnDisable() {
    DisableBannerAd();
    localeChanged_.Reset();
}

// Starts the banner, or leaves it alone when the same request is repeated. Any change of shape,
// place or scale first goes through DisableBannerAd, which clears isCurrentlyShowAds, so the early
// return below is reached only by an identical request while the banner is up. That repeat
// disturbs neither the app on show nor its timer.
void StaticBannerAdsController::ShowAds(BannerAdType adType, MyVerticalAlignment verticalAlignment,
                                        MyHorizontalAlignment horizontalAlignment, engine::Vector2 position,
                                        engine::Vector3 scale) {
    const bool samePlace = adType == LastBAT && verticalAlignment == LastVA &&
                           horizontalAlignment == LastHA && position == LastPos;
    const bool hide = !samePlace || scale != LastScale;
    LastBAT = adType;
    LastVA = verticalAlignment;
    LastHA = horizontalAlignment;
    LastPos = position;
    LastScale = scale;
    if (hide) DisableBannerAd();
    if (isCurrentlyShowAds && currentAdType == adType) return;

    curruntbannerscale = scale;
    const LocaleManager* locales = LocaleManager::Exists() ? &LocaleManager::Instance() : nullptr;
    OnLocaleChanged(locales && locales->currentLocale ? locales->currentLocale->languageLocale : "EN");
    // The app chosen last is kept for the new place, unless IsRefreshOnLoad asks for the next one
    // or none was chosen yet.
    if (IsRefreshOnLoad || !newAds) newAds = SelectGameFromList(adType);
    CancelInvoke("ChangeBannerAd");
    if (newAds) {
        currentAdType = adType;
        isCurrentlyShowAds = true;
        // Tells ChangeBannerAd to show newAds at once instead of picking another app and
        // cross-fading to it.
        isFromShowAds = true;
        ChangeBannerAd();
        // Raised after ChangeBannerAd, so listeners find the panel already active and sized to its
        // picture.
        OnBannerPositionChange.Invoke(verticalAlignment, horizontalAlignment, currentAdType, position, scale);
    } else {
        DisableBannerAd();
    }
    ForcefullyCheckRatio();
}

// Goes round active_ from currentIndex and stops at the first app with a picture for this shape.
// The index moves on before the picture is tested, so the next call starts after the app returned:
// with three apps and index 2, app 2 is tried and the index becomes 0. Counting the visits ends
// the search after one lap even if no app has a picture. It writes newAds as it goes, besides
// returning it.
std::optional<BannerAdDetails> StaticBannerAdsController::SelectGameFromList(BannerAdType adType) {
    const int count = static_cast<int>(active_.size());
    if (count == 0) return std::nullopt;
    for (int visited = 0; visited < count; ++visited) {
        if (currentIndex < 0 || currentIndex >= count) currentIndex = 0;
        newAds = active_[static_cast<std::size_t>(currentIndex)];
        currentIndex = (currentIndex + 1) % count;
        if (newAds->PictureFor(adType)) break;
    }
    return newAds;
}

// Shows an app in one of two ways. Called from ShowAds, it puts newAds up directly. Called by the
// timer, it picks the next app and fades its picture in on the dummy image while the old one stays
// on the real image. With no app left to show it hides the panel and does not re-arm the timer.
void StaticBannerAdsController::ChangeBannerAd() {
    const bool fromShowAds = isFromShowAds && newAds;
    if (!fromShowAds) {
        newAds = SelectGameFromList(currentAdType);
        if (!newAds) {
            DisableBannerAd();
            return;
        }
    }
    // A copy, because the button's callback runs later, when newAds may already hold another app.
    const BannerAdDetails app = *newAds;
    if (AdViewPanel) AdViewPanel->SetActive(true);
    currentAdSprite = app.PictureFor(currentAdType);
    engine::Image* shown = ImageOf(BannerAdsObject.get());
    engine::Image* dummy = ImageOf(BannerAdsObjectDummy.get());
    if (dummy) dummy->SetAlpha(0);
    if (fromShowAds) {
        if (shown) {
            shown->sprite = currentAdSprite;
            shown->SetNativeSize();
        }
        if (!OnButtonPositionChange.HasSubscribers()) engine::Log::Error("OnButtonPositionChange is Null");
        OnButtonPositionChange.Invoke(app, currentAdType);
    } else {
        if (dummy) dummy->sprite = currentAdSprite;
        const BannerAdType type = currentAdType;
        // The button is restyled only once it has shrunk to nothing, so the change of picture and
        // label is not seen. It grows back after the fade: 0.6 s of fade, 0.3 s of delay and 0.4 s
        // of growth make 1.3 s, well within the default interval of 4 s.
        if (btnPlay)
            engine::DOScale(btnPlay->transform(), 0, 0.3f).OnComplete([app, type] {
                OnButtonPositionChange.Invoke(app, type);
            });
        if (dummy) {
            // The fade can outlive the controller, so the callback holds a handle and checks it
            // instead of capturing a bare pointer.
            const engine::Handle<StaticBannerAdsController> self(this);
            engine::DOFade(*dummy, 1, 0.6f).OnComplete([self] {
                if (!self) return;
                engine::Image* image = ImageOf(self->BannerAdsObject.get());
                // The real image takes the new picture before the dummy turns transparent; the
                // other way round the old picture would flash up.
                if (image) image->sprite = self->currentAdSprite;
                if (engine::Image* over = ImageOf(self->BannerAdsObjectDummy.get())) over->SetAlpha(0);
                if (self->btnPlay)
                    engine::DOScale(self->btnPlay->transform(), 1, 0.4f)
                        .SetEase(engine::Ease::OutBack)
                        .SetDelay(0.3f);
                if (image) image->SetNativeSize();
            });
        }
    }
    // Cleared so that the timer's next call moves on to another app.
    isFromShowAds = false;
    if (engine::RectTransform* panel = RectOf(AdViewPanel.get())) {
        if (const engine::RectTransform* picture = RectOf(BannerAdsObject.get())) {
            const engine::Vector2 size = picture->rect().size();
            // The panel is as wide as the picture and 25 taller: 300 by 250 gives 300 by 275.
            panel->SetSizeDelta({size.x, size.y + 25});
        }
    }
    currentDisplayedBannerAd = app;
    // Each run schedules the next one. An interval of zero or less leaves the same app up until
    // ShowAds or another call changes it.
    if (RefreshInterval > 0) Invoke("ChangeBannerAd", RefreshInterval);
}

// The timer has to be cancelled as well as the panel hidden, since the next ChangeBannerAd would
// set the panel active again. newAds and currentIndex stay, so a later ShowAds carries on from
// there.
void StaticBannerAdsController::DisableBannerAd() {
    CancelInvoke("ChangeBannerAd");
    isCurrentlyShowAds = false;
    if (AdViewPanel) AdViewPanel->SetActive(false);
}

float StaticBannerAdsController::ScreenAspect() {
    const float height = static_cast<float>(engine::Screen::height());
    // A height of zero would divide by zero, so the screen then counts as square.
    return height > 0 ? static_cast<float>(engine::Screen::width()) / height : 1;
}

// Below an aspect of 1.6 the requested scale is ignored and the panel shrinks with the screen: 4:3
// gives 1.333 * 0.8 / 1.3, about 0.82. From 1.6 upwards the requested scale holds.
float StaticBannerAdsController::PanelScaleFor(float aspect, float requested) {
    if (aspect < 1.6f) return std::min(aspect * 0.8f / 1.3f, 1.0f);
    return requested;
}

void StaticBannerAdsController::OnScreenSizeChanged() {
    const float aspect = ScreenAspect();
    if (aspect == oldAspect) return;
    oldAspect = aspect;
    ForcefullyCheckRatio();
}

// Works from the scale kept by the last ShowAds, so a window that grows wide again gets that scale
// back.
void StaticBannerAdsController::ForcefullyCheckRatio() {
    if (!AdViewPanel) return;
    const float aspect = ScreenAspect();
    if (aspect < 1.6f) {
        const float s = PanelScaleFor(aspect, 1);
        AdViewPanel->transform().localScale = {s, s, s};
    } else {
        AdViewPanel->transform().localScale = curruntbannerscale;
    }
}

void StaticBannerAdsController::OnScreenChangedEvent(bool isSpawn, const std::string& screenName,
                                                     bool /*HideInSomeCondition*/) {
    localScreenName = screenName;
    localIsSpawn = isSpawn;
    UpdateAdsDisplayState();
}

// Handles the screen change noted last, once: the name is cleared, so another call does nothing
// until a new change arrives. When a screen closed, what counts is the screen now on top, not the
// one that went. Hooked screens are left to ManageStaticBannerFor, banner-free ones hide the
// banner, and others leave it as it is.
void StaticBannerAdsController::UpdateAdsDisplayState() {
    if (localScreenName.empty()) return;
    const std::string screen =
        localIsSpawn ? localScreenName : (TopScreenName ? TopScreenName() : std::string());
    localScreenName.clear();
    if (std::find(kHookedScreens.begin(), kHookedScreens.end(), screen) != kHookedScreens.end()) {
        if (ManageStaticBannerFor) ManageStaticBannerFor(screen);
        return;
    }
    if (std::find(kBannerFreeScreens.begin(), kBannerFreeScreens.end(), screen) != kBannerFreeScreens.end())
        DisableBannerAd();
}

// The match is exact, including case, as in "ZHsi". English has no entry and gets the fallback, as
// does an unknown code.
std::string StaticBannerAdsController::PlayLabelFor(std::string_view code) {
    static constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
        {"EL", "ΠΑΊΞΕ ΤΏΡΑ"},    {"JA", "今すぐプレイ"},  {"VI", "CHƠI NGAY"},   {"ES", "JUGAR AHORA"},
        {"MS", "MAIN SEKARANG"}, {"TR", "ŞIMDI OYNA"},    {"SV", "SPELA NU"},    {"IT", "GIOCA ORA"},
        {"PL", "GRAJ TERAZ"},    {"RU", "ИГРАТЬ"},        {"CS", "HRAJTE NYNÍ"}, {"KO", "지금 플레이"},
        {"DE", "JETZT SPIELEN"}, {"IN", "MAIN SEKARANG"}, {"FR", "JOUER"},       {"DA", "SPIL NU"},
        {"NL", "NU SPELEN"},     {"HU", "JÁTSSZ MOST"},   {"FI", "PELAA NYT"},   {"PT", "JOGUE AGORA"},
        {"ZHsi", "马上游戏"},    {"RO", "JUCAȚI ACUM"},   {"ZHtr", "立即遊戲 "}, {"NO", "SPILL NÅ"},
    };
    for (const auto& [language, label] : kLabels)
        if (language == code) return std::string(label);
    return "PLAY NOW";
}

void StaticBannerAdsController::OnLocaleChanged(const std::string& languageLocale) {
    engine::GameObject* label = btnPlay ? btnPlay->FindChild("Text") : nullptr;
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr)
        text->text = PlayLabelFor(languageLocale);
}

// Input is blocked for 0.7 s while the page opens after 0.3 s, so a second tap cannot queue
// another opening in between.
void StaticBannerAdsController::OnBannerAdClicked() {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.7f);
    UIAudioController::Instance().OnButtonTap();
    Invoke("OpenClickedBannerURL", 0.3f);
}

void StaticBannerAdsController::OpenClickedBannerURL() {
    // Before any app was shown there is no page to open, and a malformed id opens none either.
    const std::string& id = currentDisplayedBannerAd.AndroidUrl;
    if (!spot_ad::IsStorePackageId(id)) return;
    engine::AppStoreStandIn::OpenStoreLink("market://details?id=" + id);
}

// Only the scale changes, so the refresh timer keeps running and the apps go on turning while
// nothing is seen.
void StaticBannerAdsController::TemporaryDisableAds() {
    if (engine::GameObject* content = gameObject().FindChild("MainContent")) {
        content->transform().localScale = engine::Vector3::zero();
    }
}

void StaticBannerAdsController::TemporaryEnableAds() {
    if (engine::GameObject* content = gameObject().FindChild("MainContent")) {
        content->transform().localScale = engine::Vector3::one();
    }
}

}  // namespace game

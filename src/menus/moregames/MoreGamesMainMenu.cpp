/*
 * Runs the four kinds of more-games screen from one class, with variant() deciding where they
 * differ. Awake claims the kind's slot, OnEnable subscribes to swipes and orientation, and Start
 * launches a routine that restores the last tab and builds the icons. SelectedSectionName and the
 * stored last game of each tab are the shared state that tabs, icons, banner and selection frame
 * all work from. Button handlers first check and lock input, then mostly run their effect by
 * method name after a short delay.
 */
#include "menus/moregames/MoreGamesMainMenu.h"

#include <array>
#include <cmath>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/input/SwipeDetector.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/housead/SpotAdController.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

namespace {

// One slot per kind, indexed by the enum's value, so a new kind needs both arrays enlarged.
std::array<engine::Handle<MoreGamesMainMenu>, 4> instances;
// The other screens raise their own selection event; nothing listens to those.
std::array<engine::Event<const std::string&, const std::string&>, 4> ownSelection;

// The list getters return references, so the empty answer has to be an object that outlives the
// call.
const std::vector<SpotAdDetails> kNoGames;

void Show(const engine::Handle<engine::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}

engine::RectTransform* RectOf(engine::GameObject* object) {
    // Gives null for a missing object and also for one whose transform is not a RectTransform, so
    // callers need only one test.
    return object ? dynamic_cast<engine::RectTransform*>(&object->transform()) : nullptr;
}

// Any sound value other than these two plays nothing.
void PlaySound(ButtonSound sound) {
    if (sound == ButtonSound::Tap) UIAudioController::Instance().OnButtonTap();
    if (sound == ButtonSound::Close) UIAudioController::Instance().PlayButtonCloseSound();
}

bool NetworkAvailable() {
    const UserProfile* profile = UserProfile::Instance();
    // Without a profile the network counts as unavailable, which leads the banner to the
    // connection-lost popup.
    return profile && profile->isInternetAvailable(false);
}

std::shared_ptr<engine::Bitmap> TextureOf(const std::shared_ptr<engine::Sprite>& sprite) {
    return sprite ? sprite->texture() : nullptr;
}

}  // namespace

MoreGamesMainMenu* MoreGamesMainMenu::instance(MoreGamesKind kind) {
    return instances[static_cast<int>(kind)].get();
}

float MoreGamesMainMenu::SwipeSpeedFrom(const std::string& value) {
    const auto parsed = Constants::FloatParseHandle(value);
    // Text that is not a number, an infinite value, zero and negatives all fall back to 6; "4.5"
    // gives 4.5.
    if (!parsed || !std::isfinite(*parsed) || *parsed <= 0) return 6;
    return *parsed;
}

void MoreGamesMainMenu::Awake() {
    engine::Handle<MoreGamesMainMenu>& slot = instances[static_cast<int>(kind_)];
    // The first screen of a kind keeps the slot. A second one destroys itself and returns before
    // registering anything.
    if (slot && slot.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    slot = this;
    // Invoke finds these methods by their text, so each name must match the string used in the
    // calls below.
    RegisterMethod("TabSelection", &MoreGamesMainMenu::TabSelection);
    RegisterMethod("GameIconSelection", &MoreGamesMainMenu::GameIconSelection);
    RegisterMethod("Landscape", &MoreGamesMainMenu::Landscape);
    RegisterMethod("GenerateDta", &MoreGamesMainMenu::GenerateDta);
    RegisterMethod("BannerClickHelper", &MoreGamesMainMenu::BannerClickHelper);
    RegisterMethod("OnCloseButton", &MoreGamesMainMenu::OnCloseButton);
    RegisterMethod("RightSideClickHelper", &MoreGamesMainMenu::RightSideClickHelper);
    RegisterMethod("LeftSideClickHelper", &MoreGamesMainMenu::LeftSideClickHelper);
}

void MoreGamesMainMenu::OnDestroy() {
    engine::Handle<MoreGamesMainMenu>& slot = instances[static_cast<int>(kind_)];
    // A rejected duplicate is destroyed too, and must not clear the slot of the screen that
    // stayed.
    if (slot.get() == this) slot = nullptr;
}

void MoreGamesMainMenu::OnEnable() {
    // A duplicate turned away in Awake must not subscribe or touch the stored settings.
    if (instance(kind_) != this) return;
    swipeStarted_ =
        engine::SwipeDetector::OnSwipeStart.Subscribe([this](const engine::Swipe& sw) { SwipeStart(sw); });
    swipeEnded_ =
        engine::SwipeDetector::OnSwipeEnd.Subscribe([this](const engine::Swipe& sw) { SwipeEnd(sw); });
    orientationChanged_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](ScreenOrientation orientation) { OnOrienatatinoChange(orientation); });
    // Without a detector the screen is treated as portrait.
    const ScreenOrientation current = OrientationDetector::Exists()
                                          ? OrientationDetector::Instance().currentOrientation
                                          : ScreenOrientation::Portrait;
    if (variant().store && current == ScreenOrientation::LandscapeLeft) {
        Landscape();
    } else {
        OnOrienatatinoChange(current);
    }
    // Once the child tab has been opened, OnChildButtonClick has stored this flag and the badges
    // stay hidden on later visits.
    if (engine::Prefs::GetInt(kChildTabOpenKey, 0) == 1) {
        Show(BadgePortrait, false);
        Show(BadgeLandscape, false);
    }
    if (variant().offline) {
        ShowTabBarOrHeading();
        engine::Prefs::SetInt(kMoreGamesOpenKey, 1);
    }
    // Makes the next icon click silent on the Windows kind; OnIconButonClick clears the flag
    // again.
    if (variant().store) notAllowTapSound = true;
}

void MoreGamesMainMenu::OnDisable() {
    // The callbacks hold this object, so all three are dropped whenever the screen is disabled.
    swipeStarted_.Reset();
    swipeEnded_.Reset();
    orientationChanged_.Reset();
}

void MoreGamesMainMenu::Start() {
    if (instance(kind_) != this) return;
    StartCoroutine(StartupRoutine());
}

void MoreGamesMainMenu::ShowTabBarOrHeading() {
    const SpotAdController* ads = SpotAdController::instance();
    // Tabs are worth showing only when the children's icons have arrived and the list has entries.
    // In every other case the plain heading takes their place, so exactly one of the two is on.
    const bool tabs = ads && ads->IsKidsIconDownloaded && !ads->ChildGameList.empty();
    Show(TopPanel, tabs);
    Show(TopPanel_Land, tabs);
    Show(OurGames, !tabs);
    Show(OurGames_Land, !tabs);
}

const std::vector<SpotAdDetails>& MoreGamesMainMenu::ParentList() const {
    const SpotAdController* ads = SpotAdController::instance();
    if (!ads) return kNoGames;
    // Offline kinds list the local games under the parent tab, the others the ParentGameList.
    return variant().offline ? ads->SpotAdDataList_Local : ads->ParentGameList;
}

const std::vector<SpotAdDetails>& MoreGamesMainMenu::ChildList() const {
    const SpotAdController* ads = SpotAdController::instance();
    return ads ? ads->ChildGameList : kNoGames;
}

bool MoreGamesMainMenu::KidsPagesWanted() const {
    if (!variant().offline) return true;
    const SpotAdController* ads = SpotAdController::instance();
    return ads && ads->IsKidsIconDownloaded && !ads->ChildGameList.empty();
}

std::string MoreGamesMainMenu::LastSelection(const std::string& tab) {
    return engine::Prefs::GetString(tab == kParent ? kLastParentKey : kLastChildKey, "");
}

// Restores the tab first, so that content shows at once, and creates the icons afterwards. Online
// kinds wait briefly and then may make room for the notice about coming levels; offline kinds
// adjust the children's page and build without that wait.
engine::Routine MoreGamesMainMenu::StartupRoutine() {
    SwipAnimationSpeed = SwipeSpeedFrom(RemoteConfigValues().spotad_swipeanimation_speed);
    // Any stored value other than kParent becomes kChild, so the section is always one of the two
    // known names.
    SelectedSectionName = engine::Prefs::GetString(kLastTabKey, kParent) == kParent ? kParent : kChild;
    StartAutoAdvance(SelectedSectionName);
    TabSelection();
    // A store variant skips the portrait icons only when a detector exists and reports something
    // other than portrait.
    const bool buildPortrait =
        !variant().store || !OrientationDetector::Exists() ||
        OrientationDetector::Instance().currentOrientation == ScreenOrientation::Portrait;
    if (!variant().offline) {
        co_await engine::WaitForSeconds(0.1f);
        if (buildPortrait) {
            InstantiateIcon(ParentList(), kParent);
            InstantiateIcon(ChildList(), kChild);
        }
        // With all levels complete the notice needs space, so the portrait body is pulled in by
        // 110 at the top, 50 at the bottom and 15 at the sides, and its two parts are placed anew.
        if (IsAllLevelComplete) {
            Show(MoreLevelsComming, true);
            if (engine::RectTransform* body = RectOf(ParentMainContent.get())) {
                body->SetOffsetMax({-15, -110});
                body->SetOffsetMin({15, 50});
                if (auto* top = RectOf(body->gameObject().FindChild("TopParent"))) {
                    top->SetAnchoredPosition({0, -100});
                    top->SetSizeDelta({0, 356});
                }
                if (auto* bottom = RectOf(body->gameObject().FindChild("BottomPart"))) {
                    bottom->SetAnchoredPosition({0, -490});
                    bottom->SetSizeDelta({0, 480});
                }
            }
            // The landscape body keeps its size; only its two parts are moved.
            if (ParentMainContent_LandScape) {
                if (auto* top = RectOf(ParentMainContent_LandScape->FindChild("TopParent")))
                    top->SetAnchoredPosition({0, -80});
                if (auto* bottom = RectOf(ParentMainContent_LandScape->FindChild("BottomPart")))
                    bottom->SetAnchoredPosition({0, 0});
            }
            Show(MoreLevelsComming_Land, true);
        }
        co_return;
    }
    // Up to 12 games need less room, so the page ends 250 above the bottom and its lower part is
    // set to a height of 510.
    if (ChildList().size() <= 12) {
        if (engine::RectTransform* body = RectOf(ChildMainContent.get())) {
            body->SetOffsetMin({15, 250});
            if (auto* bottom = RectOf(body->gameObject().FindChild("BottomPart")))
                bottom->SetSizeDelta({0, 510});
        }
    }
    if (buildPortrait) {
        InstantiateIcon(ParentList(), kParent);
        // The children's icons are left out when the tabs are hidden, since nothing could lead to
        // them.
        if (KidsPagesWanted()) InstantiateIcon(ChildList(), kChild);
    }
    co_await engine::WaitForSeconds(0);
}

// ---- tabs and selection ------------------------------------------------------------------------

void MoreGamesMainMenu::SetTabLabelColour(const std::string& tab, engine::Color colour) {
    // Both orientations are coloured together, so turning the device needs no recolouring.
    for (engine::GameObject* label :
         tab == kParent ? std::array{ParentSelectionTab.get(), ParentSelectionTab_Landscape.get()}
                        : std::array{ChildSlectionTab.get(), ChildSlectionTab_Landscape.get()}) {
        if (!label) continue;
        if (auto* text = label->GetComponent<engine::Text>()) text->color = colour;
    }
}

void MoreGamesMainMenu::ShowTabBodies(const std::string& tab, bool show) {
    if (tab == kParent) {
        Show(ParentMainContent, show);
        Show(ParentMainContent_LandScape, show);
    } else {
        Show(ChildMainContent, show);
        Show(ChildMainContent_LandScape, show);
    }
}

void MoreGamesMainMenu::TabSelection() {
    // Both timers are stopped before one is started, so the hidden tab never keeps advancing.
    StopAutoAdvance(kParent);
    StopAutoAdvance(kChild);
    StartAutoAdvance(SelectedSectionName);
    const std::string other = SelectedSectionName == kParent ? kChild : kParent;
    // The shown tab wears the "disabled" colour: the template's colours are chosen that way round.
    SetTabLabelColour(SelectedSectionName, DisableTabColor);
    SetTabLabelColour(other, SelectedTabColor);
    std::string game = LastSelection(SelectedSectionName);
    // With no remembered game the first of the tab's list is chosen; if that is empty too, banner
    // and name stay as they are.
    if (game.empty()) {
        if (const SpotAdController* ads = SpotAdController::instance()) {
            const auto& list = SelectedSectionName == kParent ? ads->ParentGameList : ads->ChildGameList;
            if (!list.empty()) game = list.front().GameId;
        }
    }
    if (!game.empty()) IconSelectioHelper(game);
    // The chosen content is switched on here, after its banner and name have been set.
    ShowTabBodies(SelectedSectionName, true);
    ShowTabBodies(other, false);
    // The arrows depend on the visible tab, so they are refreshed after the switch.
    if (variant().store) {
        NavigationNextImageSet();
        NavigationPreviousImageSet();
    }
}

void MoreGamesMainMenu::OnParentButtonClick() {
    if (!InputController::canInput()) return;
    // Set at once, because TabSelection and GameIconSelection read it when they run later.
    SelectedSectionName = kParent;
    engine::Prefs::SetString(kLastTabKey, kParent);
    // The lock of about half a second covers both delayed calls below, so another tap cannot
    // change the section between them.
    InputController::Instance().DisableInputForDelay(0.5001f);
    UIAudioController::Instance().OnButtonTap();
    Invoke("TabSelection", 0.1f);
    // Must come after TabSelection: icon slots answer the selection event only while enabled, so
    // the tab's content has to be active first.
    Invoke("GameIconSelection", 0.3f);
}

void MoreGamesMainMenu::OnChildButtonClick() {
    if (!InputController::canInput()) return;
    SelectedSectionName = kChild;
    engine::Prefs::SetString(kLastTabKey, kChild);
    InputController::Instance().DisableInputForDelay(0.5001f);
    UIAudioController::Instance().OnButtonTap();
    Invoke("TabSelection", 0.1f);
    Invoke("GameIconSelection", 0.3f);
    Show(BadgePortrait, false);
    Show(BadgeLandscape, false);
    // Remembers that the tab was opened, so OnEnable hides the badges from now on.
    engine::Prefs::SetInt(kChildTabOpenKey, 1);
}

// Makes a game the current one of the shown tab: stores its id and updates banner and name in both
// orientations. An id not in SpotAdDataList changes nothing, so the previous choice stays.
void MoreGamesMainMenu::IconSelectioHelper(const std::string& GameId) {
    const SpotAdController* ads = SpotAdController::instance();
    if (!ads) return;
    const SpotAdDetails* record = nullptr;
    for (const SpotAdDetails& row : ads->SpotAdDataList)
        if (row.GameId == GameId) {
            record = &row;
            break;
        }
    if (!record) return;
    // Stopping and starting again begins the automatic advance afresh after each selection.
    StopAutoAdvance(SelectedSectionName);
    StartAutoAdvance(SelectedSectionName);
    const bool parent = SelectedSectionName == kParent;
    engine::Prefs::SetString(parent ? kLastParentKey : kLastChildKey, GameId);
    const auto banner = TextureOf(ads->LoadSpotAdBanner(record->BannerName));
    for (engine::RawImage* image : parent ? std::array{BannerObjParent.get(), BannerObjParent_LandScape.get()}
                                          : std::array{BannerObjChild.get(), BannerObjChild_Landscape.get()})
        if (image) {
            image->texture = banner;
            // A missing banner switches the image off instead of leaving an empty texture on
            // screen.
            image->SetEnabled(banner != nullptr);
        }
    for (engine::Text* name :
         parent ? std::array{SelectedGameNameTextParent.get(), SelectedGameNameTextParent_LandScape.get()}
                : std::array{SelectedGameNameTextChild.get(), SelectedGameNameTextChild_LandScape.get()})
        if (name) name->text = record->GameName;
}

void MoreGamesMainMenu::OnIconButonClick(engine::GameObject& Obj) {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.2f);
    // The click sound depends on the kind; both offline kinds stay silent here.
    switch (kind_) {
        case MoreGamesKind::MainMenu:
            UIAudioController::Instance().PlayButtonCloseSound();
            break;
        case MoreGamesKind::Windows:
            if (!notAllowTapSound) UIAudioController::Instance().OnButtonTap();
            break;
        case MoreGamesKind::Offline:
        case MoreGamesKind::OfflineWindows:
            break;
    }
    notAllowTapSound = false;
    // The frame moves first and the details follow. The icon object's name is used as the game id,
    // so renaming an icon breaks its selection.
    GameSelectionImageSet(Obj, SelectedSectionName);
    IconSelectioHelper(Obj.name());
}

// Each tab has a single frame object that is moved under the chosen icon, so two icons of a tab
// cannot be framed at once.
void MoreGamesMainMenu::GameSelectionImageSet(engine::GameObject& Obj, const std::string& SectionName) {
    engine::GameObject* frame =
        SectionName == kParent ? SelectedGameImage.get() : SelectedeGameImageChild.get();
    if (!frame) return;
    frame->SetParent(&Obj);
    // Reparenting can change the local scale, so it is reset to keep the frame in proportion to
    // the icon.
    frame->transform().localScale = engine::Vector3::one();
    if (engine::RectTransform* rect = RectOf(frame)) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
        const engine::RectTransform* icon = RectOf(&Obj);
        const engine::Vector2 size = icon ? icon->rect().size() : engine::Vector2{};
        // The frame is 5 units larger than the icon, so one of 120 by 120 gets a frame of 125 by
        // 125.
        rect->SetSizeDelta({size.x + 5, size.y + 5});
    }
    frame->SetActive(true);
}

void MoreGamesMainMenu::GameIconSelection() {
    // Only the main menu raises the event that the icon slots subscribe to.
    auto& event = kind_ == MoreGamesKind::MainMenu ? GameSelection : ownSelection[static_cast<int>(kind_)];
    // Both remembered ids are announced, but slots in the hidden tab are disabled and do not
    // answer.
    event.Invoke(LastSelection(kParent), SelectedSectionName);
    event.Invoke(LastSelection(kChild), SelectedSectionName);
}

// ---- banner and close ----------------------------------------------------------------------------

void MoreGamesMainMenu::OnBannerClick() {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5001f);
    PlaySound(variant().bannerSound);
    Invoke("BannerClickHelper", 0.3f);
}

// Offline kinds open the game named by the clicked object; the others ignore the object and use
// the remembered selection.
void MoreGamesMainMenu::OnBannerClick(engine::GameObject& obj) {
    if (!variant().offline) {
        OnBannerClick();
        return;
    }
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5001f);
    PlaySound(variant().bannerSound);
    // The name is copied into the routine, because the object might be gone when the delay ends.
    StartCoroutine(OfflineBannerRoutine(obj.name()));
}

engine::Routine MoreGamesMainMenu::OfflineBannerRoutine(std::string gameId) {
    co_await engine::WaitForSeconds(0.3f);
    if (!NetworkAvailable()) {
        StackManager::Instance()->SpawnUIScreen(screen_names::kConnectionLostPopup, false, true);
        co_return;
    }
    const SpotAdController* ads = SpotAdController::instance();
    if (!ads) co_return;
    // An id from the local list takes the offline redirect, any other the normal one.
    bool packaged = false;
    for (const SpotAdDetails& row : ads->SpotAdDataList_Local) packaged = packaged || row.GameId == gameId;
    if (packaged) {
        ads->RedirectToStore_Offlie(gameId);
    } else {
        ads->RedirectToStore(gameId);
    }
}

void MoreGamesMainMenu::BannerClickHelper() {
    // Checked after the delay, so the network state at the moment of opening counts, not the one
    // at the tap.
    if (!NetworkAvailable()) {
        StackManager::Instance()->SpawnUIScreen(screen_names::kConnectionLostPopup, false, true);
        return;
    }
    // Opens the remembered game of the tab that is current when the delay ends.
    if (const SpotAdController* ads = SpotAdController::instance())
        ads->RedirectToStore(LastSelection(SelectedSectionName));
}

void MoreGamesMainMenu::OnCloseButtonPressed() {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5001f);
    // Closing uses the same sound setting as the banner, so changing that setting affects both.
    PlaySound(variant().bannerSound);
    Invoke("OnCloseButton", 0.3f);
}

void MoreGamesMainMenu::OnCloseButton() {
    StackManager::Instance()->OnBackButtonPressed(true);
}

}  // namespace game

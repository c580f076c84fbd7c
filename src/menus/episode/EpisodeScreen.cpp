/*
 * Turns the player's profile into a scrollable picker of level slots and starts the level that is
 * tapped. OnEnable themes the two episode templates, then Start builds the layout, lays out empty
 * episode frames for both orientations, sizes the contents and scrolls to the current level. Slots
 * are copied into a frame when it comes near the view, first from that scroll and later from
 * LateUpdate. The layout built in BuildGrid is shared by sizing, scrolling, filling and lookup, so
 * these do nothing until it exists. A slot's object name carries its level from drawing to tap,
 * where it is parsed back and handed to a coroutine.
 */
#include "menus/episode/EpisodeScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ads/AdMobController.h"
#include "ads/AdMobController_Banner.h"
#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocalizationExtention.h"
#include "base/localisation/TextFormation.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/tips/HelpTipsPopup.h"
#include "menus/episode/EpisodeArt.h"
#include "menus/levels/LevelDownloadHandler.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

// Both upright orientations count as portrait; whatever else the platform reports is treated as
// landscape.
bool IsPortrait(engine::ScreenOrientation orientation) {
    return orientation == engine::ScreenOrientation::Portrait ||
           orientation == engine::ScreenOrientation::PortraitUpsideDown;
}

// A null object, or one without a RectTransform, yields {0, 0}. Callers can therefore pass the
// result of FindChild straight in, and a slot name that isn't found places things at the episode's
// origin.
Vector2 Anchored(const GameObject* object) {
    const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->anchoredPosition() : Vector2{};
}

}  // namespace

EpisodeScreen* EpisodeScreen::Instance() {
    if (!instance_) {
        if (GameObject* found = GameObject::Find(screen_names::kEpisodeScreen))
            instance_ = found->GetComponent<EpisodeScreen>();
    }
    // Still null when no object of that name was found or it lacks the component, and then the
    // next call searches again.
    return instance_.get();
}

void EpisodeScreen::Awake() {
    instance_ = this;
    // These names are looked up as strings by Invoke and PressButton elsewhere in the class, so
    // renaming one here means changing its callers too.
    RegisterMethod("OnLevelBtn", &EpisodeScreen::OnLevelBtn);
    RegisterMethod("OnSkipButton", &EpisodeScreen::OnSkipButton);
    RegisterMethod("OnVideoAdCompleted", &EpisodeScreen::OnVideoAdCompleted);
    RegisterMethod("OnClassicHelpTip", &EpisodeScreen::OnClassicHelpTip);
    RegisterMethod("OnBackButton", [] {
        if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
    });
    RegisterMethod("OnSpotShopButton", [] {
        StackManager* stack = StackManager::Instance();
        if (!stack) return;
        if (GameObject* shop = stack->SpawnUIScreen(screen_names::kCustomizeShopPopup, false, true)) {
            // The shop's own tab choice lives with the shop; none is asked for from here.
            (void)shop;
        }
    });
}

void EpisodeScreen::OnEnable() {
    // The handlers capture a raw this, so the subscriptions are held in members and released in
    // OnDisable, before the screen can go away beneath them.
    bannerShowing_ =
        AdMobController_Banner::OnBannerShowingEvent.Subscribe([this](bool on) { OnBannerShowing(on); });
    orientationChanged_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](engine::ScreenOrientation o) { HandleOnOrientationChanged(o); });
    videoCompleted_ =
        AdMobController::OnAdVideoCompleted.Subscribe([this](AdPlacement p) { OnVideoCompleted(p); });
    videoFailed_ = AdMobController::OnAdVideoFailed.Subscribe([this](AdPlacement p) { OnVideoFailed(p); });
    // Must come before the first FillEpisode: the theme recolours the templates, and slots copied
    // from them afterwards carry the colour along.
    ApplyModeTheme();
}

void EpisodeScreen::OnDisable() {
    bannerShowing_.Reset();
    orientationChanged_.Reset();
    videoCompleted_.Reset();
    videoFailed_.Reset();
}

void EpisodeScreen::OnDestroy() {
    // Another screen may already have put itself in instance_ from its own Awake, and the old
    // one's destruction must not wipe that entry.
    if (instance_.get() == this) instance_ = nullptr;
}

void EpisodeScreen::Start() {
    UIAudioController::Instance().EnableBGSoundForMainMenu();
    // The order matters. BuildGrid creates layout_, SizeContents and ScrollToCurrentLevel return
    // at once without it, and the scroll fills frames that BuildGrid must have made.
    BuildGrid();
    SizeContents();
    ScrollToCurrentLevel();
    UserProfile* profile = UserProfile::Instance();
    if (profile && profile->gameMode == GameModes::ClassicMode && profile->LastUnlockLevel() <= 1 &&
        engine::Prefs::GetInt("OnClassicEpisodeHelpTip", 0) == 0) {
        // The flag is stored before the delayed call rather than when the tip appears, so leaving
        // and coming back within the half second doesn't schedule it twice.
        engine::Prefs::SetInt("OnClassicEpisodeHelpTip", 1);
        // The first classic visit explains the level buttons once the screen has settled.
        Invoke("OnClassicHelpTip", 0.5f);
    }
}

// ---- theme -------------------------------------------------------------------------------------------

void EpisodeScreen::ApplyModeTheme() {
    const UserProfile* profile = UserProfile::Instance();
    // Without a profile the screen takes the classic look. The values set below are the defaults,
    // and each mode overrides just what differs from them.
    const GameModes mode = profile ? profile->gameMode : GameModes::ClassicMode;
    const char* title = "txtClassicCaps";
    const char* subtitle = nullptr;
    engine::Color subColor = engine::Color::FromRgba8(166, 232, 255);
    std::string set = "blue";
    bool enemy = false, trap = false;
    switch (mode) {
        case GameModes::ClassicMode:
            subtitle = "txtClassicDesc";
            break;
        case GameModes::EnemyMode:
            title = "txtEnemyCaps";
            set = "red";
            enemy = true;
            break;
        case GameModes::SlipperyMode:
            title = "txtSlipperyCaps";
            set = "green";
            break;
        // Hard mode keeps the classic title and tells itself apart by the subtitle, its colour and
        // the art set.
        case GameModes::HardMode:
            subtitle = "txtHardBracket";
            subColor = engine::Color::FromRgba8(242, 210, 255);
            set = "pur";
            break;
        // Trap mode stays on the blue art; its title and the trap decorations make the difference.
        case GameModes::TrapMode:
            title = "txtTrapCaps";
            trap = true;
            break;
        default:
            break;
    }
    for (auto* decoration : {enemyObj.get(), enemyObjL.get()}) {
        if (decoration) decoration->SetActive(enemy);
    }
    for (auto* decoration : {TrapObj.get(), TrapObjL.get()}) {
        if (decoration) decoration->SetActive(trap);
    }
    // The template is already built with blue art, so that set needs no swap. The name is kept
    // because DrawSlot needs it later for the hard icon.
    if (set != "blue") ApplyColorSet(set);
    colorSet_ = set;
    if (modeTitleTxt) LocalizationExtention::setTextWithID(*modeTitleTxt, title);
    if (modeTitleSub) {
        modeTitleSub->gameObject().SetActive(subtitle != nullptr);
        if (subtitle) {
            // The title starts centred in the header, so it moves up 10 units to make room for the
            // subtitle, which the template puts 36 units below the centre.
            if (auto* rect = modeTitleTxt->gameObject().GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition({0, 10});
            LocalizationExtention::setTextWithID(*modeTitleSub, subtitle);
            modeTitleSub->color = subColor;
        }
    }
}

void EpisodeScreen::ApplyColorSet(std::string_view set) {
    const std::string s(set);
    // Sprite names are the part's name plus the set, with a final L for landscape art: "red" gives
    // "dark_middle_bg_red" and "dark_middle_bg_redL".
    const std::pair<engine::Image*, std::string> backgrounds[] = {
        {imgMainMenuBgColor_sliced.get(), "main_bg_patti_" + s},
        {bgPatti.get(), "header_patti_" + s},
        {bg.get(), "dark_middle_bg_" + s},
        {bgL.get(), "dark_middle_bg_" + s + "L"},
        {maze.get(), "episode_pattern_" + s},
        {mazeL.get(), "episode_pattern_" + s + "L"},
    };
    for (const auto& [image, name] : backgrounds) {
        if (image) image->sprite = EpisodeArt::Named(name);
    }
    // The templates are repainted here, not the copies in the frames, so an episode that has
    // already been filled keeps the art it was copied with.
    for (GameObject* episode : {Templetemaze.get(), TempletemazeL.get()}) {
        if (!episode) continue;
        for (GameObject* child : episode->children()) {
            // An episode also has path pieces and a header among its children; these have neither
            // circle nor skip button and are passed over.
            if (child->name().find("level-") == std::string::npos) continue;
            if (GameObject* circle = child->FindChild("regular/img-level-bg"))
                circle->GetComponent<engine::Image>()->sprite = EpisodeArt::Named("circle_" + s);
            if (GameObject* skip = child->FindChild("skip/body"))
                skip->GetComponent<engine::Image>()->sprite = EpisodeArt::Named("Skip_bg_" + s);
        }
    }
}

// ---- building ----------------------------------------------------------------------------------------

void EpisodeScreen::BuildGrid() {
    UserProfile* profile = UserProfile::Instance();
    if (!profile) return;
    const int total = profile->TotalLevelsInMode();
    // One walk that asks the profile once per level whether a bonus stands before it.
    layout_ = std::make_unique<EpisodeLayout>(
        EpisodeLayout::Build(total, [profile](int i) { return profile->HaveBonusLevelBeforeThis(i); }));
    // A public copy of the layout's list; the methods here go on using layout_ itself.
    bonusLevelsBeforeThis = layout_->bonusLevelsBeforeThis();
    const int episodes = layout_->EpisodeCount();
    for (int e = 0; e < episodes; ++e) {
        // Frames are made for both orientations at once. They are cheap while empty, and a turn of
        // the device then needs no building.
        EnsureEpisode(e, false);
        EnsureEpisode(e, true);
    }
    // The markers sit past the last level's slot, in the episode that holds it.
    const EpisodeSlotPosition last = layout_->Locate({total, false});
    if (total > 0 && morelevels && morelevelsL) {
        // Episodes are counted from 1 in the layout and from 0 in the vectors. If the last level
        // is in episode 2, its frame is at index 1.
        const int e = last.episode - 1;
        // The slot's place is the template's, whether or not the episode is drawn yet.
        const Vector2 p = Anchored(Templetemaze->FindChild("level-" + std::to_string(last.slot)));
        const Vector2 q = Anchored(TempletemazeL->FindChild("level-" + std::to_string(last.slot)));
        morelevels->SetParent(episodes_[static_cast<std::size_t>(e)].get());
        // The marker becomes a child of the frame, so the template slot's coordinates hold for it
        // unchanged. It sits 200 above the last slot in portrait and 400 to its right in
        // landscape, further along the scroll direction.
        morelevels->GetComponent<engine::RectTransform>()->SetAnchoredPosition({p.x, p.y + 200});
        morelevels->SetActive(true);
        morelevelsL->SetParent(episodesL_[static_cast<std::size_t>(e)].get());
        morelevelsL->GetComponent<engine::RectTransform>()->SetAnchoredPosition({q.x + 400, q.y});
        morelevelsL->SetActive(true);
    }
}

GameObject& EpisodeScreen::EnsureEpisode(int index, bool landscape) {
    auto& list = landscape ? episodesL_ : episodes_;
    auto& filled = landscape ? filledL_ : filled_;
    // Asking again for an episode that exists returns the same frame, so repeated calls don't
    // stack duplicates.
    if (index < static_cast<int>(list.size()) && list[static_cast<std::size_t>(index)])
        return *list[static_cast<std::size_t>(index)];
    if (static_cast<int>(list.size()) <= index) {
        // Both vectors grow together, because FillEpisode checks the index against the list and
        // then reads filled at the same index.
        list.resize(static_cast<std::size_t>(index) + 1);
        filled.resize(static_cast<std::size_t>(index) + 1, false);
    }
    // An empty frame of the episode's size; its slots are copied in when it scrolls near.
    const GameObject& source = landscape ? *TempletemazeL : *Templetemaze;
    engine::RectTransform& content = landscape ? *containerL : *container;
    GameObject& episode = GameObject::Create("Episode-" + std::to_string(index + 1), &content.gameObject());
    auto& rect = episode.AddComponent<engine::RectTransform>();
    // The frame takes over the template's anchors, pivot and size, so slot positions measured in
    // the template land in the same place in the frame.
    const auto& from = *source.GetComponent<engine::RectTransform>();
    rect.SetAnchors(from.anchorMin(), from.anchorMax());
    rect.SetPivot(from.pivot());
    rect.SetSizeDelta(from.sizeDelta());
    // Episodes lie end to end: index 0 starts at the content's edge and index 3 three episode
    // sizes further, upwards in portrait and to the right in landscape.
    const float at = EpisodeLayout::kEpisodeSize * static_cast<float>(index);
    rect.SetAnchoredPosition(landscape ? Vector2{at, 0} : Vector2{0, at});
    list[static_cast<std::size_t>(index)] = &episode;
    return episode;
}

void EpisodeScreen::FillEpisode(int index, bool landscape) {
    auto& list = landscape ? episodesL_ : episodes_;
    auto& filled = landscape ? filledL_ : filled_;
    // FillVisibleEpisodes asks for a margin around the view that can run past the last episode;
    // such indexes are turned away here, as are episodes filled earlier.
    if (index < 0 || index >= static_cast<int>(list.size()) || filled[static_cast<std::size_t>(index)])
        return;
    GameObject* episode = list[static_cast<std::size_t>(index)].get();
    if (!episode || !layout_) return;
    // Nothing sets this back to false, so a frame is filled once and keeps its slots after
    // scrolling out of view.
    filled[static_cast<std::size_t>(index)] = true;
    const GameObject& source = landscape ? *TempletemazeL : *Templetemaze;
    // The children are copied one by one into the existing frame. The template itself is inactive
    // and is not copied, so its hidden state doesn't spread to the frame.
    for (GameObject* child : source.children()) {
        GameObject& copy = engine::Instantiate(*child, episode);
        // The lookups below and in DrawSlot go by name, so the copy must carry exactly the name of
        // its template child.
        copy.SetName(child->name());
        if (copy.name().rfind("level-", 0) != 0) continue;
        copy.SetActive(false);  // only used slots show
        BindSlot(copy);
    }
    if (GameObject* label = episode->FindChild("header/txt-episode")) {
        LocalizationExtention::setFormattedTextWithID(*label->GetComponent<engine::Text>(), "txtEpisode",
                                                      TextFormation("###", std::to_string(index + 1)));
    }
    const auto& slots = layout_->slots();
    // With eight slots to an episode, index 2 starts at entry 16, and entries 16 to 23 go to
    // "level-1" to "level-8". A last episode with fewer entries leaves its remaining slots hidden.
    const std::size_t first = static_cast<std::size_t>(index) * EpisodeLayout::kSlotsPerEpisode;
    UserProfile* profile = UserProfile::Instance();
    for (std::size_t p = first; p < slots.size() && p < first + EpisodeLayout::kSlotsPerEpisode; ++p) {
        const EpisodeSlotRef ref = slots[p];
        GameObject* slot = episode->FindChild("level-" + std::to_string(p - first + 1));
        if (!slot) continue;
        // From here on the slot is known by its level, such as "19" or "19-b" for the bonus of 19.
        // FindSlot searches for this name and SetLevelFromSlotName parses it, so the three must
        // agree on the form.
        slot->SetName(ref.bonus ? std::to_string(ref.level) + "-b" : std::to_string(ref.level));
        slot->SetActive(true);
        const LevelType type =
            ref.bonus ? LevelType::Bonus : (profile ? profile->GetLevelType(ref.level) : LevelType::Easy);
        // Set before DrawSlot because a closed bonus is left untouched there, and would otherwise
        // still show the template's lock.
        if (ref.bonus) {
            SlotChild(*slot, "regular/img-lock")->SetActive(false);
            SlotChild(*slot, "regular/img-hard")->SetActive(false);
            SlotChild(*slot, "regular/img-bonus")->SetActive(true);
        }
        DrawSlot(*slot, ref, type);
    }
}

void EpisodeScreen::DrawSlot(GameObject& slot, EpisodeSlotRef ref, LevelType type) {
    UserProfile* profile = UserProfile::Instance();
    if (!profile || !layout_) return;
    // The state depends on the progress in normal and bonus levels and on whether a bonus follows
    // this level, which is why the layout is consulted as well as the profile.
    const EpisodeSlotState state =
        DecideEpisodeSlotState(ref, profile->LastUnlockLevel(), profile->GetLastUnlockLevelBonus(),
                               layout_->HasBonusAfter(ref.level));
    switch (state) {
        case EpisodeSlotState::ClosedBonus:
            return;
        case EpisodeSlotState::Played:
        // A current level whose following bonus is open is drawn as an open level; the last-open
        // look is kept for the plain Current state.
        case EpisodeSlotState::CurrentBeforeOpenBonus:
            SetAsOpenLevel(slot, ref.level, type);
            return;
        case EpisodeSlotState::Current:
            SetAsLastOpenLevel(slot, ref.level, type);
            return;
        case EpisodeSlotState::Locked:
            break;
    }
    GameObject* lock = SlotChild(slot, "regular/img-lock");
    GameObject* hard = SlotChild(slot, "regular/img-hard");
    GameObject* bonus = SlotChild(slot, "regular/img-bonus");
    // Exactly one icon is left on for a locked easy or hard level. Other types match neither
    // branch and keep the icons they came with.
    if (type == LevelType::Easy) {
        lock->SetActive(true);
        bonus->SetActive(false);
        hard->SetActive(false);
    } else if (type == LevelType::Hard) {
        hard->SetActive(true);
        lock->SetActive(false);
        bonus->SetActive(false);
        // The template's hard icon is the blue one, so it is exchanged only for another set.
        if (colorSet_ != "blue")
            hard->GetComponent<engine::Image>()->sprite = EpisodeArt::Named("hard_" + colorSet_);
    }
}

void EpisodeScreen::SizeContents() {
    if (!layout_) return;
    const int x = layout_->EpisodeCount();  // the episode after the last used one, counting from 1
    // The near edge of the x-th episode. With x = 5 it lies four episode sizes in; portrait then
    // adds a whole episode and landscape a fixed 832. The size across the scroll direction stays
    // as it was.
    const float edge = EpisodeLayout::kEpisodeSize * static_cast<float>(x - 1);
    container->SetSizeDelta({container->sizeDelta().x, edge + EpisodeLayout::kEpisodeSize});
    containerL->SetSizeDelta({edge + 832, containerL->sizeDelta().y});
}

void EpisodeScreen::ScrollToCurrentLevel() {
    UserProfile* profile = UserProfile::Instance();
    if (!profile || !layout_) return;
    const int level = profile->LastUnlockLevel();
    const EpisodeSlotPosition at = layout_->Locate({level, false});
    const float episodeAt = EpisodeLayout::kEpisodeSize * static_cast<float>(at.episode - 1);
    // The place is read from the template, since the episode's own frame may still be empty and
    // its filled slots no longer answer to "level-" names.
    const Vector2 slotP = Anchored(Templetemaze->FindChild("level-" + std::to_string(at.slot)));
    const Vector2 slotL = Anchored(TempletemazeL->FindChild("level-" + std::to_string(at.slot)));
    const bool portrait = IsPortraitNow();
    viewP->SetActive(portrait);
    viewL->SetActive(!portrait);
    scrollBar->SetActive(portrait);
    scrollBarL->SetActive(!portrait);
    // Chosen so that the slot ends up 200 units from the view's bottom edge, or from its left edge
    // in landscape. For a slot at y = 500 in the first episode the content moves to -300, and 500
    // - 300 gives 200.
    container->SetAnchoredPosition({container->anchoredPosition().x, 200 - episodeAt - slotP.y});
    containerL->SetAnchoredPosition({200 - episodeAt - slotL.x, containerL->anchoredPosition().y});
    // Has to follow the two moves, because it works out the visible episodes from the contents'
    // positions.
    FillVisibleEpisodes();
}

void EpisodeScreen::HandleOnOrientationChanged(engine::ScreenOrientation orientation) {
    (void)orientation;
    // The new orientation is not taken from the argument but asked for again through
    // IsPortraitNow. A turn also brings the view back to the current level, wherever the player
    // had scrolled.
    SizeContents();
    ScrollToCurrentLevel();
}

void EpisodeScreen::OnBannerShowing(bool showing) {
    // Lifts the bottom of the portrait view to 120 while a banner shows and back to the template's
    // 4 when it goes. The landscape view is left alone.
    if (auto* rect = viewP ? viewP->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetOffsetMin({rect->offsetMin().x, showing ? 120.0f : 4.0f});
}

bool EpisodeScreen::IsPortraitNow() const {
    // The detector's own reading takes precedence when one exists; otherwise the engine's screen
    // orientation decides.
    if (OrientationDetector::Exists()) return IsPortrait(OrientationDetector::Instance().currentOrientation);
    return IsPortrait(engine::Screen::orientation());
}

// Only the episodes in and next to the view carry slots, so a mode of hundreds of levels opens and
// scrolls at the cost of the few on screen.
void EpisodeScreen::FillVisibleEpisodes() {
    for (bool landscape : {false, true}) {
        engine::RectTransform* content = landscape ? containerL.get() : container.get();
        GameObject* view = landscape ? viewL.get() : viewP.get();
        // The hidden layout is kept drawn around the current level too, so a turn shows it at once.
        if (!content || !view) continue;
        const auto* viewRect = view->GetComponent<engine::RectTransform>();
        // The content moves against the scroll direction, so its negated position is the distance
        // scrolled from the first episode.
        const float offset = landscape ? -content->anchoredPosition().x : -content->anchoredPosition().y;
        const float extent = landscape ? viewRect->rect().width : viewRect->rect().height;
        // One episode of margin is added on both sides. Scrolled 2.5 episodes in with a view 1.2
        // long, the range is floor(2.5) - 1 = 1 to floor(3.7) + 1 = 4, so indexes 1 to 4 are
        // filled.
        const int first = static_cast<int>(std::floor(offset / EpisodeLayout::kEpisodeSize)) - 1;
        const int last = static_cast<int>(std::floor((offset + extent) / EpisodeLayout::kEpisodeSize)) + 1;
        const int end =
            fillEveryEpisode ? static_cast<int>((landscape ? episodesL_ : episodes_).size()) : last + 1;
        for (int e = fillEveryEpisode ? 0 : std::max(0, first); e < end; ++e) FillEpisode(e, landscape);
        (landscape ? lastScrollL_ : lastScrollP_) = offset;
    }
}

void EpisodeScreen::LateUpdate() {
    const float p = container ? -container->anchoredPosition().y : 0;
    const float l = containerL ? -containerL->anchoredPosition().x : 0;
    // The comparison is with the offset at the last fill, not the last frame, so a slow drag adds
    // up until it passes one unit. The starting values of -1e9 make the first check succeed if
    // nothing was filled before.
    if (std::fabs(p - lastScrollP_) > 1 || std::fabs(l - lastScrollL_) > 1) FillVisibleEpisodes();
}

int EpisodeScreen::FilledEpisodeCount(bool landscape) const {
    const auto& filled = landscape ? filledL_ : filled_;
    return static_cast<int>(std::count(filled.begin(), filled.end(), true));
}

GameObject* EpisodeScreen::FindSlot(EpisodeSlotRef ref, bool landscape) const {
    if (!layout_) return nullptr;
    const EpisodeSlotPosition at = layout_->Locate(ref);
    const auto& list = landscape ? episodesL_ : episodes_;
    // The null result also covers an episode that is still an empty frame: its slots get their
    // level names only when it is filled.
    if (at.episode < 1 || at.episode > static_cast<int>(list.size())) return nullptr;
    GameObject* episode = list[static_cast<std::size_t>(at.episode - 1)].get();
    return episode
               ? episode->FindChild(ref.bonus ? std::to_string(ref.level) + "-b" : std::to_string(ref.level))
               : nullptr;
}

// A copied slot's taps must name the copy, not the template it came from.
void EpisodeScreen::BindSlot(GameObject& slot) {
    // Handles rather than raw pointers go into the listeners, which test them on the tap and do
    // nothing once the screen or the slot is gone.
    engine::Handle<EpisodeScreen> owner(this);
    engine::Handle<GameObject> self(&slot);
    if (auto* click = slot.GetComponent<engine::Button>()) {
        // Whatever listeners the copy holds are dropped first, so a tap runs this one alone.
        click->onClick.RemoveAllListeners();
        click->onClick.AddListener([owner, self] {
            if (owner && self) owner->OnLevelBtnPressed(*self);
        });
    }
    GameObject* skip = slot.FindChild("skip");
    if (auto* button = skip ? skip->GetComponent<engine::Button>() : nullptr) {
        engine::Handle<GameObject> skipSelf(skip);
        button->onClick.RemoveAllListeners();
        // The skip handler receives the skip object itself, not the slot it hangs under.
        button->onClick.AddListener([owner, skipSelf] {
            if (owner && skipSelf) owner->OnSkipButtonPressed(*skipSelf);
        });
    }
}

GameObject* EpisodeScreen::SlotChild(GameObject& slot, std::string_view path) const {
    return slot.FindChild(path);
}

void EpisodeScreen::ReverseOrderOfChildren(GameObject& parent) {
    // A copy of the list is needed because moving a child to the front reorders the parent's
    // children during the loop. For A, B, C the steps give A B C, then B A C, then C B A.
    std::vector<GameObject*> children(parent.children().begin(), parent.children().end());
    for (GameObject* child : children) child->SetAsFirstSibling();
}

// ---- buttons -----------------------------------------------------------------------------------------

void EpisodeScreen::OnBackButtonPressed() {
    PressButton(*this, "OnBackButton", ButtonSound::Close);
}

void EpisodeScreen::OnSpotShopButtonPressed() {
    PressButton(*this, "OnSpotShopButton");
}

void EpisodeScreen::OnClassicHelpTip() {
    // With isCreator set no popup opens, but the tip is still recorded as seen.
    if (Constants::isCreator) {
        engine::Prefs::SetInt("OnClassicEpisodeHelpTip", 1);
        return;
    }
    StackManager* stack = StackManager::Instance();
    GameObject* popup = stack ? stack->SpawnUIScreen(screen_names::kHelpTipsPopup, false, true) : nullptr;
    if (auto* tips = popup ? popup->GetComponent<HelpTipsPopup>() : nullptr)
        tips->OnPlayHelpTip(HelpTipsPopup::kClassicEpisodeTip);
}

void EpisodeScreen::SetLevelFromSlotName(std::string_view name) {
    const bool bonus = name.find("-b") != std::string_view::npos;
    // Everything before the dash is the number: "12-b" gives 12 as a bonus. "12" has no dash, so
    // the whole name is read.
    const int level = std::atoi(std::string(name.substr(0, name.find('-'))).c_str());
    // The name tells only bonus from not bonus, so Easy is passed for a hard level too;
    // LevelBtnRoutine asks the profile for the real type.
    UserProfile::SetCurrentLevel(level, bonus ? LevelType::Bonus : LevelType::Easy);
}

void EpisodeScreen::OnLevelBtnPressed(GameObject& slot) {
    if (!InputController::canInput()) return;
    // Input stays off for a second, which keeps a quick second tap from starting the routine again
    // while the first is still waiting.
    InputController::Instance().DisableInputForDelay(1.0f);
    UIAudioController::Instance().OnButtonTap();
    // The level must be set before the coroutine starts, as the routine takes no argument and
    // reads the current level from the profile.
    SetLevelFromSlotName(slot.name());
    OnLevelBtn();
}

void EpisodeScreen::OnLevelBtn() {
    StartCoroutine("OnLevelBtn", LevelBtnRoutine());
}

engine::Routine EpisodeScreen::LevelBtnRoutine() {
    UserProfile* profile = UserProfile::Instance();
    if (!profile) co_return;
    // A bonus level counts as installed without asking; for the others NoLevel means that the
    // level has yet to be downloaded.
    const bool installed = UserProfile::CurrentLevelType() == LevelType::Bonus ||
                           profile->GetLevelType(UserProfile::CurrentLevel()) != LevelType::NoLevel;
    if (!installed) {
        co_await engine::WaitForSeconds(0.2f);
        // The profile is fetched afresh after each wait, since it may have gone away while the
        // routine was suspended.
        if (UserProfile* now = UserProfile::Instance())
            LevelDownloadHandler::Instance().DownloadBunchOfThisLevel(UserProfile::CurrentLevel(),
                                                                      now->gameMode, true);
        co_return;
    }
    co_await profile->CheckingForNativeRewardPopup();
    // The loading screen goes up before the wait and covers the screen changes that follow. Each
    // later exit that doesn't reach gameplay hides it again.
    if (UserProfile* now = UserProfile::Instance()) now->ShowCommonLoadingScreen();
    co_await engine::WaitForSeconds(0.6f);
    StackManager* stack = StackManager::Instance();
    if (!stack) co_return;
    // The first closes this screen and shows the menu, the second hides the menu; this object is gone
    // after that, so nothing of it is touched below.
    stack->OnBackButtonPressed(true);
    if (stack->PeekScreenName() != screen_names::kMainMenu) {
        // The menu, shown again, put a question of its own over itself (the first launch's consent):
        // the player answers it before any level, rather than the second back press dismissing it.
        if (UserProfile* now = UserProfile::Instance()) now->HideCommonLoadingScreen();
        co_return;
    }
    stack->OnBackButtonPressed(true);
    // If gameplay can't be opened, both screens beneath have already been left, so the menu is
    // opened anew rather than leaving the player with nothing.
    if (!stack->SpawnUIScreen(screen_names::kGameplay, false, true)) {
        if (UserProfile* now = UserProfile::Instance()) now->HideCommonLoadingScreen();
        stack->SpawnUIScreen(screen_names::kMainMenu, false, true);
    }
}

}  // namespace game

// The more-games screen's pages: building them from a list, their dots, the swipes and arrows that
// move between them, the automatic advance and the re-layout on a turn.

#include <string>

#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/input/SwipeDetector.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "menus/housead/SpotAdController.h"
#include "menus/moregames/MoreGamesMainMenu.h"

namespace game {

namespace {

// An empty handle is skipped, so callers need not check which objects the current screen was
// given.
void Show(const engine::Handle<engine::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}

// Gives null both for a null object and for one whose transform is not a RectTransform, so callers
// test the one result before placing anything.
engine::RectTransform* RectOf(engine::GameObject* object) {
    return object ? dynamic_cast<engine::RectTransform*>(&object->transform()) : nullptr;
}

}  // namespace

// ---- pages ---------------------------------------------------------------------------------------

MoreGamesMainMenu::TabView MoreGamesMainMenu::View(const std::string& tab, Layout layout) {
    const bool parent = tab == kParent;
    if (layout == Layout::Portrait) {
        return parent
                   ? TabView{ParentContent.get(), &CurrentParentPage, &TotalParentPage, ParentPagging.get()}
                   : TabView{ChildContent.get(), &ChildCurrentPage, &TotalChildPage, ChildPagging.get()};
    }
    return parent ? TabView{ParentContent_Landscape.get(), &CurrentParentPage_Land, &TotalParentPage_Land,
                            ParentPagging_Landscape.get()}
                  : TabView{ChildContent_Landscape.get(), &ChildCurrentPage_Land, &TotalChildPage_Land,
                            ChildPagging_Landscape.get()};
}

// The distance the strip travels for one page. BuildPages sizes the strip with it and the tweens
// multiply it by the page index, so both must keep using this one value.
float MoreGamesMainMenu::PageWidth(Layout layout) const {
    return layout == Layout::Portrait ? variant().portraitPageWidth : variant().landscapePageWidth;
}

void MoreGamesMainMenu::InstantiateIcon(const std::vector<SpotAdDetails>& ListForIcon,
                                        const std::string& GameTye) {
    BuildPages(ListForIcon, GameTye, Layout::Portrait);
}

void MoreGamesMainMenu::InstantiateIcon_LandScape(const std::vector<SpotAdDetails>& ListForIcon,
                                                  const std::string& GameTye) {
    BuildPages(ListForIcon, GameTye, Layout::Landscape);
    // Arrows are redrawn for the selected tab, which need not be the tab just built.
    if (variant().store) {
        NavigationNextImageSet();
        NavigationPreviousImageSet();
    }
}

// Sizes the strip, creates the dots, then clones one template page per page and fills its slots
// from the list in order. It only adds children and never clears old ones, so a second call for
// the same tab and layout would append duplicates; GenerateDta guards the landscape build against
// that.
void MoreGamesMainMenu::BuildPages(const std::vector<SpotAdDetails>& list, const std::string& tab,
                                   Layout layout) {
    const MoreGamesVariant& v = variant();
    const bool portrait = layout == Layout::Portrait;
    const int slots = portrait ? v.portraitSlots() : v.landscapeSlots();
    const int pages = MoreGamesVariant::PagesFor(static_cast<int>(list.size()), slots);
    TabView view = View(tab, layout);
    // Without a strip nothing is built and the stored total keeps its old value.
    if (!view.strip) return;
    const float height = portrait
                             ? v.portraitStripHeight
                             : (tab == kParent ? v.landscapeStripHeightParent : v.landscapeStripHeightChild);
    view.strip->SetSizeDelta({static_cast<float>(pages) * PageWidth(layout), height});
    *view.total = pages;
    if (kind_ == MoreGamesKind::Windows)
        engine::Log::Error(std::string("more games: ") + (portrait ? "portrait" : "landscape") +
                           " pages of " + tab + ": " + std::to_string(pages));
    GeneratePage(tab, layout);
    PageSelection(tab);

    if (kind_ == MoreGamesKind::Windows && !portrait) {
        engine::GameObject* body =
            tab == kParent ? ParentMainContent_LandScape.get() : ChildMainContent_LandScape.get();
        if (auto* bottom = RectOf(body ? body->FindChild("BottomPart") : nullptr))
            bottom->SetAnchoredPosition(list.size() <= 24 ? engine::Vector2{-20, -30}
                                                          : engine::Vector2{-20, -10});
    }

    // With no remembered game the first in the list is marked, so a fresh start still shows a
    // selection.
    std::string mark = LastSelection(tab);
    if (mark.empty() && !list.empty()) mark = list.front().GameId;
    // In offline variants only the general tab takes its icons from packaged resources; the kids
    // tab still asks the ad controller, and gets none when that is absent.
    const bool packagedIcons = v.offline && tab == kParent;
    const SpotAdController* ads = SpotAdController::instance();
    engine::GameObject* pageTemplate = portrait ? DummyIconContent.get() : DummyIconContent_landscape.get();
    if (!pageTemplate) return;
    const std::vector<std::string>& rows = portrait ? v.portraitRows : v.landscapeRows;
    // Counts records across all rows and pages, not per page. With two rows of four slots, for
    // example, page 0 takes records 0 to 7 and page 1 starts at record 8.
    std::size_t next = 0;
    const engine::Handle<MoreGamesMainMenu> self(this);
    for (int j = 0; j < pages; ++j) {
        engine::GameObject& page = engine::Instantiate(*pageTemplate, &view.strip->gameObject());
        if (v.store)
            if (auto* rect = RectOf(&page)) rect->SetAnchoredPosition({0, 0});
        page.SetActive(true);
        page.transform().localScale = engine::Vector3::one();
        page.SetName("Content" + std::to_string(j));
        for (const std::string& rowName : rows) {
            engine::GameObject* row = page.FindChild(rowName);
            if (!row) continue;
            for (int s = 0; s < row->childCount() && next < list.size(); ++s) {
                engine::GameObject* slot = row->GetChild(s);
                // The record is used up here, before its icon is known. If no icon loads, the slot
                // is left as the template had it and the next record goes to the next slot, not
                // into the gap.
                const SpotAdDetails& record = list[next++];
                std::shared_ptr<engine::Sprite> icon;
                if (packagedIcons) {
                    // Resources are looked up without the file extension: "icon.png" becomes
                    // "icon". A name with no dot is passed whole, because find then returns npos
                    // and substr takes everything.
                    icon = SpotAdController::LoadSpotAdIcon_Resource(
                        std::string_view(record.IconName).substr(0, record.IconName.find('.')));
                } else if (ads) {
                    icon = ads->LoadSpotAdIcon(record.IconName);
                }
                if (!icon) continue;
                if (auto* image = slot->GetComponent<engine::RawImage>()) image->texture = icon->texture();
                slot->SetActive(true);
                // The slot carries the game id as its object name, which ties the icon to its game
                // once the record is out of reach.
                slot->SetName(record.GameId);
                if (auto* button = slot->GetComponent<engine::Button>()) {
                    const engine::Handle<engine::GameObject> target(slot);
                    // Cleared first so that the listener below does not stack on ones already
                    // added to the button.
                    button->onClick.RemoveAllListeners();
                    button->onClick.AddListener([self, target] {
                        // The listener can outlive the screen or the slot, so both are held as
                        // handles and checked at tap time.
                        if (self && target) self->OnIconButonClick(*target);
                    });
                }
                // The marked icon is framed in whichever tab is being built, but the full
                // selection runs only for the tab on show, so building the other tab does not
                // select a game in it.
                if (record.GameId == mark) {
                    GameSelectionImageSet(*slot, tab);
                    if (tab == SelectedSectionName) OnIconButonClick(*slot);
                }
            }
        }
    }
}

// Creates the dots from the total that BuildPages has just stored. They are named Page0, Page1 and
// so on, and PageSelection finds them by those names, so the two must change together.
void MoreGamesMainMenu::GeneratePage(const std::string& SelectedModeName, Layout OrietationType) {
    const TabView view = View(SelectedModeName, OrietationType);
    const int count = *view.total;
    engine::GameObject* portraitDots = SelectedModeName == kParent ? ParentPagging.get() : ChildPagging.get();
    engine::GameObject* landscapeDots =
        SelectedModeName == kParent ? ParentPagging_Landscape.get() : ChildPagging_Landscape.get();
    engine::GameObject* arrows =
        SelectedModeName == kParent ? NavigationParent.get() : Navigation_child.get();
    // The portrait dot row holds the only template, and landscape dots are cloned from it too. If
    // that row or its "Dummy" child is missing, neither layout gets dots.
    engine::GameObject* dummy = portraitDots ? portraitDots->FindChild("Dummy") : nullptr;
    const auto makeDots = [&] {
        if (!dummy || !view.dots) return;
        for (int i = 0; i < count; ++i) {
            engine::GameObject& dot = engine::Instantiate(*dummy, view.dots);
            dot.transform().localScale = engine::Vector3::one();
            dot.SetName("Page" + std::to_string(i));
            dot.SetActive(true);
            // A lone page still gets its dot object, but the image is switched off so nothing is
            // drawn.
            if (count == 1)
                if (auto* image = dot.GetComponent<engine::Image>()) image->SetEnabled(false);
        }
    };
    switch (variant().dots) {
        case MoreGamesDots::Always:
            makeDots();
            break;
        case MoreGamesDots::OnlyMany:
            if (count > 1) makeDots();
            if (arrows) arrows->SetActive(count > 1);
            break;
        // Here the dot rows of both layouts and the arrows are switched together, following the
        // page count of the layout being built.
        case MoreGamesDots::HideContainers:
            if (count == 1) {
                if (portraitDots) portraitDots->SetActive(false);
                if (landscapeDots) landscapeDots->SetActive(false);
                if (arrows) arrows->SetActive(false);
                break;
            }
            if (arrows) arrows->SetActive(true);
            makeDots();
            if (portraitDots) portraitDots->SetActive(true);
            if (landscapeDots) landscapeDots->SetActive(true);
            break;
    }
}

// Repaints the dots of both layouts, each from its own page counter. Dots not created yet are
// skipped, so it can be called before the landscape pages exist.
void MoreGamesMainMenu::PageSelection(const std::string& SelectedModeName) {
    for (const Layout layout : {Layout::Portrait, Layout::Landscape}) {
        const TabView view = View(SelectedModeName, layout);
        if (!view.dots) continue;
        for (int i = 0; i < *view.total; ++i) {
            engine::GameObject* dot = view.dots->FindChild("Page" + std::to_string(i));
            if (!dot) continue;
            if (auto* image = dot->GetComponent<engine::Image>())
                image->sprite = i == *view.page ? EnablePage : DisablePage;
        }
    }
}

// ---- moving between pages ------------------------------------------------------------------------

void MoreGamesMainMenu::SwipeStart(const engine::Swipe& sw) {
    startPos = sw.startPosition;
}

void MoreGamesMainMenu::SwipeEnd(const engine::Swipe& sw) {
    // The selected tab and current layout decide which strip moves, whatever else is on screen.
    const TabView view = View(SelectedSectionName, CurrentLayout());
    if (!view.strip) return;
    engine::RectTransform* window = RectOf(view.strip->gameObject().parent());
    // The strip's parent is the visible window. A swipe that ends outside it is ignored, wherever
    // it began.
    if (!window || !window->ContainsScreenPoint(sw.endPosition)) return;
    const float dx = sw.endPosition.x - startPos.x;
    const float threshold = variant().swipeThreshold;
    // A finger moving right drags the previous page in, so a positive distance steps back and a
    // negative one steps forward. A distance exactly equal to the threshold does nothing.
    if (dx > threshold)
        LeftSwipe();
    else if (dx < -threshold)
        RightSwip();
}

void MoreGamesMainMenu::LeftSwipe() {
    MovePage(-1);
}

void MoreGamesMainMenu::RightSwip() {
    MovePage(1);
}

void MoreGamesMainMenu::MovePage(int step) {
    // Copied because the selected tab may change while the tween runs; the completion must refresh
    // the tab that was moved.
    const std::string tab = SelectedSectionName;
    const Layout layout = CurrentLayout();
    const TabView view = View(tab, layout);
    if (!view.strip) return;
    const int target = *view.page + step;
    // There is no wrap-around by hand: a step past either end is dropped. This comes before the
    // timer is stopped, so a refused step leaves the automatic advance running.
    if (target < 0 || target >= *view.total) return;
    // Stopped so that the timer does not fire during the slide; the completion starts a fresh full
    // wait.
    StopAutoAdvance(tab);
    const engine::Handle<MoreGamesMainMenu> self(this);
    int* page = view.page;
    // Page n sits at minus n page widths: with a width of 700, going from page 1 to page 2 slides
    // the strip to -1400. The counter changes only when the slide completes.
    engine::DOAnchorPosX(*view.strip, -static_cast<float>(target) * PageWidth(layout), 0.3f)
        .OnComplete([self, page, step, tab] {
            // Must come before the counter is touched, since page points into the screen object.
            if (!self) return;
            *page += step;
            self->PageSelection(tab);
            self->StartAutoAdvance(tab);
            if (self->variant().store) {
                self->NavigationNextImageSet();
                self->NavigationPreviousImageSet();
            }
        });
}

// Does nothing while the screen is inactive. The coroutine is started under a name for its tab,
// and StopAutoAdvance needs exactly the same name to stop it.
void MoreGamesMainMenu::StartAutoAdvance(const std::string& tab) {
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(tab == kParent ? "SwipAnimationParent" : "SwipAnimationChild", SwipAnimation(tab));
}

void MoreGamesMainMenu::StopAutoAdvance(const std::string& tab) {
    StopCoroutine(tab == kParent ? "SwipAnimationParent" : "SwipAnimationChild");
}

// Each run makes one advance. The loop comes from the tween's completion, which starts a new run,
// so leaving early ends the automatic advance until something restarts it.
engine::Routine MoreGamesMainMenu::SwipAnimation(std::string tab) {
    co_await engine::WaitForSeconds(SwipAnimationSpeed);
    // Read after the wait, so a turn during it moves the strip of the new layout.
    const Layout layout = CurrentLayout();
    const TabView view = View(tab, layout);
    if (!view.strip) co_return;
    // Wraps to the start: with 3 pages and page 2 showing, the counter becomes -1, the target
    // below is page 0, and the completion adds 1 to reach 0. The counter stays at -1 while that
    // slide runs.
    if (*view.page + 1 >= *view.total) *view.page = -1;
    // True only when the tab has no pages, since the line above has already wrapped every other
    // case. The counter is then left at -1.
    if (*view.page + 1 >= *view.total) co_return;
    const engine::Handle<MoreGamesMainMenu> self(this);
    int* page = view.page;
    engine::DOAnchorPosX(*view.strip, -static_cast<float>(*view.page + 1) * PageWidth(layout),
                         layout == Layout::Portrait ? 0.4f : 0.3f)
        .OnComplete([self, page, tab] {
            if (!self) return;
            *page += 1;
            self->PageSelection(tab);
            self->StartAutoAdvance(tab);
            if (self->variant().store) {
                self->NavigationNextImageSet();
                self->NavigationPreviousImageSet();
            }
        });
}

// ---- orientation ---------------------------------------------------------------------------------

void MoreGamesMainMenu::OnOrienatatinoChange(ScreenOrientation obj) {
    if (kind_ == MoreGamesKind::Windows)
        engine::Log::Error("more games: orientation " + std::to_string(static_cast<int>(obj)));
    // Only this landscape value and Portrait cause a switch; any other orientation leaves the
    // current layout as it is.
    if (obj == ScreenOrientation::LandscapeLeft) {
        if (variant().store) notAllowTapSound = true;
        // A turn to landscape is a timed chain: the layout switches after 0.1 s, GenerateDta runs
        // 0.1 s later, and GameIconSelection 0.3 s after the switch. The icons are thus built
        // before one is selected. The delayed calls go by name, so renaming a method means
        // changing its string.
        Invoke("Landscape", 0.1f);
        return;
    }
    if (obj != ScreenOrientation::Portrait) return;
    // Set before the pages are realigned, because the swipes and the automatic advance choose
    // their strip from this string.
    CurrentOrientation = "Portrait";
    Show(PortraightMainContent, true);
    Show(LandScapemainContent, false);
    Invoke("GameIconSelection", 0.3f);
    AdjestPaggingPortraightOriChg();
}

void MoreGamesMainMenu::Landscape() {
    CurrentOrientation = "Landscape";
    Show(LandScapemainContent, true);
    Show(PortraightMainContent, false);
    Invoke("GenerateDta", 0.1f);
    Invoke("GameIconSelection", 0.3f);
}

void MoreGamesMainMenu::GenerateDta() {
    // A single child means no landscape page has been added yet. Building adds pages beside it, so
    // later turns skip the build and only realign. The general tab's strip decides for both tabs.
    if (ParentContent_Landscape && ParentContent_Landscape->gameObject().childCount() == 1)
        BuildLandscapePages();
    AdjestPaggingLandScapeOriChg();
}

void MoreGamesMainMenu::BuildLandscapePages() {
    InstantiateIcon_LandScape(ParentList(), kParent);
    // When the kids pages are not wanted, that tab's landscape total is not set here and its
    // automatic advance ends at the check for no pages.
    if (KidsPagesWanted()) InstantiateIcon_LandScape(ChildList(), kChild);
}

// Each layout keeps its own page counters, so a turn back puts the portrait strips at the page
// they last held there, not at the landscape one.
void MoreGamesMainMenu::AdjestPaggingPortraightOriChg() {
    for (const char* tab : {kParent, kChild}) {
        const TabView view = View(tab, Layout::Portrait);
        if (view.strip)
            engine::DOAnchorPosX(*view.strip, -static_cast<float>(*view.page) * PageWidth(Layout::Portrait),
                                 0.01f);
    }
    // Each timer is stopped before it is started, so a turn restarts the wait instead of leaving
    // an older run active beside the new one.
    StopAutoAdvance(kParent);
    StartAutoAdvance(kParent);
    StopAutoAdvance(kChild);
    StartAutoAdvance(kChild);
    PageSelection(kParent);
    PageSelection(kChild);
}

void MoreGamesMainMenu::AdjestPaggingLandScapeOriChg() {
    for (const char* tab : {kParent, kChild}) {
        const TabView view = View(tab, Layout::Landscape);
        // A wrap in SwipAnimation can leave the counter at -1, so it is brought back to the first
        // page before a position is worked out from it. This happens even when the tab has no
        // strip.
        if (*view.page < 0 || *view.page > *view.total) *view.page = 0;
        if (!view.strip) continue;
        if (kind_ == MoreGamesKind::Windows)
            engine::Log::Error(
                "more games: " + std::string(tab) + " landscape page " + std::to_string(*view.page) + " of " +
                std::to_string(*view.total) + " at " +
                std::to_string(-static_cast<float>(*view.page) * PageWidth(Layout::Landscape)));
        // Removes a page slide still running on this strip, which would otherwise compete with the
        // realignment.
        engine::DOKill(*view.strip);
        engine::DOAnchorPosX(*view.strip, -static_cast<float>(*view.page) * PageWidth(Layout::Landscape),
                             0.01f);
    }
    StopAutoAdvance(kParent);
    StartAutoAdvance(kParent);
    StopAutoAdvance(kChild);
    StartAutoAdvance(kChild);
    PageSelection(kChild);
    PageSelection(kParent);
}

// ---- arrows --------------------------------------------------------------------------------------

void MoreGamesMainMenu::OnRightSwapClick() {
    if (!InputController::canInput()) return;
    // Input is off for 0.5 s, longer than the 0.3 s before the helper runs, so a second tap cannot
    // queue another move in that time.
    InputController::Instance().DisableInputForDelay(0.5f);
    UIAudioController::Instance().OnButtonTap();
    Invoke("RightSideClickHelper", 0.3f);
}

void MoreGamesMainMenu::OnLeftSwapClick() {
    if (!InputController::canInput()) return;
    UIAudioController::Instance().OnButtonTap();
    InputController::Instance().DisableInputForDelay(0.5f);
    Invoke("LeftSideClickHelper", 0.3f);
}

void MoreGamesMainMenu::RightSideClickHelper() {
    RightSwip();
}

void MoreGamesMainMenu::LeftSideClickHelper() {
    LeftSwipe();
}

// Shows whether a page follows in landscape; in portrait it leaves the arrow alone. Only the
// picture changes, and a tap on a disabled-looking arrow is turned away by the range check in
// MovePage.
void MoreGamesMainMenu::NavigationNextImageSet() {
    if (CurrentOrientation == "Portrait") return;
    engine::GameObject* group =
        SelectedSectionName == kParent ? NavigationParent.get() : Navigation_child.get();
    engine::GameObject* next = group ? group->FindChild("Next/Image") : nullptr;
    auto* image = next ? next->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    const TabView view = View(SelectedSectionName, Layout::Landscape);
    // With 3 pages the arrow is enabled on pages 0 and 1 and disabled on page 2.
    image->sprite = *view.page + 1 < *view.total ? Navigation_EnableImage : Navigation_DisableImage;
}

void MoreGamesMainMenu::NavigationPreviousImageSet() {
    if (CurrentOrientation == "Portrait") return;
    engine::GameObject* group =
        SelectedSectionName == kParent ? NavigationParent.get() : Navigation_child.get();
    engine::GameObject* previous = group ? group->FindChild("Previous/Image") : nullptr;
    auto* image = previous ? previous->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    const TabView view = View(SelectedSectionName, Layout::Landscape);
    // On page 0 the index before it is -1, so the arrow shows as disabled; from page 1 on it is
    // enabled.
    image->sprite = *view.page - 1 < 0 ? Navigation_DisableImage : Navigation_EnableImage;
}

}  // namespace game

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

std::array<engine::Handle<MoreGamesMainMenu>, 4> instances;
// The other screens raise their own selection event; nothing listens to those.
std::array<engine::Event<const std::string&, const std::string&>, 4> ownSelection;

const std::vector<SpotAdDetails> kNoGames;

void Show(const engine::Handle<engine::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}

engine::RectTransform* RectOf(engine::GameObject* object) {
    return object ? dynamic_cast<engine::RectTransform*>(&object->transform()) : nullptr;
}

void PlaySound(ButtonSound sound) {
    if (sound == ButtonSound::Tap) UIAudioController::Instance().OnButtonTap();
    if (sound == ButtonSound::Close) UIAudioController::Instance().PlayButtonCloseSound();
}

bool NetworkAvailable() {
    const UserProfile* profile = UserProfile::Instance();
    return profile && profile->isInternetAvailable(false);
}

std::shared_ptr<engine::Bitmap> TextureOf(const std::shared_ptr<engine::Sprite>& sprite) {
    return sprite ? sprite->texture() : nullptr;
}

}  // namespace

struct MoreGamesMainMenu::TabView {
    engine::RectTransform* strip = nullptr;
    int* page = nullptr;
    int* total = nullptr;
    engine::GameObject* dots = nullptr;
};

MoreGamesMainMenu* MoreGamesMainMenu::instance(MoreGamesKind kind) {
    return instances[static_cast<int>(kind)].get();
}

float MoreGamesMainMenu::SwipeSpeedFrom(const std::string& value) {
    const auto parsed = Constants::FloatParseHandle(value);
    if (!parsed || !std::isfinite(*parsed) || *parsed <= 0) return 6;
    return *parsed;
}

void MoreGamesMainMenu::Awake() {
    engine::Handle<MoreGamesMainMenu>& slot = instances[static_cast<int>(kind_)];
    if (slot && slot.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    slot = this;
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
    if (slot.get() == this) slot = nullptr;
}

void MoreGamesMainMenu::OnEnable() {
    if (instance(kind_) != this) return;
    swipeStarted_ = engine::SwipeDetector::OnSwipeStart.Subscribe([this](const engine::Swipe& sw) { SwipeStart(sw); });
    swipeEnded_ = engine::SwipeDetector::OnSwipeEnd.Subscribe([this](const engine::Swipe& sw) { SwipeEnd(sw); });
    orientationChanged_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](ScreenOrientation orientation) { OnOrienatatinoChange(orientation); });
    const ScreenOrientation current = OrientationDetector::Exists()
                                          ? OrientationDetector::Instance().currentOrientation
                                          : ScreenOrientation::Portrait;
    if (variant().store && current == ScreenOrientation::LandscapeLeft) {
        Landscape();
    } else {
        OnOrienatatinoChange(current);
    }
    if (engine::Prefs::GetInt(kChildTabOpenKey, 0) == 1) {
        Show(BadgePortrait, false);
        Show(BadgeLandscape, false);
    }
    if (variant().offline) {
        ShowTabBarOrHeading();
        engine::Prefs::SetInt(kMoreGamesOpenKey, 1);
    }
    if (variant().store) notAllowTapSound = true;
}

void MoreGamesMainMenu::OnDisable() {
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
    const bool tabs = ads && ads->IsKidsIconDownloaded && !ads->ChildGameList.empty();
    Show(TopPanel, tabs);
    Show(TopPanel_Land, tabs);
    Show(OurGames, !tabs);
    Show(OurGames_Land, !tabs);
}

const std::vector<SpotAdDetails>& MoreGamesMainMenu::ParentList() const {
    const SpotAdController* ads = SpotAdController::instance();
    if (!ads) return kNoGames;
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

engine::Routine MoreGamesMainMenu::StartupRoutine() {
    SwipAnimationSpeed = SwipeSpeedFrom(RemoteConfigValues().spotad_swipeanimation_speed);
    SelectedSectionName = engine::Prefs::GetString(kLastTabKey, kParent) == kParent ? kParent : kChild;
    StartAutoAdvance(SelectedSectionName);
    TabSelection();
    const bool buildPortrait = !variant().store || !OrientationDetector::Exists() ||
                               OrientationDetector::Instance().currentOrientation == ScreenOrientation::Portrait;
    if (!variant().offline) {
        co_await engine::WaitForSeconds(0.1f);
        if (buildPortrait) {
            InstantiateIcon(ParentList(), kParent);
            InstantiateIcon(ChildList(), kChild);
        }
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
    if (ChildList().size() <= 12) {
        if (engine::RectTransform* body = RectOf(ChildMainContent.get())) {
            body->SetOffsetMin({15, 250});
            if (auto* bottom = RectOf(body->gameObject().FindChild("BottomPart"))) bottom->SetSizeDelta({0, 510});
        }
    }
    if (buildPortrait) {
        InstantiateIcon(ParentList(), kParent);
        if (KidsPagesWanted()) InstantiateIcon(ChildList(), kChild);
    }
    co_await engine::WaitForSeconds(0);
}

// ---- tabs and selection ------------------------------------------------------------------------

void MoreGamesMainMenu::SetTabLabelColour(const std::string& tab, engine::Color colour) {
    for (engine::GameObject* label : tab == kParent
                                         ? std::array{ParentSelectionTab.get(), ParentSelectionTab_Landscape.get()}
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
    StopAutoAdvance(kParent);
    StopAutoAdvance(kChild);
    StartAutoAdvance(SelectedSectionName);
    const std::string other = SelectedSectionName == kParent ? kChild : kParent;
    // The shown tab wears the "disabled" colour: the template's colours are chosen that way round.
    SetTabLabelColour(SelectedSectionName, DisableTabColor);
    SetTabLabelColour(other, SelectedTabColor);
    std::string game = LastSelection(SelectedSectionName);
    if (game.empty()) {
        if (const SpotAdController* ads = SpotAdController::instance()) {
            const auto& list = SelectedSectionName == kParent ? ads->ParentGameList : ads->ChildGameList;
            if (!list.empty()) game = list.front().GameId;
        }
    }
    if (!game.empty()) IconSelectioHelper(game);
    ShowTabBodies(SelectedSectionName, true);
    ShowTabBodies(other, false);
    if (variant().store) {
        NavigationNextImageSet();
        NavigationPreviousImageSet();
    }
}

void MoreGamesMainMenu::OnParentButtonClick() {
    if (!InputController::canInput()) return;
    SelectedSectionName = kParent;
    engine::Prefs::SetString(kLastTabKey, kParent);
    InputController::Instance().DisableInputForDelay(0.5001f);
    UIAudioController::Instance().OnButtonTap();
    Invoke("TabSelection", 0.1f);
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
    engine::Prefs::SetInt(kChildTabOpenKey, 1);
}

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
    StopAutoAdvance(SelectedSectionName);
    StartAutoAdvance(SelectedSectionName);
    const bool parent = SelectedSectionName == kParent;
    engine::Prefs::SetString(parent ? kLastParentKey : kLastChildKey, GameId);
    const auto banner = TextureOf(ads->LoadSpotAdBanner(record->BannerName));
    for (engine::RawImage* image : parent ? std::array{BannerObjParent.get(), BannerObjParent_LandScape.get()}
                                          : std::array{BannerObjChild.get(), BannerObjChild_Landscape.get()})
        if (image) {
            image->texture = banner;
            image->SetEnabled(banner != nullptr);
        }
    for (engine::Text* name : parent ? std::array{SelectedGameNameTextParent.get(),
                                                  SelectedGameNameTextParent_LandScape.get()}
                                     : std::array{SelectedGameNameTextChild.get(),
                                                  SelectedGameNameTextChild_LandScape.get()})
        if (name) name->text = record->GameName;
}

void MoreGamesMainMenu::OnIconButonClick(engine::GameObject& Obj) {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.2f);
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
    GameSelectionImageSet(Obj, SelectedSectionName);
    IconSelectioHelper(Obj.name());
}

void MoreGamesMainMenu::GameSelectionImageSet(engine::GameObject& Obj, const std::string& SectionName) {
    engine::GameObject* frame = SectionName == kParent ? SelectedGameImage.get() : SelectedeGameImageChild.get();
    if (!frame) return;
    frame->SetParent(&Obj);
    frame->transform().localScale = engine::Vector3::one();
    if (engine::RectTransform* rect = RectOf(frame)) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
        const engine::RectTransform* icon = RectOf(&Obj);
        const engine::Vector2 size = icon ? icon->rect().size() : engine::Vector2{};
        rect->SetSizeDelta({size.x + 5, size.y + 5});
    }
    frame->SetActive(true);
}

void MoreGamesMainMenu::GameIconSelection() {
    auto& event = kind_ == MoreGamesKind::MainMenu ? GameSelection : ownSelection[static_cast<int>(kind_)];
    event.Invoke(LastSelection(kParent), SelectedSectionName);
    event.Invoke(LastSelection(kChild), SelectedSectionName);
}

// ---- pages ---------------------------------------------------------------------------------------

MoreGamesMainMenu::TabView MoreGamesMainMenu::View(const std::string& tab, Layout layout) {
    const bool parent = tab == kParent;
    if (layout == Layout::Portrait) {
        return parent ? TabView{ParentContent.get(), &CurrentParentPage, &TotalParentPage, ParentPagging.get()}
                      : TabView{ChildContent.get(), &ChildCurrentPage, &TotalChildPage, ChildPagging.get()};
    }
    return parent ? TabView{ParentContent_Landscape.get(), &CurrentParentPage_Land, &TotalParentPage_Land,
                            ParentPagging_Landscape.get()}
                  : TabView{ChildContent_Landscape.get(), &ChildCurrentPage_Land, &TotalChildPage_Land,
                            ChildPagging_Landscape.get()};
}

float MoreGamesMainMenu::PageWidth(Layout layout) const {
    return layout == Layout::Portrait ? variant().portraitPageWidth : variant().landscapePageWidth;
}

void MoreGamesMainMenu::InstantiateIcon(const std::vector<SpotAdDetails>& ListForIcon, const std::string& GameTye) {
    BuildPages(ListForIcon, GameTye, Layout::Portrait);
}

void MoreGamesMainMenu::InstantiateIcon_LandScape(const std::vector<SpotAdDetails>& ListForIcon,
                                                  const std::string& GameTye) {
    BuildPages(ListForIcon, GameTye, Layout::Landscape);
    if (variant().store) {
        NavigationNextImageSet();
        NavigationPreviousImageSet();
    }
}

void MoreGamesMainMenu::BuildPages(const std::vector<SpotAdDetails>& list, const std::string& tab, Layout layout) {
    const MoreGamesVariant& v = variant();
    const bool portrait = layout == Layout::Portrait;
    const int slots = portrait ? v.portraitSlots() : v.landscapeSlots();
    const int pages = MoreGamesVariant::PagesFor(static_cast<int>(list.size()), slots);
    TabView view = View(tab, layout);
    if (!view.strip) return;
    const float height = portrait ? v.portraitStripHeight
                                  : (tab == kParent ? v.landscapeStripHeightParent : v.landscapeStripHeightChild);
    view.strip->SetSizeDelta({static_cast<float>(pages) * PageWidth(layout), height});
    *view.total = pages;
    GeneratePage(tab, layout);
    PageSelection(tab);

    if (kind_ == MoreGamesKind::Windows && !portrait) {
        engine::GameObject* body = tab == kParent ? ParentMainContent_LandScape.get() : ChildMainContent_LandScape.get();
        if (auto* bottom = RectOf(body ? body->FindChild("BottomPart") : nullptr))
            bottom->SetAnchoredPosition(list.size() <= 24 ? engine::Vector2{-20, -30} : engine::Vector2{-20, -10});
    }

    std::string mark = LastSelection(tab);
    if (mark.empty() && !list.empty()) mark = list.front().GameId;
    const bool packagedIcons = v.offline && tab == kParent;
    const SpotAdController* ads = SpotAdController::instance();
    engine::GameObject* pageTemplate = portrait ? DummyIconContent.get() : DummyIconContent_landscape.get();
    if (!pageTemplate) return;
    const std::vector<std::string>& rows = portrait ? v.portraitRows : v.landscapeRows;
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
                const SpotAdDetails& record = list[next++];
                std::shared_ptr<engine::Sprite> icon;
                if (packagedIcons) {
                    icon = SpotAdController::LoadSpotAdIcon_Resource(
                        std::string_view(record.IconName).substr(0, record.IconName.find('.')));
                } else if (ads) {
                    icon = ads->LoadSpotAdIcon(record.IconName);
                }
                if (!icon) continue;
                if (auto* image = slot->GetComponent<engine::RawImage>()) image->texture = icon->texture();
                slot->SetActive(true);
                slot->SetName(record.GameId);
                if (auto* button = slot->GetComponent<engine::Button>()) {
                    const engine::Handle<engine::GameObject> target(slot);
                    button->onClick.RemoveAllListeners();
                    button->onClick.AddListener([self, target] {
                        if (self && target) self->OnIconButonClick(*target);
                    });
                }
                if (record.GameId == mark) {
                    GameSelectionImageSet(*slot, tab);
                    if (tab == SelectedSectionName) OnIconButonClick(*slot);
                }
            }
        }
    }
}

void MoreGamesMainMenu::GeneratePage(const std::string& SelectedModeName, Layout OrietationType) {
    const TabView view = View(SelectedModeName, OrietationType);
    const int count = *view.total;
    engine::GameObject* portraitDots = SelectedModeName == kParent ? ParentPagging.get() : ChildPagging.get();
    engine::GameObject* landscapeDots =
        SelectedModeName == kParent ? ParentPagging_Landscape.get() : ChildPagging_Landscape.get();
    engine::GameObject* arrows = SelectedModeName == kParent ? NavigationParent.get() : Navigation_child.get();
    engine::GameObject* dummy = portraitDots ? portraitDots->FindChild("Dummy") : nullptr;
    const auto makeDots = [&] {
        if (!dummy || !view.dots) return;
        for (int i = 0; i < count; ++i) {
            engine::GameObject& dot = engine::Instantiate(*dummy, view.dots);
            dot.transform().localScale = engine::Vector3::one();
            dot.SetName("Page" + std::to_string(i));
            dot.SetActive(true);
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
    const TabView view = View(SelectedSectionName, CurrentLayout());
    if (!view.strip) return;
    engine::RectTransform* window = RectOf(view.strip->gameObject().parent());
    if (!window || !window->ContainsScreenPoint(sw.endPosition)) return;
    const float dx = sw.endPosition.x - startPos.x;
    const float threshold = variant().swipeThreshold;
    if (dx > threshold) LeftSwipe();
    else if (dx < -threshold) RightSwip();
}

void MoreGamesMainMenu::LeftSwipe() {
    MovePage(-1);
}

void MoreGamesMainMenu::RightSwip() {
    MovePage(1);
}

void MoreGamesMainMenu::MovePage(int step) {
    const std::string tab = SelectedSectionName;
    const Layout layout = CurrentLayout();
    const TabView view = View(tab, layout);
    if (!view.strip) return;
    const int target = *view.page + step;
    if (target < 0 || target >= *view.total) return;
    StopAutoAdvance(tab);
    const engine::Handle<MoreGamesMainMenu> self(this);
    int* page = view.page;
    engine::DOAnchorPosX(*view.strip, -static_cast<float>(target) * PageWidth(layout), 0.3f)
        .OnComplete([self, page, step, tab] {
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

void MoreGamesMainMenu::StartAutoAdvance(const std::string& tab) {
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(tab == kParent ? "SwipAnimationParent" : "SwipAnimationChild", SwipAnimation(tab));
}

void MoreGamesMainMenu::StopAutoAdvance(const std::string& tab) {
    StopCoroutine(tab == kParent ? "SwipAnimationParent" : "SwipAnimationChild");
}

engine::Routine MoreGamesMainMenu::SwipAnimation(std::string tab) {
    co_await engine::WaitForSeconds(SwipAnimationSpeed);
    const Layout layout = CurrentLayout();
    const TabView view = View(tab, layout);
    if (!view.strip) co_return;
    if (*view.page + 1 >= *view.total) *view.page = -1;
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
    if (obj == ScreenOrientation::LandscapeLeft) {
        if (variant().store) notAllowTapSound = true;
        Invoke("Landscape", 0.1f);
        return;
    }
    if (obj != ScreenOrientation::Portrait) return;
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
    if (ParentContent_Landscape && ParentContent_Landscape->gameObject().childCount() == 1) BuildLandscapePages();
    AdjestPaggingLandScapeOriChg();
}

void MoreGamesMainMenu::BuildLandscapePages() {
    InstantiateIcon_LandScape(ParentList(), kParent);
    if (KidsPagesWanted()) InstantiateIcon_LandScape(ChildList(), kChild);
}

void MoreGamesMainMenu::AdjestPaggingPortraightOriChg() {
    for (const char* tab : {kParent, kChild}) {
        const TabView view = View(tab, Layout::Portrait);
        if (view.strip) engine::DOAnchorPosX(*view.strip, -static_cast<float>(*view.page) * PageWidth(Layout::Portrait), 0.01f);
    }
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
        if (*view.page < 0 || *view.page > *view.total) *view.page = 0;
        if (!view.strip) continue;
        engine::DOKill(*view.strip);
        engine::DOAnchorPosX(*view.strip, -static_cast<float>(*view.page) * PageWidth(Layout::Landscape), 0.01f);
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

void MoreGamesMainMenu::NavigationNextImageSet() {
    if (CurrentOrientation == "Portrait") return;
    engine::GameObject* group = SelectedSectionName == kParent ? NavigationParent.get() : Navigation_child.get();
    engine::GameObject* next = group ? group->FindChild("Next/Image") : nullptr;
    auto* image = next ? next->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    const TabView view = View(SelectedSectionName, Layout::Landscape);
    image->sprite = *view.page + 1 < *view.total ? Navigation_EnableImage : Navigation_DisableImage;
}

void MoreGamesMainMenu::NavigationPreviousImageSet() {
    if (CurrentOrientation == "Portrait") return;
    engine::GameObject* group = SelectedSectionName == kParent ? NavigationParent.get() : Navigation_child.get();
    engine::GameObject* previous = group ? group->FindChild("Previous/Image") : nullptr;
    auto* image = previous ? previous->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    const TabView view = View(SelectedSectionName, Layout::Landscape);
    image->sprite = *view.page - 1 < 0 ? Navigation_DisableImage : Navigation_EnableImage;
}

// ---- banner and close ----------------------------------------------------------------------------

void MoreGamesMainMenu::OnBannerClick() {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5001f);
    PlaySound(variant().bannerSound);
    Invoke("BannerClickHelper", 0.3f);
}

void MoreGamesMainMenu::OnBannerClick(engine::GameObject& obj) {
    if (!variant().offline) {
        OnBannerClick();
        return;
    }
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5001f);
    PlaySound(variant().bannerSound);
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
    bool packaged = false;
    for (const SpotAdDetails& row : ads->SpotAdDataList_Local) packaged = packaged || row.GameId == gameId;
    if (packaged) {
        ads->RedirectToStore_Offlie(gameId);
    } else {
        ads->RedirectToStore(gameId);
    }
}

void MoreGamesMainMenu::BannerClickHelper() {
    if (!NetworkAvailable()) {
        StackManager::Instance()->SpawnUIScreen(screen_names::kConnectionLostPopup, false, true);
        return;
    }
    if (const SpotAdController* ads = SpotAdController::instance()) ads->RedirectToStore(LastSelection(SelectedSectionName));
}

void MoreGamesMainMenu::OnCloseButtonPressed() {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5001f);
    PlaySound(variant().bannerSound);
    Invoke("OnCloseButton", 0.3f);
}

void MoreGamesMainMenu::OnCloseButton() {
    StackManager::Instance()->OnBackButtonPressed(true);
}

}  // namespace game

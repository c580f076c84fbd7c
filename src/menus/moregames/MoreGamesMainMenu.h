#pragma once
// The more-games screen: the maker's other apps from the house-ad catalogue in two tabs, the general
// tab ("Parent") and the kids tab ("Child"). Each tab pages its icons on a horizontal strip with dots,
// frames the selected icon and shows that game's banner and name; the pages advance by themselves and
// follow swipes, an icon tap selects its game and a banner tap opens the game's store page. Portrait and
// landscape each have their own layout; the landscape pages are built on the first turn.
//
// One class serves the four screens (online, offline, and the desktop-store twins of both); what differs
// is a row of MoreGamesVariant.

#include <string>
#include <vector>

#include "ads/house/SpotAdDetails.h"
#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/sprites/Sprite.h"
#include "frame/orientation/DeviceRotation.h"
#include "menus/moregames/MoreGamesVariant.h"

namespace engine {
class GameObject;
class RawImage;
class RectTransform;
class Text;
struct Swipe;
}  // namespace engine

namespace game {

class MoreGamesMainMenu final : public Screen {
public:
    explicit MoreGamesMainMenu(MoreGamesKind kind = MoreGamesKind::MainMenu) : kind_(kind) {}

    // The live screen of each kind; null when none is open.
    static MoreGamesMainMenu* instance(MoreGamesKind kind);
    // Asks the icons of the shown pages to frame the one of this game id (game id, section name).
    static inline engine::Event<const std::string&, const std::string&> GameSelection;

    static constexpr const char* kParent = "Parent";
    static constexpr const char* kChild = "Child";
    static constexpr const char* kLastTabKey = "MoreGames_LastSelectedTab";
    static constexpr const char* kLastParentKey = "MoreGames_LastSelectedGameParent";
    static constexpr const char* kLastChildKey = "MoreGames_LastSelectedGameChild";
    static constexpr const char* kChildTabOpenKey = "isChildTabOpen";
    static constexpr const char* kMoreGamesOpenKey = "MoreGamesOpen";

    // Offline variants only: the tab bars and the plain headings.
    engine::Handle<engine::GameObject> TopPanel, OurGames, TopPanel_Land, OurGames_Land;
    engine::Handle<engine::GameObject> MoreLevelsComming, MoreLevelsComming_Land;
    engine::Handle<engine::GameObject> BadgePortrait, BadgeLandscape;
    engine::Handle<engine::GameObject> DummyIconContent, DummyIconContent_landscape;
    engine::Handle<engine::RectTransform> ParentContent, ChildContent, ParentContent_Landscape,
        ChildContent_Landscape;
    engine::Handle<engine::GameObject> ParentMainContent, ParentSelectionTab, ParentMainContent_LandScape,
        ParentSelectionTab_Landscape;
    engine::Handle<engine::GameObject> ChildMainContent, ChildSlectionTab, ChildMainContent_LandScape,
        ChildSlectionTab_Landscape;
    engine::Handle<engine::GameObject> ParentPagging, ChildPagging, ParentPagging_Landscape,
        ChildPagging_Landscape;
    engine::Handle<engine::RawImage> BannerObjParent, BannerObjChild, BannerObjParent_LandScape,
        BannerObjChild_Landscape;
    engine::Handle<engine::GameObject> SelectedGameImage, SelectedeGameImageChild;
    engine::Handle<engine::Text> SelectedGameNameTextParent, SelectedGameNameTextChild,
        SelectedGameNameTextParent_LandScape, SelectedGameNameTextChild_LandScape;
    engine::Handle<engine::GameObject> PortraightMainContent, LandScapemainContent;
    std::string CurrentOrientation = "Portrait";
    std::string SelectedSectionName;
    int CurrentParentPage = 0, CurrentParentPage_Land = 0, ChildCurrentPage = 0, ChildCurrentPage_Land = 0;
    int TotalParentPage = 0, TotalParentPage_Land = 0, TotalChildPage = 0, TotalChildPage_Land = 0;
    bool IsAllLevelComplete = false;
    float SwipAnimationSpeed = 6;
    std::shared_ptr<engine::Sprite> EnablePage, DisablePage;
    engine::Color SelectedTabColor = engine::Color::white();
    engine::Color DisableTabColor = engine::Color::white();
    // Desktop-store variants only: the arrow groups (children "Next/Image" and "Previous/Image").
    engine::Handle<engine::GameObject> NavigationParent, Navigation_child;
    std::shared_ptr<engine::Sprite> Navigation_EnableImage, Navigation_DisableImage;
    bool notAllowTapSound = true;
    engine::Vector2 startPos;

    const MoreGamesVariant& variant() const { return MoreGamesVariant::Of(kind_); }
    MoreGamesKind kind() const { return kind_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Buttons.
    void OnParentButtonClick();
    void OnChildButtonClick();
    void OnIconButonClick(engine::GameObject& Obj);
    void OnBannerClick();
    void OnBannerClick(engine::GameObject& obj);  // offline variants: the element names the game
    void OnCloseButtonPressed();
    void OnRightSwapClick();
    void OnLeftSwapClick();

    void GameSelectionImageSet(engine::GameObject& Obj, const std::string& SectionName);
    void AdjestPaggingLandScapeOriChg();
    void NavigationNextImageSet();
    void NavigationPreviousImageSet();

    // Gesture notices (also driven by tests).
    void SwipeStart(const engine::Swipe& sw);
    void SwipeEnd(const engine::Swipe& sw);
    void OnOrienatatinoChange(ScreenOrientation obj);

    // Seconds between automatic page advances for a remote value; a value that is not a positive
    // number gives the built-in 6.
    static float SwipeSpeedFrom(const std::string& value);

private:
    enum class Layout { Portrait, Landscape };
    // One tab's strip in one layout, with its page counters and dot row.
    struct TabView {
        engine::RectTransform* strip = nullptr;
        int* page = nullptr;
        int* total = nullptr;
        engine::GameObject* dots = nullptr;
    };

    engine::Routine StartupRoutine();
    void TabSelection();
    void GameIconSelection();
    void Landscape();
    void GenerateDta();
    void BannerClickHelper();
    void OnCloseButton();
    void RightSideClickHelper();
    void LeftSideClickHelper();
    void BuildLandscapePages();
    void InstantiateIcon(const std::vector<SpotAdDetails>& ListForIcon, const std::string& GameTye);
    void InstantiateIcon_LandScape(const std::vector<SpotAdDetails>& ListForIcon, const std::string& GameTye);
    void BuildPages(const std::vector<SpotAdDetails>& list, const std::string& tab, Layout layout);
    void GeneratePage(const std::string& SelectedModeName, Layout OrietationType);
    void PageSelection(const std::string& SelectedModeName);
    void IconSelectioHelper(const std::string& GameId);
    void LeftSwipe();
    void RightSwip();
    void AdjestPaggingPortraightOriChg();
    engine::Routine SwipAnimation(std::string tab);
    void StartAutoAdvance(const std::string& tab);
    void StopAutoAdvance(const std::string& tab);
    void MovePage(int step);
    void ShowTabBarOrHeading();
    engine::Routine OfflineBannerRoutine(std::string gameId);

    TabView View(const std::string& tab, Layout layout);
    Layout CurrentLayout() const {
        return CurrentOrientation == "Portrait" ? Layout::Portrait : Layout::Landscape;
    }
    float PageWidth(Layout layout) const;
    const std::vector<SpotAdDetails>& ParentList() const;
    const std::vector<SpotAdDetails>& ChildList() const;
    bool KidsPagesWanted() const;
    static std::string LastSelection(const std::string& tab);
    void SetTabLabelColour(const std::string& tab, engine::Color colour);
    void ShowTabBodies(const std::string& tab, bool show);

    MoreGamesKind kind_;
    engine::Subscription swipeStarted_, swipeEnded_, orientationChanged_;
};

}  // namespace game

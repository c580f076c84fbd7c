#pragma once
// The level picker of one single-player mode: the mode's levels in episodes of eight with the bonus
// levels slipped in, each slot played, current, skipped or locked, scrolled to the current level; a tap
// plays a level (or fetches its pack first) and the current slot offers a skip for a rewarded video.
// Built anew on each visit, in a portrait column and a landscape row, and destroyed when left.

#include <memory>
#include <string>
#include <vector>

#include "ads/AdPlacement.h"
#include "base/ProfileEnums.h"
#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/platform/Screen.h"
#include "engine/render/sprites/Sprite.h"
#include "menus/episode/EpisodeLayout.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class EpisodeScreen final : public Screen {
public:
    // The screen in the scene, found on first use and cached; null when none is open.
    static EpisodeScreen* Instance();
    static void RegisterTemplate();

    // ---- From the template
    engine::Handle<engine::RectTransform> container;
    engine::Handle<engine::RectTransform> containerL;
    engine::Handle<engine::GameObject> scrollBar;
    engine::Handle<engine::GameObject> scrollBarL;
    engine::Handle<engine::GameObject> Templetemaze;
    engine::Handle<engine::GameObject> TempletemazeL;
    engine::Handle<engine::GameObject> morelevels;
    engine::Handle<engine::GameObject> morelevelsL;
    engine::Handle<engine::Text> modeTitleTxt;
    engine::Handle<engine::Text> modeTitleSub;
    engine::Handle<engine::Image> imgMainMenuBgColor_sliced;
    engine::Handle<engine::Image> bgPatti;
    engine::Handle<engine::Image> bg;
    engine::Handle<engine::Image> bgL;
    engine::Handle<engine::Image> maze;
    engine::Handle<engine::Image> mazeL;
    engine::Handle<engine::GameObject> enemyObj;
    engine::Handle<engine::GameObject> enemyObjL;
    engine::Handle<engine::GameObject> TrapObj;
    engine::Handle<engine::GameObject> TrapObjL;
    // The views that hold the two contents; the one of the other orientation is hidden.
    engine::Handle<engine::GameObject> viewP;
    engine::Handle<engine::GameObject> viewL;

    std::vector<int> bonusLevelsBeforeThis;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnLevelBtnPressed(engine::GameObject& slot);
    void OnSkipButtonPressed(engine::GameObject& button);
    void OnBackButtonPressed();
    void OnSpotShopButtonPressed();
    void OnClassicHelpTip();
    void ManageStaticBannerForWSA() {}
    void unlockCategoryDisplay() {}
    static void ReverseOrderOfChildren(engine::GameObject& parent);

    std::vector<int>& GetSkipedLevelsList();
    void SetAsOpenLevel(engine::GameObject& slot, int levelNo, LevelType type);
    void SetAsLastOpenLevel(engine::GameObject& slot, int levelNo, LevelType type);

    void HandleOnOrientationChanged(engine::ScreenOrientation orientation);
    void OnBannerShowing(bool showing);
    void OnVideoAdCompleted();

    // ---- Read by tests and the benchmark
    // The slot of `ref` in the portrait (or landscape) content, found by the position rule.
    engine::GameObject* FindSlot(EpisodeSlotRef ref, bool landscape) const;
    const EpisodeLayout* layout() const { return layout_.get(); }
    // Draws every episode's slots at once instead of those near the view (the benchmark's comparison).
    static inline bool fillEveryEpisode = false;
    // Episodes whose slots are drawn; the others are empty frames until they scroll near.
    int FilledEpisodeCount(bool landscape) const;

private:
    void ApplyModeTheme();
    void ApplyColorSet(std::string_view set);
    void BuildGrid();
    void SizeContents();
    void ScrollToCurrentLevel();
    engine::GameObject& EnsureEpisode(int index, bool landscape);
    void FillEpisode(int index, bool landscape);
    void FillVisibleEpisodes();
    void BindSlot(engine::GameObject& slot);
    void DrawSlot(engine::GameObject& slot, EpisodeSlotRef ref, LevelType type);
    void LateUpdate() override;
    void SetLevelFromSlotName(std::string_view name);
    void OnLevelBtn();
    engine::Routine LevelBtnRoutine();
    void OnSkipButton();
    void OnVideoCompleted(AdPlacement placement);
    void OnVideoFailed(AdPlacement placement);
    engine::GameObject* SlotChild(engine::GameObject& slot, std::string_view path) const;
    bool IsPortraitNow() const;

    std::unique_ptr<EpisodeLayout> layout_;
    std::vector<engine::Handle<engine::GameObject>> episodes_;
    std::vector<engine::Handle<engine::GameObject>> episodesL_;
    std::vector<bool> filled_;
    std::vector<bool> filledL_;
    std::string colorSet_ = "blue";
    float lastScrollP_ = -1e9f;
    float lastScrollL_ = -1e9f;
    engine::Subscription bannerShowing_;
    engine::Subscription orientationChanged_;
    engine::Subscription videoCompleted_;
    engine::Subscription videoFailed_;
    static inline engine::Handle<EpisodeScreen> instance_;
};

}  // namespace game

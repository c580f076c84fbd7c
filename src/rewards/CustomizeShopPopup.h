#pragma once
// The customisation shop: marker shapes (tab 0, its button always hidden), board themes (tab 1) and
// avatars (tab 2), each a scrolling list in a portrait and a landscape layout. Rows are built the first
// time their tab opens; a select or unlock (the rows' shared flows) updates the row in both layouts and
// announces the new selection through the kind's change event. Closing inside a level hands the board back
// its touch and the chosen theme.

#include <array>
#include <functional>
#include <vector>

#include "ads/AdPlacement.h"
#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/Screen.h"
#include "profile/CustomiseData_Scriptable.h"
#include "rewards/customise/CustomiseRowFlows.h"
#include "rewards/customise/CustomiseRules.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

namespace game {

enum class directionOfClickedTab { left = 0, right = 1 };

// What the shop asks of the main menu when it closes; the start-up wiring supplies it.
struct CustomiseShopHooks {
    std::function<void()> OnNotificationStatus;  // recounts the menu's badge while the menu exists
};

class CustomizeShopPopup final : public Screen {
public:
    using Obj = engine::Handle<engine::GameObject>;

    static void RegisterTemplate();
    static inline CustomiseShopHooks hooks;

    static inline engine::Event<> OnShapeChanged;
    static inline engine::Event<> OnThemeChanged;
    static inline engine::Event<> OnAvatarChanged;

    static constexpr float kEnableScrollDelay = 1.0f;
    static constexpr float kScrollSensitivity = 25;

    std::array<Obj, 3> AllTabProperties, AllTabPropertiesLandScape;
    Obj CategoryMenu_Portrait, CategoryMenu_Landscape;
    std::array<Obj, 3> ContentObjects_Portrait, ContentObjects_Landscape;
    Obj shapeItem, themeItem, avatarItem;
    Obj shapeItem_LandScape, themeItem_LandScape, avatarItem_LandScape;
    float timeForChangeTab = 0.2f;
    bool shapeDataLoaded = false, themeDataLoaded = false, avatarDataLoaded = false;
    int curruntTab = 0;
    Obj curruntTabTransform, curruntTabTransform_landscape;
    directionOfClickedTab direction = directionOfClickedTab::right;
    Obj shadow_p_d, shadow_l_r;
    Obj itemSelected;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void setTab(Origin o);
    void OnOrientationChange(engine::ScreenOrientation orientation);

    void onShapeBtnPressed();
    void onThemeBtnPressed();
    void onAvatarBtnPressed();
    void onShapeBtn(bool fromSetTab);
    void onThemeBtn();
    void onAvatarBtn();
    void onCloseBtnPressed();

    CustomizeShopPopup();

    // Row buttons; `item` is the row itself.
    void onCheckOffBtnPressed(engine::GameObject& item) { flows_.onCheckOffBtnPressed(item); }
    void onCoinBtnPressed(engine::GameObject& item) { flows_.onCoinBtnPressed(item); }
    void onVideoBtnPressed(engine::GameObject& item) { flows_.onVideoBtnPressed(item); }
    void onCheckOnBtnPressed(engine::GameObject& item) { flows_.onCheckOnBtnPressed(item); }

    void makeAllShapeOff() { flows_.MakeAllOff(CustomiseKind::Shape); }
    void makeAllThemeOff() { flows_.MakeAllOff(CustomiseKind::Theme); }
    void makeAllAvatarOff() { flows_.MakeAllOff(CustomiseKind::Avatar); }
    void setThisShapeOn(int indexNo) { flows_.SetThisOn(CustomiseKind::Shape, indexNo); }
    void setThisThemeOn(int indexNo) { flows_.SetThisOn(CustomiseKind::Theme, indexNo); }
    void setThisAvatarOn(int indexNo) { flows_.SetThisOn(CustomiseKind::Avatar, indexNo); }
    void CallCustomisePurchase(int id) { flows_.CallCustomisePurchase(id); }
    void OnVideoAdCompleted() { flows_.OnVideoAdCompleted(); }
    void AdMobAds_OnAdVideoCompleted(AdPlacement placement) { flows_.AdMobAds_OnAdVideoCompleted(placement); }
    void AdMobAds_OnAdVideoFailed(AdPlacement placement) { flows_.AdMobAds_OnAdVideoFailed(placement); }

    void OnScrollPortraitValueChange(int tab);
    void OnScrollLandscapeValueChange(int tab);

    // The tab's scroll view in a layout; null before the template made it.
    engine::ScrollRect* ScrollOf(int tab, bool landscape) const;
    // The row of an item in a layout, or null.
    engine::GameObject* RowOf(CustomiseKind kind, int id, bool landscape) const;
    // Whether this shop showed the video now playing; only its own video unlocks here.
    bool videoAsked() const { return flows_.videoAsked(); }
    bool tabChosen() const { return tabChosen_; }

private:
    void setCurruntTab(int t);
    void animateTab(directionOfClickedTab towards, engine::GameObject* leaving, engine::GameObject* coming);
    void SwitchTab(int t);
    void BuildRows(int tab);
    void shapeDataLoad();
    void themeDataLoad();
    void avatarDataLoad();
    engine::GameObject* MakeRow(CustomiseKind kind, const Obj& rowTemplate, int id);
    engine::Routine enableScroll();
    void RaiseChanged(CustomiseKind kind);
    bool ButtonGate();

    engine::Subscription orientationChanged_;
    bool tabChosen_ = false;
    CustomiseRowFlows flows_;
};

}  // namespace game

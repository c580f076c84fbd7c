#pragma once
// The customisation shop: marker shapes (tab 0, its button always hidden), board themes (tab 1) and
// avatars (tab 2), each a scrolling list in a portrait and a landscape layout. Rows are built the first
// time their tab opens; a select or unlock updates the row in both layouts and announces the new
// selection through the kind's change event. Closing inside a level hands the board back its touch
// and the chosen theme.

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
#include "rewards/customise/CustomiseRules.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

namespace game {

class CustomiseRow;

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

    // Row buttons; `item` is the row itself.
    void onCheckOffBtnPressed(engine::GameObject& item);
    void onCoinBtnPressed(engine::GameObject& item);
    void onVideoBtnPressed(engine::GameObject& item);
    void onCheckOnBtnPressed(engine::GameObject& /*item*/) {}

    void makeAllShapeOff() { MakeAllOff(CustomiseKind::Shape); }
    void makeAllThemeOff() { MakeAllOff(CustomiseKind::Theme); }
    void makeAllAvatarOff() { MakeAllOff(CustomiseKind::Avatar); }
    void setThisShapeOn(int indexNo) { SetThisOn(CustomiseKind::Shape, indexNo); }
    void setThisThemeOn(int indexNo) { SetThisOn(CustomiseKind::Theme, indexNo); }
    void setThisAvatarOn(int indexNo) { SetThisOn(CustomiseKind::Avatar, indexNo); }
    void CallCustomisePurchase(int id);
    void OnVideoAdCompleted();
    void AdMobAds_OnAdVideoCompleted(AdPlacement placement);
    void AdMobAds_OnAdVideoFailed(AdPlacement /*placement*/) {}

    void OnScrollPortraitValueChange(int tab);
    void OnScrollLandscapeValueChange(int tab);

    // The tab's scroll view in a layout; null before the template made it.
    engine::ScrollRect* ScrollOf(int tab, bool landscape) const;
    // The row of an item in a layout, or null.
    engine::GameObject* RowOf(CustomiseKind kind, int id, bool landscape) const;
    // Whether this shop showed the video now playing; only its own video unlocks here.
    bool videoAsked() const { return videoAsked_; }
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
    void BindRow(engine::GameObject& row);
    engine::Routine enableScroll();
    engine::Routine onCheckOffBtn();
    engine::Routine onCoinBtn();
    engine::Routine onVideoBtn();

    void MakeAllOff(CustomiseKind kind);
    void SetThisOn(CustomiseKind kind, int indexNo);
    // Both layouts' rows of the item shown again, then `switchOff` run on each.
    void RefreshRows(CustomiseKind kind, int id, void (CustomiseRow::*switchOff)());
    void RaiseChanged(CustomiseKind kind);
    bool ButtonGate();

    engine::Subscription orientationChanged_, videoCompleted_, videoFailed_;
    bool tabChosen_ = false;
    bool videoAsked_ = false;
};

}  // namespace game

#pragma once
// What the two in-level theme screens share: one theme list shown in a portrait and a landscape
// layout, rows placed at their theme's tile position, and on them the customisation rows' select, coin
// and video flows (the same ones the customisation shop runs). A screen says what follows a select and
// an unlock; closing hands the board its touch and theme back.

#include "ads/AdPlacement.h"
#include "base/Screen.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "rewards/customise/CustomiseRowFlows.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

namespace game {

class ThemeRowScreen : public Screen {
public:
    using Obj = engine::Handle<engine::GameObject>;

    static constexpr float kEnableScrollDelay = 1.0f;

    Obj themeItem, themeItem_LandScape;
    bool themeDataLoaded = false;
    Obj itemSelected;

    void onCloseBtnPressed();

    ThemeRowScreen();

    // Row buttons; `item` is the row itself.
    void onCheckOffBtnPressed(engine::GameObject& item) { flows_.onCheckOffBtnPressed(item); }
    void onCoinBtnPressed(engine::GameObject& item) { flows_.onCoinBtnPressed(item); }
    void onVideoBtnPressed(engine::GameObject& item) { flows_.onVideoBtnPressed(item); }
    void onCheckOnBtnPressed(engine::GameObject& item) { flows_.onCheckOnBtnPressed(item); }

    void makeAllThemeOff() { flows_.MakeAllOff(CustomiseKind::Theme); }
    void setThisThemeOn(int indexNo) { flows_.SetThisOn(CustomiseKind::Theme, indexNo); }
    void CallCustomisePurchase(int id) { flows_.CallCustomisePurchase(id); }
    void OnVideoAdCompleted() { flows_.OnVideoAdCompleted(); }
    void AdMobAds_OnAdVideoCompleted(AdPlacement placement) { flows_.AdMobAds_OnAdVideoCompleted(placement); }
    void AdMobAds_OnAdVideoFailed(AdPlacement placement) { flows_.AdMobAds_OnAdVideoFailed(placement); }
    bool videoAsked() const { return flows_.videoAsked(); }

    // The theme's row in a layout, or null.
    engine::GameObject* RowOf(int id, bool landscape) const;

protected:
    void Awake() override;
    void SubscribeVideos() { flows_.SubscribeVideos(); }
    void UnsubscribeVideos() { flows_.UnsubscribeVideos(); }
    // Builds the rows once; the number of rows in one layout comes back (0 when built before).
    int themeDataLoad();
    // The scroll view holding a row template's list, or null.
    static engine::ScrollRect* ScrollAround(const Obj& rowTemplate);
    engine::Routine enableScroll();

    // A theme became the selected one through a row: a select (`unlocked` false) or an unlock.
    virtual void OnThemeChosen(bool unlocked) = 0;

private:
    engine::GameObject* MakeRow(const Obj& rowTemplate, int id);

    CustomiseRowFlows flows_;
};

}  // namespace game

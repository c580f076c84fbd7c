#pragma once
// What the two in-level theme screens share: one theme list shown in a portrait and a landscape
// layout, rows placed at their theme's tile position, and the select, coin and video flows on them.
// A screen says what follows a select and an unlock; closing hands the board its touch and theme back.

#include "ads/AdPlacement.h"
#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

namespace game {

class CustomiseRow;

class ThemeRowScreen : public Screen {
public:
    using Obj = engine::Handle<engine::GameObject>;

    static constexpr float kEnableScrollDelay = 1.0f;

    Obj themeItem, themeItem_LandScape;
    bool themeDataLoaded = false;
    Obj itemSelected;

    void onCloseBtnPressed();

    // Row buttons; `item` is the row itself.
    void onCheckOffBtnPressed(engine::GameObject& item);
    void onCoinBtnPressed(engine::GameObject& item);
    void onVideoBtnPressed(engine::GameObject& item);
    void onCheckOnBtnPressed(engine::GameObject& /*item*/) {}

    void makeAllThemeOff();
    void setThisThemeOn(int indexNo);
    void CallCustomisePurchase(int id);
    void OnVideoAdCompleted();
    void AdMobAds_OnAdVideoCompleted(AdPlacement placement);
    void AdMobAds_OnAdVideoFailed(AdPlacement /*placement*/) {}

    // The theme's row in a layout, or null.
    engine::GameObject* RowOf(int id, bool landscape) const;

protected:
    void Awake() override;
    void SubscribeVideos();
    void UnsubscribeVideos();
    // Builds the rows once; the number of rows in one layout comes back (0 when built before).
    int themeDataLoad();
    // The scroll view holding a row template's list, or null.
    static engine::ScrollRect* ScrollAround(const Obj& rowTemplate);
    engine::Routine enableScroll();

    // A theme became the selected one through a row: a select (`unlocked` false) or an unlock.
    virtual void OnThemeChosen(bool unlocked) = 0;

private:
    engine::GameObject* MakeRow(const Obj& rowTemplate, int id);
    void BindRow(engine::GameObject& row);
    void RefreshRows(int id, void (CustomiseRow::*switchOff)());
    engine::Routine onCheckOffBtn();
    engine::Routine onCoinBtn();
    engine::Routine onVideoBtn();

    engine::Subscription videoCompleted_, videoFailed_;
    bool videoAsked_ = false;
};

}  // namespace game

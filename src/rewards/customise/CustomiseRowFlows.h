#pragma once
// The select, coin and video flows every customisation row offers, one implementation for every screen
// that shows rows: the customisation shop and the two in-level theme screens. A screen hands in how to
// find an item's row in a layout and hears when a select or unlock changed the chosen item; the flows
// update the item's row in both layouts, open the purchase confirmation and listen to the videos.
//
// The screen keeps the row of the running flow (`itemSelected`), registers "OnVideoAdCompleted" to call
// OnVideoAdCompleted here, and runs the flows' routines as its own.

#include <functional>
#include <optional>

#include "ads/AdPlacement.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "rewards/customise/CustomiseRules.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class CustomiseRow;

class CustomiseRowFlows {
public:
    using Obj = engine::Handle<engine::GameObject>;
    using RowLookup = std::function<engine::GameObject*(CustomiseKind kind, int id, bool landscape)>;
    // A select (`unlocked` false) or an unlock made `kind`'s chosen item a new one.
    using Chosen = std::function<void(CustomiseKind kind, bool unlocked)>;

    struct Setup {
        RowLookup rowOf;
        Chosen chosen;
        // Rows of other kinds are refused as malformed (the in-level screens show themes only).
        std::optional<CustomiseKind> onlyKind;
        // Every video completion heard is logged before it is filtered by placement.
        bool logVideoCompletions = false;
    };

    CustomiseRowFlows(engine::Component& screen, Obj& itemSelected, Setup setup);

    // Ties a new row's buttons to the flows below.
    void BindRow(engine::GameObject& row);

    // Row buttons; `item` is the row itself.
    void onCheckOffBtnPressed(engine::GameObject& item);
    void onCoinBtnPressed(engine::GameObject& item);
    void onVideoBtnPressed(engine::GameObject& item);
    void onCheckOnBtnPressed(engine::GameObject& /*item*/) {}

    void SubscribeVideos();
    void UnsubscribeVideos();
    void AdMobAds_OnAdVideoCompleted(AdPlacement placement);
    void AdMobAds_OnAdVideoFailed(AdPlacement /*placement*/) {}
    void OnVideoAdCompleted();

    void MakeAllOff(CustomiseKind kind);
    void SetThisOn(CustomiseKind kind, int indexNo);
    void CallCustomisePurchase(int id);
    // Both layouts' rows of the item shown again, then `switchOff` run on each.
    void RefreshRows(CustomiseKind kind, int id, void (CustomiseRow::*switchOff)());

    // Whether this screen showed the video now playing; only its own video unlocks here.
    bool videoAsked() const { return videoAsked_; }

private:
    std::optional<ChosenItem> ChosenOfSelected() const;
    engine::Routine onCheckOffBtn();
    engine::Routine onCoinBtn();
    engine::Routine onVideoBtn();

    engine::Component& screen_;
    Obj& itemSelected_;
    Setup setup_;
    engine::Subscription videoCompleted_, videoFailed_;
    bool videoAsked_ = false;
};

}  // namespace game

#pragma once
// What the three customisation rows share: the selected mark (with its optional "frame" sibling), the
// select, video and coin buttons and the price text, and showing a decided look. Showing only switches
// elements on; a row that changes state has the element of its old state switched off afterwards.

#include "engine/core/Object.h"
#include "engine/core/objects/Component.h"
#include "rewards/customise/CustomiseRules.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class CustomiseRow : public engine::Component {
public:
    using Obj = engine::Handle<engine::GameObject>;

    Obj checkOn, checkOff, video, coin;
    engine::Handle<engine::Text> coinTxt;

    void disableVideoBtn();
    void disableCoinsBtn();
    virtual void disableCheckOnBtn();
    virtual void disableCheckOffBtn();

protected:
    static bool Owns(CustomiseKind kind, int id);
    // Settles the look's ownership and status for the item, then shows its elements; the price shows
    // on the coin button.
    void ShowLook(const RowLook& look, CustomiseKind kind, int id, int price);
    virtual void OnSelectedShown() {}
    virtual void OnUnselectedShown() {}
};

}  // namespace game

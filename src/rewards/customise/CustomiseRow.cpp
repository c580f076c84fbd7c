/*
 * Switches a row's marks and buttons on and off. ShowLook first applies what the look says about
 * ownership and status, then turns on the elements it names and lets the derived row add its part
 * through the two hooks. Parts a row does not have are empty handles and are passed over.
 */
#include "rewards/customise/CustomiseRow.h"

#include <string>

#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Text.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

void Show(const CustomiseRow::Obj& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The frame is a sibling of the mark, so it is looked up by name through the parent; null when the
// mark, the parent or the frame is absent.
engine::GameObject* FrameBeside(const CustomiseRow::Obj& mark) {
    engine::GameObject* parent = mark ? mark->parent() : nullptr;
    return parent ? parent->FindChild("frame") : nullptr;
}

}  // namespace

// Without a profile nothing counts as owned.
bool CustomiseRow::Owns(CustomiseKind kind, int id) {
    UserProfile* profile = UserProfile::Instance();
    return profile && customise::IsOwned(profile->Data(), kind, id);
}

void CustomiseRow::disableVideoBtn() {
    Show(video, false);
}

void CustomiseRow::disableCoinsBtn() {
    Show(coin, false);
}

void CustomiseRow::disableCheckOnBtn() {
    Show(checkOn, false);
    if (engine::GameObject* frame = FrameBeside(checkOn)) frame->SetActive(false);
}

void CustomiseRow::disableCheckOffBtn() {
    Show(checkOff, false);
}

// Each flag is handled on its own, so a look may show several elements at once. Nothing is
// switched off here; the disable methods do that.
void CustomiseRow::ShowLook(const RowLook& look, CustomiseKind kind, int id, int price) {
    if (UserProfile* profile = UserProfile::Instance(); profile && look.addToOwned)
        customise::AddToOwned(profile->Data(), kind, id);
    if (look.writeStatus) customise::WriteStatus(kind, id, *look.writeStatus);
    if (look.checkOn) {
        Show(checkOn, true);
        if (engine::GameObject* frame = FrameBeside(checkOn)) frame->SetActive(true);
        // Makes the row its parent's first child, ahead of the other rows.
        if (look.moveFirst) gameObject().SetAsFirstSibling();
        OnSelectedShown();
    }
    if (look.checkOff) {
        Show(checkOff, true);
        OnUnselectedShown();
    }
    if (look.video) Show(video, true);
    if (look.coin) {
        Show(coin, true);
        if (coinTxt) coinTxt->text = std::to_string(price);
    }
}

}  // namespace game

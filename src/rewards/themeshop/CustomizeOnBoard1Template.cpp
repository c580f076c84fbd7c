// The "CustomizeOnBoard1" template: no veil, so the board shows through; the main panel fills the
// screen above the power-up bar with the title and close button at its top, the two arrows at its sides
// and the use button at its bottom.

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PopupWidgets.h"
#include "rewards/themeshop/CustomizeOnBoard1.h"
#include "rewards/themeshop/ThemeShopArt.h"

namespace game {

namespace {

using engine::GameObject;
using W = PopupWidgets;
using Stepper = CustomizeOnBoard1;

void Build(GameObject& root) {
    W::Stretch(root);
    root.AddComponent<engine::GraphicRaycaster>();
    auto& stepper = root.AddComponent<Stepper>();

    GameObject& main = GameObject::Create("maincontent", &root);
    W::Stretch(main, 0);
    stepper.maincontent = Stepper::Obj(&main);

    GameObject& top = GameObject::Create("top", &main);
    W::Place(top, {0.5f, 1}, {0, -90}, {520, 90});
    W::RoundedImage(top, {520, 90}, 30, W::PanelColor());
    W::PlacedLabel(top, "Title", {0.5f, 0.5f}, {0, 0}, {380, 70}, "txtThemes", "Themes", 40, W::InkColor())
        .alignment = engine::TextAnchor::MiddleCenter;
    W::CloseButton(top).onClick.AddListener(W::Call(stepper, &Stepper::onCloseBtnPressed));

    stepper.LeftButton =
        Stepper::Obj(&theme_shop_art::ArrowButton(main, "LeftButton", false, {0, 0.5f}, {70, 0}, 96,
                                                  W::Call(stepper, &Stepper::onArrowLeftBtnPressed)));
    stepper.RightButton =
        Stepper::Obj(&theme_shop_art::ArrowButton(main, "RightButton", true, {1, 0.5f}, {-70, 0}, 96,
                                                  W::Call(stepper, &Stepper::onArrowRightBtnPressed)));

    W::FlatButton(main, "UseButton", {0.5f, 0}, {0, 250}, {280, 84}, W::GreenColor(), "txtUseItem", "Use")
        .onClick.AddListener(W::Call(stepper, &Stepper::onUseBtnPressed));
}

}  // namespace

void CustomizeOnBoard1::RegisterTemplate() {
    engine::Templates::Register("CustomizeOnBoard1", Build);
}

}  // namespace game

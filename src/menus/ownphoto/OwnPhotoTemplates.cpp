// The own-photo popups' trees: the crop card with its masked 544 x 660 frame, the turn, mirror and done
// buttons and the zoom hint; the final card with the cropped photo and the play button.

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/crop/PinchForCrop.h"
#include "frame/widgets/PopupWidgets.h"
#include "menus/ownphoto/OwnPuzzleCropPopup.h"
#include "menus/ownphoto/OwnPuzzleFinalPopup.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using W = PopupWidgets;
using Crop = OwnPuzzleCropPopup;

// Nests the photo in layers so that each change has its own transform: operationTrans carries the
// turn and mirror, the photo inside it carries zoom and position. OwnPuzzleCropPopup::OnEnable
// relies on this nesting. It looks for the pinch component on operationTrans's parent and for the
// photo at its first child, so a layer put in between breaks the starting zoom.
void BuildCrop(GameObject& root) {
    W::Stretch(root);
    auto& popup = root.AddComponent<Crop>();
    root.AddComponent<engine::GraphicRaycaster>();
    W::Backdrop(root);
    GameObject& card = W::Panel(root, {620, 1000});
    W::Place(W::Label(card, "Text-Title", "txtOwnPhoto", "Own photo", 40).gameObject(), {0.5f, 1}, {0, -50},
             {420, 60});
    W::CloseButton(card).onClick.AddListener(W::Call(popup, &Crop::OnCloseButtonPressed));

    // The frame: what it shows is what Done keeps.
    GameObject& frame = GameObject::Create("Frame", &card);
    // In a 620-wide card the 544-wide frame leaves 38 units on each side. CaptureSize uses the
    // same two constants, so the captured size follows when they change.
    W::Place(frame, {0.5f, 0.5f}, {0, 30}, {Crop::kFrameWidth, Crop::kFrameHeight});
    frame.AddComponent<engine::Image>().color = Color::FromRgba8(30, 32, 40);
    // The mask clips the photo to the frame. Its own dark fill stays visible where the photo
    // doesn't reach, so that fill is captured too.
    frame.AddComponent<engine::Mask>().showMaskGraphic = true;
    GameObject& holder = GameObject::Create("PhotoHolder", &frame);
    W::Stretch(holder);
    auto& pinch = holder.AddComponent<PinchForCrop>();
    holder.AddComponent<engine::Image>().color = Color(1, 1, 1, 0.001f);  // takes the drags
    GameObject& turned = GameObject::Create("operationTrans", &holder);
    auto& turnedRect = W::Stretch(turned);
    GameObject& photo = GameObject::Create("Photo", &turned);
    // This size lasts only until OnEnable finds a photo and calls SetNativeSize.
    auto& photoRect = W::Place(photo, {0.5f, 0.5f}, {0, 0}, {Crop::kFrameWidth, Crop::kFrameHeight});
    auto& image = photo.AddComponent<engine::Image>();
    // Touches fall through to the holder, which keeps the frame's size whatever the photo's turn
    // or zoom.
    image.raycastTarget = false;
    pinch.horizontal = true;
    pinch.vertical = true;
    pinch.content = &photoRect;
    pinch.viewport = frame.GetComponent<engine::RectTransform>();
    popup.displayTexture = &image;
    popup.operationTrans = &turnedRect;

    GameObject& marker = GameObject::Create("readPixelTrans", &frame);
    // A point of no size at the frame's bottom-left corner, from which OnDoneButton takes the
    // origin of the capture.
    auto& markerRect = W::Place(marker, {0, 0}, {0, 0}, {0, 0});
    markerRect.SetPivot({0, 0});
    popup.readPixelTrans = &markerRect;

    GameObject& help = GameObject::Create("ZoomHelp", &frame);
    W::Place(help, {0.5f, 0}, {0, 60}, {480, 76});
    W::RoundedImage(help, {480, 76}, 28, Color::FromRgba8(36, 40, 58, 220)).raycastTarget = false;
    engine::Text& hint = W::Label(help, "Text", "txtZoomHelp", "Pinch to zoom, drag to move", 26);
    hint.color = Color::white();
    // Stretched over the 480 x 76 box, the negative size delta leaves 456 x 68 for the text.
    W::Stretch(hint.gameObject()).SetSizeDelta({-24, -8});
    help.SetActive(false);
    popup.helpObj = &help;

    // Centres 190 apart and widths of 160 leave gaps of 30. The three buttons call the Pressed
    // handlers, which hide the hint before the work starts.
    W::FlatButton(card, "btnRotate", {0.5f, 0}, {-190, 80}, {160, 76}, W::BlueColor(), "txtRotate", "Turn")
        .onClick.AddListener(W::Call(popup, &Crop::OnRotateButtonPressed));
    W::FlatButton(card, "btnFlip", {0.5f, 0}, {0, 80}, {160, 76}, W::BlueColor(), "txtFlip", "Mirror")
        .onClick.AddListener(W::Call(popup, &Crop::OnFlipButtonPressed));
    W::FlatButton(card, "btnDone", {0.5f, 0}, {190, 80}, {160, 76}, W::GreenColor(), "txtDone", "Done")
        .onClick.AddListener(W::Call(popup, &Crop::OnDoneButtonPressed));
}

void BuildFinal(GameObject& root) {
    W::Stretch(root);
    auto& popup = root.AddComponent<OwnPuzzleFinalPopup>();
    root.AddComponent<engine::GraphicRaycaster>();
    W::Backdrop(root);
    GameObject& card = W::Panel(root, {600, 900});
    W::Place(W::Label(card, "Text-Title", "txtOwnPhoto", "Own photo", 40).gameObject(), {0.5f, 1}, {0, -50},
             {420, 60});
    W::CloseButton(card).onClick.AddListener(W::Call(popup, &OwnPuzzleFinalPopup::OnCloseButtonPressed));
    GameObject& photo = GameObject::Create("photoImage", &card);
    // One factor for both sides keeps the frame's proportions: 462.4 x 561.
    W::Place(photo, {0.5f, 0.5f}, {0, 30}, {Crop::kFrameWidth * 0.85f, Crop::kFrameHeight * 0.85f});
    auto& image = photo.AddComponent<engine::Image>();
    image.raycastTarget = false;
    popup.photoImage = &image;
    W::FlatButton(card, "btnPlay", {0.5f, 0}, {0, 80}, {260, 84}, W::GreenColor(), "txtPlay", "Play")
        .onClick.AddListener(W::Call(popup, &OwnPuzzleFinalPopup::OnPlayButtonPressed));
}

}  // namespace

// Registers the final popup along with the crop popup. OnDoneButton spawns the final one by name,
// so that string and the one here must stay equal.
void OwnPuzzleCropPopup::RegisterTemplate() {
    engine::Templates::Register("OwnPuzzleCropPopup", BuildCrop);
    engine::Templates::Register("OwnPuzzleFinalPopup", BuildFinal);
}

}  // namespace game

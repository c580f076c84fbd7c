/*
 * Runs the editing and capture of an own photo. On enable it takes the photo from the profile,
 * sets a starting zoom and offers the hint until it has been dismissed once. Turn and mirror
 * change only the operationTrans transform, so the stored photo stays as it was until Done. Done
 * reads the framed screen area back as pixels, puts them in the profile's ownPuzzleTexture and
 * swaps this popup for the final one, which shows that same field.
 */
#include "menus/ownphoto/OwnPuzzleCropPopup.h"

#include <cmath>
#include <memory>

#include "base/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenReadBack.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "frame/crop/PinchForCrop.h"
#include "frame/orientation/ScreenManager.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"

namespace game {

// A computed zoom is above 1, so a photo is never shrunk here. For example, 1000 x 330 gives 660 /
// 330 = 2, while 272 x 800 passes the height test and gives 544 / 272 = 2. A side of zero or less
// is skipped.
float OwnPuzzleCropPopup::StartingZoom(int width, int height) {
    if (height > 0 && height < kFrameHeight) return kFrameHeight / static_cast<float>(height);
    if (width > 0 && width < kFrameWidth) return kFrameWidth / static_cast<float>(width);
    return 1;
}

// Scales the frame from canvas units to pixels, each axis by its own ratio. A safe area of 1080 x
// 1920 on a 720 x 1280 canvas gives 816 x 990. An empty canvas gives 0 x 0 instead of a division
// by zero.
engine::Vector2Int OwnPuzzleCropPopup::CaptureSize(int safeWidth, int safeHeight,
                                                   engine::Vector2 canvasUnits) {
    if (canvasUnits.x <= 0 || canvasUnits.y <= 0) return {0, 0};
    const double width = static_cast<double>(safeWidth) * kFrameWidth / canvasUnits.x;
    const double height = static_cast<double>(safeHeight) * kFrameHeight / canvasUnits.y;
    return {static_cast<int>(width), static_cast<int>(height)};
}

void OwnPuzzleCropPopup::Awake() {
    // These names must match the strings passed to PressButton. OnDoneButton is absent because
    // OnDoneButtonPressed starts it directly as a coroutine.
    RegisterMethod("OnRotateButton", &OwnPuzzleCropPopup::OnRotateButton);
    RegisterMethod("OnFlipButton", &OwnPuzzleCropPopup::OnFlipButton);
    RegisterMethod("OnCloseButton", &OwnPuzzleCropPopup::OnCloseButton);
}

void OwnPuzzleCropPopup::OnEnable() {
    const UserProfile* profile = UserProfile::Instance();
    const std::shared_ptr<engine::Bitmap> photo = profile ? profile->ownPuzzleTexture : nullptr;
    if (!photo || photo->empty()) {
        engine::Log::Warning("own photo: no photo to crop");
    } else if (displayTexture) {
        displayTexture->sprite = std::make_shared<engine::Sprite>("OwnPuzzlePhoto", photo);
        displayTexture->SetNativeSize();
    }
    const float zoom = photo ? StartingZoom(photo->width(), photo->height()) : 1.0f;
    if (operationTrans) {
        if (engine::GameObject* holder = operationTrans->gameObject().parent()) {
            if (auto* pinch = holder->GetComponent<PinchForCrop>()) {
                // The pinch state gets the same number as the photo's scale below, so the two
                // agree before the first pinch.
                pinch->_minZoom = zoom;
                pinch->_currentZoom = zoom;
            }
        }
        if (engine::Transform* content = operationTrans->GetChild(0))
            content->localScale = engine::Vector3{zoom, zoom, zoom};
    }
    if (helpObj && engine::Prefs::GetInt(kHelpKey, 0) == 0) helpObj->SetActive(true);
}

void OwnPuzzleCropPopup::OnHelpDisable() {
    engine::Prefs::SetInt(kHelpKey, 1);
    if (helpObj) helpObj->SetActive(false);
}

// The key is written only if the hint is showing, so later presses cost no further write.
void OwnPuzzleCropPopup::HideHelpIfShown() {
    if (helpObj && helpObj->activeSelf()) OnHelpDisable();
}

void OwnPuzzleCropPopup::OnRotateButtonPressed() {
    HideHelpIfShown();
    PressButton(*this, "OnRotateButton");
}

void OwnPuzzleCropPopup::OnRotateButton() {
    if (!operationTrans) return;
    const engine::Vector3 angles = operationTrans->localEulerAngles;
    // The remainder keeps the angle below a full turn: 0, 90, 180, 270, then 0 again.
    operationTrans->localEulerAngles =
        engine::Vector3{angles.x, angles.y, std::fmod(angles.z + 90.0f, 360.0f)};
}

void OwnPuzzleCropPopup::OnFlipButtonPressed() {
    HideHelpIfShown();
    PressButton(*this, "OnFlipButton");
}

void OwnPuzzleCropPopup::OnFlipButton() {
    if (!operationTrans) return;
    const engine::Vector3 scale = operationTrans->localScale;
    // The sign sits on operationTrans, apart from the photo's own scale, so the zoom is kept and a
    // second press undoes the mirror.
    operationTrans->localScale = engine::Vector3{-scale.x, scale.y, scale.z};
}

void OwnPuzzleCropPopup::OnCloseButtonPressed() {
    HideHelpIfShown();
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

void OwnPuzzleCropPopup::OnCloseButton() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

void OwnPuzzleCropPopup::OnDoneButtonPressed() {
    HideHelpIfShown();
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5001f);
    UIAudioController::Instance().PlayButtonCloseSound();
    StartCoroutine(OnDoneButton());
}

engine::Routine OwnPuzzleCropPopup::OnDoneButton() {
    // The hint lies inside the frame, so it has to be gone before the pixels are read.
    HideHelpIfShown();
    co_await engine::WaitForSeconds{Constants::MethodInvokeDelay};
    UserProfile* profile = UserProfile::Instance();
    if (!profile || !readPixelTrans) co_return;
    // UI world units are screen pixels from the bottom-left corner.
    const engine::Vector2 corner = readPixelTrans->GetWorldCorners()[0];
    engine::Vector2 canvasUnits{kFrameWidth, kFrameHeight};
    if (profile->MainCanvas) {
        if (auto* rect = profile->MainCanvas->GetComponent<engine::RectTransform>())
            canvasUnits = rect->rect().size();
    }
    const engine::Vector2Int size =
        CaptureSize(ScreenManager::GetScreenWidth(true), ScreenManager::GetScreenHeight(true), canvasUnits);
    // The pixels can be read only once this frame has been drawn.
    co_await engine::WaitForEndOfFrame{};
    // A frame partly off the screen gives the part on it rather than pixels from nowhere.
    auto captured = engine::ReadScreenPixels(
        engine::Renderer::Main(), {static_cast<int>(corner.x), static_cast<int>(corner.y), size.x, size.y});
    co_await engine::WaitForEndOfFrame{};
    // A failed capture leaves the popup open and the old photo in place.
    if (!captured) {
        engine::Log::Warning("own photo: nothing captured: " + captured.error());
        co_return;
    }
    // Looked up again because the coroutine has waited since the first check. The photo must be
    // stored before the final popup opens, as its OnEnable reads it.
    if (UserProfile* now = UserProfile::Instance())
        now->ownPuzzleTexture = std::make_shared<engine::Bitmap>(std::move(*captured));
    StackManager* stack = StackManager::Instance();
    if (!stack) co_return;
    stack->OnBackButtonPressed(true);
    stack->SpawnUIScreen("OwnPuzzleFinalPopup", false, true);
}

}  // namespace game

/*
 * Runs a window's opening and closing animations and holds small helpers for layout, pointer input
 * and keyboard focus. Opening and closing both look up the backdrop and the content by child name
 * and pass the work to the animation components found there. Missing children or components are
 * skipped, so these calls can be made on windows that lack them.
 */
#include "base/ExtentionMenthods.h"
#include "base/FadeGameObjectAnim.h"
#include "base/ScaleGameObjectAnim.h"
#include "engine/core/objects/GameObject.h"
#include "engine/device/Device.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

// The window's content: "MainContent", or "SafeArea/MainContent" on screens that respect the notch.
std::vector<ScaleGameObjectAnim*> ContentAnims(engine::GameObject& window) {
    // Both paths are tried and neither excludes the other, so a window with both gets two
    // animations; one with neither gives an empty list.
    std::vector<ScaleGameObjectAnim*> anims;
    for (const char* path : {"MainContent", "SafeArea/MainContent"}) {
        if (engine::GameObject* content = window.FindChild(path)) {
            if (auto* anim = content->GetComponent<ScaleGameObjectAnim>()) anims.push_back(anim);
        }
    }
    return anims;
}

FadeGameObjectAnim* BackdropFade(engine::GameObject& window) {
    engine::GameObject* backdrop = window.FindChild("BlackBg");
    return backdrop ? backdrop->GetComponent<FadeGameObjectAnim>() : nullptr;
}

}  // namespace

bool ExtentionMenthods::OnWindowSpawned(engine::GameObject& window) {
    // DoScaleUpAnim also starts the fade when it finds the backdrop; this direct call covers
    // windows whose content has no scale animation.
    if (FadeGameObjectAnim* fade = BackdropFade(window)) fade->DoFadeInAnim();
    for (ScaleGameObjectAnim* anim : ContentAnims(window)) anim->DoScaleUpAnim(0.1f);
    return false;
}

bool ExtentionMenthods::OnWindowDespawned(engine::GameObject& window, bool destroyWhenDone) {
    if (FadeGameObjectAnim* fade = BackdropFade(window)) fade->DoFadeOutAnim(0);
    for (ScaleGameObjectAnim* anim : ContentAnims(window)) {
        // The window is handed to the content's animation, which destroys it only after the shrink
        // has finished. A null target means shrink only, so a prespawned screen survives to be
        // opened again.
        anim->DoScaleDownAnim(destroyWhenDone ? &window : nullptr, 0);
    }
    return false;
}

void ExtentionMenthods::ResetRectTransform(engine::GameObject& object) {
    object.transform().localPosition = engine::Vector3::zero();
    object.transform().localScale = engine::Vector3::one();
    // The size delta exists only on rectangles, so it is reset by a separate step that passes over
    // plain transforms.
    ResetSizeDelta(object);
}

void ExtentionMenthods::ResetSizeDelta(engine::GameObject& object) {
    if (auto* rect = object.GetComponent<engine::RectTransform>())
        rect->SetSizeDelta(engine::Vector2::zero());
}

void ExtentionMenthods::SetPointerInput(engine::GameObject& screen, bool enabled) {
    // Only the raycaster on the screen's own object is switched; those on its children are not
    // looked up.
    if (auto* raycaster = screen.GetComponent<engine::GraphicRaycaster>()) raycaster->SetEnabled(enabled);
}

void ExtentionMenthods::ClearSelection() {
    engine::EventSystem::Get().SetSelectedGameObject(nullptr);
}

// Packaged resources are read on demand and kept nowhere, so there is nothing to let go of.
void ExtentionMenthods::UnloadUnusedAssets() {}

void ExtentionMenthods::SendAppToBackground() {
    engine::Device::SendToBackground();
}

}  // namespace game

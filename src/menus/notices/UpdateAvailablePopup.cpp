#include "menus/notices/UpdateAvailablePopup.h"

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/widgets/Button.h"
#include "frame/stack/StackManager.h"
#include "frame/widgets/MessagePopup.h"
#include "frame/widgets/PopupWidgets.h"
#include "services/InAppUpdateController.h"

namespace game {

namespace {

void Build(engine::GameObject& root) {
    auto& popup = root.AddComponent<UpdateAvailablePopup>();
    MessagePopup frame(root, {580, 440}, MessagePopupLook::Rounded);
    frame.Title("", "Update available", 40, {0, -60}, {500, 70});
    frame.Message("Text-Message", "", "A new version of Corridors is ready in the store.", 30, {0.5f, 0.5f},
                  {0, 20}, {500, 160});
    frame.Button("btn-later", "", "Later", PopupWidgets::MutedInkColor(), {-130, 70}, {230, 84},
                 [&popup] { popup.OnLaterButtonPressed(); });
    frame.Button("btn-update", "", "Update", PopupWidgets::GreenColor(), {130, 70}, {230, 84},
                 [&popup] { popup.OnUpdateButtonPressed(); });
}

}  // namespace

void UpdateAvailablePopup::RegisterTemplate() {
    engine::Templates::Register("UpdateAvailablePopup", Build);
}

void UpdateAvailablePopup::OnUpdateButtonPressed() {
    if (InAppUpdateController::Exists()) InAppUpdateController::Instance().StartInAppUpdateFlow();
    OnLaterButtonPressed();
}

void UpdateAvailablePopup::OnLaterButtonPressed() {
    if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(gameObject());
}

}  // namespace game

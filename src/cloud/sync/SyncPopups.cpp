/*
 * Builds the two sync screens in code and registers them as templates by name. Once the progress
 * popup starts, its routine polls the database manager's removedFBSyncLoading flag and then closes
 * the popup through the screen stack. The indicator is only drawn here; nothing in it watches the
 * flag.
 */
#include "cloud/sync/SyncPopups.h"

#include <string>

#include "cloud/DataBaseManager.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/StackManager.h"
#include "frame/widgets/MessagePopup.h"
#include "frame/widgets/PopupWidgets.h"

namespace game {

namespace {

using engine::GameObject;
using W = PopupWidgets;

// A missing manager counts as an ended sync. Exists is asked first so that Instance is not reached
// without one.
bool SyncEnded() {
    return !DataBaseManager::Exists() || DataBaseManager::Instance().removedFBSyncLoading;
}

void BuildProgress(GameObject& root) {
    auto& popup = root.AddComponent<S_FacebookSync>();
    MessagePopup frame(root, {560, 300}, MessagePopupLook::Rounded);
    frame.Title("", "Syncing", 40, {0, -60}, {480, 70});
    engine::Text& text = frame.Message("msg", "", "Syncing your progress. It takes a few seconds.", 30,
                                       {0.5f, 0.5f}, {0, -30}, {480, 140});
    popup.msg = engine::Handle<engine::Text>(&text);
}

void BuildIndicator(GameObject& root) {
    W::Place(root, {0.5f, 1}, {0, -90}, {280, 56});
    W::RoundedImage(root, {280, 56}, 28, W::VeilColor());
    engine::Text& text = W::Label(root, "Text", "", "Syncing...", 26);
    text.color = engine::Color::white();
    text.alignment = engine::TextAnchor::MiddleCenter;
    W::Stretch(text.gameObject());
}

}  // namespace

void S_FacebookSync::OnEnable() {
    // The builder sets msg after adding the component, so an enable before that finds the handle
    // empty.
    if (!msg) return;
    // Our own words until the string tables carry the two texts in every language.
    msg->text = "Syncing your progress. It takes a few seconds.";
}

void S_FacebookSync::Start() {
    StartCoroutine("WatchSync", WatchSync());
}

engine::Routine S_FacebookSync::WatchSync() {
    // The flag is read before each wait, so a sync that is already over costs no time; this loop
    // lasts at most 3 x 5 = 15 seconds.
    for (int check = 0; check < kChecks && !SyncEnded(); ++check)
        co_await engine::WaitForSeconds(kCheckSeconds);
    // One last wait brings the total to 15 + 105 = 120 seconds, after which the popup closes
    // whatever the flag says.
    if (!SyncEnded()) co_await engine::WaitForSeconds(kLastWaitSeconds);
    CloseWhenOnTop();
}

void S_FacebookSync::CloseWhenOnTop() {
    StackManager* stack = StackManager::Instance();
    // Going back acts on the top screen, so with another screen above the popup it would close the
    // wrong one.
    if (stack && stack->PeekScreen() == &gameObject()) stack->OnBackButtonPressed(true);
}

void sync_popups::RegisterTemplates() {
    engine::Templates::Register("P_facebookSync", BuildProgress);
    engine::Templates::Register("FacebookSync", BuildIndicator);
}

}  // namespace game

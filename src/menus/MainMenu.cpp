#include "menus/MainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "base/localisation/LocaleText_uGUI.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"

namespace game {

void MainMenu::Awake() {
    instance_ = this;
    if (!gameObject().FindChild("Text-Title")) AddPlaceholderTitle();
}

void MainMenu::AddPlaceholderTitle() {
    engine::GameObject& title = engine::GameObject::Create("Text-Title", &gameObject());
    title.SetActive(false);
    auto& rect = title.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.5f, 0.75f}, {0.5f, 0.75f});
    rect.SetSizeDelta({560, 120});
    auto& text = title.AddComponent<engine::Text>();
    text.text = "Corridors";
    text.fontSize = 72;
    text.alignment = engine::TextAnchor::MiddleCenter;
    title.AddComponent<LocaleText_uGUI>().txtID = "txtGameTitle";
    title.SetActive(true);
}

void MainMenu::Start() {
    if (StackManager* stack = StackManager::Instance()) stack->PushScreen(gameObject());
    UIAudioController::Instance().EnableBGSoundForMainMenu();
    RouteConsent();
}

void MainMenu::RouteConsent() {
    if (!engine::Prefs::HasKey("GDPRPopup")) {
        if (UserProfile* profile = UserProfile::Instance()) profile->IsGdprDone = false;
        if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen("GDPRPopup");
        return;
    }
    if (engine::Prefs::GetInt("PersonalizeOfferAcceptSet", -1) != 0) {
        engine::Prefs::SetInt("PersonalizeOfferAcceptSet", 1);
        return;
    }
    // The personalised-ads offer is not built yet; the answer stays pending until it is.
    engine::Log::Warning("MainMenu: the personalised-ads choice is still pending");
}

}  // namespace game

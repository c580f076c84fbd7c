/*
 * Builds a toast from a registered template and lets it run down by itself. RegisterTemplate must
 * come before Show, which otherwise does nothing. Show places a new toast under the canvas and
 * fills in its text; Start then runs Play, which waits and calls OnComplete, and that schedules
 * DestroyToast by name.
 */
#include "profile/DifficultyChangeToast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

const char* NameOf(PlayerType playerType) {
    switch (playerType) {
        case PlayerType::Beginner:
            return "Beginner";
        case PlayerType::Intermediate:
            return "Intermediate";
        case PlayerType::Expert:
            return "Expert";
    }
    // Reached only by a value outside the three named classes, such as a number cast to the enum.
    return "Intermediate";
}

void Build(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>().SetAnchors({0, 0}, {1, 1});
    auto& toast = root.AddComponent<DifficultyChangeToast>();
    engine::GameObject& panel = engine::GameObject::Create("Panel", &root);
    auto& panelRect = panel.AddComponent<engine::RectTransform>();
    // Both anchors share one point, so the panel keeps its own size of 460 by 70 and does not
    // stretch with the canvas.
    panelRect.SetAnchors({0.5f, 0.2f}, {0.5f, 0.2f});
    panelRect.SetSizeDelta({460, 70});
    panel.AddComponent<engine::Image>().color = engine::Color(0, 0, 0, 0.75f);
    engine::GameObject& label = engine::GameObject::Create("message", &panel);
    auto& labelRect = label.AddComponent<engine::RectTransform>();
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetSizeDelta({0, 0});
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 30;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = engine::Color::white();
    // Show writes through this pointer, so it need not search the children for the label.
    toast.message = &text;
}

}  // namespace

void DifficultyChangeToast::RegisterTemplate() {
    engine::Templates::Register("DifficultyChangeToast", Build);
}

void DifficultyChangeToast::Show(PlayerType playerType) {
    UserProfile* profile = UserProfile::Instance();
    engine::GameObject* canvas = profile ? profile->MainCanvas.get() : nullptr;
    // No profile, no canvas or no registered template ends the call quietly, before anything is
    // created.
    if (!canvas || !engine::Templates::Exists("DifficultyChangeToast")) return;
    engine::GameObject* made = engine::Templates::Instantiate("DifficultyChangeToast", canvas);
    if (!made) return;
    made->SetName("DifficultyChangeToast");
    if (auto* toast = made->GetComponent<DifficultyChangeToast>(); toast && toast->message) {
        toast->message->text = std::string("PLAYER : ") + NameOf(playerType);
    }
    made->transform().localScale = engine::Vector3::one();
    if (auto* rect = made->GetComponent<engine::RectTransform>()) {
        // The root's anchors span the whole canvas, so a zero size delta and a zero position make
        // it cover the canvas exactly.
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
        rect->localPosition.z = 0;
    }
}

void DifficultyChangeToast::Awake() {
    // Invoke in OnComplete looks the method up by this text, so the two strings must stay the
    // same.
    RegisterMethod("DestroyToast", &DifficultyChangeToast::DestroyToast);
}

void DifficultyChangeToast::Start() {
    StartCoroutine(Play());
}

engine::Routine DifficultyChangeToast::Play() {
    // The object goes about 1.6 s after Start: 1.5 s here and 0.1 s in OnComplete.
    co_await engine::WaitForSeconds{kShownFor};
    OnComplete();
}

void DifficultyChangeToast::OnComplete() {
    Invoke("DestroyToast", 0.1f);
}

void DifficultyChangeToast::DestroyToast() {
    engine::Destroy(gameObject());
}

}  // namespace game

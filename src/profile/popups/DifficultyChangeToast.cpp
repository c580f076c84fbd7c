/*
 * Shows a toast naming the new player class and removes it through a chain of timed calls. Show
 * instantiates the template, writes the text and fits the object to the canvas; enabling the
 * component starts the wait, whose end calls OnComplete, which schedules DestroyToast. The timed
 * calls go by method name, so Awake has to register both names first.
 */
#include "profile/popups/DifficultyChangeToast.h"

#include <string>

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"

namespace game {

const char* DifficultyChangeToast::PlayerTypeName(PlayerType type) {
    switch (type) {
        case PlayerType::Beginner:
            return "Beginner";
        case PlayerType::Intermediate:
            return "Intermediate";
        case PlayerType::Expert:
            return "Expert";
    }
    // Reached only by a value outside the three cases, which then reads as the middle class.
    return "Intermediate";
}

engine::GameObject* DifficultyChangeToast::Show(engine::GameObject* mainCanvas, PlayerType newType) {
    engine::GameObject* object =
        engine::Templates::Instantiate(screen_names::kDifficultyChangeToast, mainCanvas);
    if (!object) return nullptr;
    if (auto* toast = object->GetComponent<DifficultyChangeToast>(); toast && toast->message) {
        toast->message->text = std::string("PLAYER : ") + PlayerTypeName(newType);
    }
    object->SetName(screen_names::kDifficultyChangeToast);
    object->transform().localScale = engine::Vector3::one();
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }
    return object;
}

void DifficultyChangeToast::Awake() {
    RegisterMethod("OnComplete", &DifficultyChangeToast::OnComplete);
    RegisterMethod("DestroyToast", &DifficultyChangeToast::DestroyToast);
}

void DifficultyChangeToast::OnEnable() {
    // The toast's animation is a plain hold on screen; its end calls OnComplete like any animation event.
    Invoke("OnComplete", kShowSeconds);
}

void DifficultyChangeToast::OnComplete() {
    // With kShowSeconds at 1.6, the toast is destroyed about 1.7 seconds after it is enabled.
    Invoke("DestroyToast", 0.1f);
}

void DifficultyChangeToast::DestroyToast() {
    engine::Destroy(gameObject());
}

}  // namespace game

#pragma once
// The level creator's panel over the main menu: the level number the game and the editor work on, the
// bonus countdown, the switch between the packaged levels and the editor's files, and the ways into the
// editor scene and the sound tool.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/ProfileEnums.h"
#include "base/Screen.h"
#include "engine/core/objects/GameObject.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace game {

class CreatorPopup final : public Screen {
public:
    static void RegisterTemplate();
    // The level a text names: the number before the first "-", a bonus level for the suffix "b". None
    // when the part before "-" is no whole number above 0.
    static std::optional<std::pair<int, LevelType>> LevelOfText(std::string_view text);

    engine::Handle<engine::GameObject> tSound;
    engine::Handle<engine::InputField> inputField;
    engine::Handle<engine::Text> bonustimerTxt;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void onValueChang();
    void OnPreButtonPressed();
    void OnNextButtonPressed();
    void OnBonusTimerBtn(int val);
    void OnSoundBtnPressed();
    void GoToEditor();
    // The sound tool's screen.
    void OnSoundsButtonPressed();
    void OnCloseButtonPressed();

private:
    void OnPreButton();
    void OnNextButton();
    void OnCloseButton();
    void OnSoundsButton();
    void Step(int by);
    void ButtonAnim(bool status, float delay);
};

}  // namespace game

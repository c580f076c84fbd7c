#pragma once
// "SelectLanguage": every offered language as a row with flag, title and check mark, English and the
// current language at the top. A tap changes the language at once and ends the automatic use of the
// device language at start.

#include <string>
#include <vector>

#include "base/Screen.h"
#include "base/ScreenNames.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Toggle;
class Transform;
}  // namespace engine

namespace game {

struct Locale;

class SelectLanguage final : public Screen {
public:
    // The screen and its row, "SelectLanguage" and "SelectLanguage/LanguageRow".
    static void RegisterTemplate();

    engine::Handle<engine::GameObject> scrollContent;
    engine::Handle<engine::Transform> languagePanel;
    // Rows are made from this template; a row has "Image-icon", "Text-LangName", "Toggle" and "imgLine"
    // and carries the button whose tap selects it.
    std::string langaugeButtonTemplate = screen_names::kSelectLanguageLanguageRow;
    engine::Handle<engine::Toggle> CurrentSelectedLanguage;
    std::vector<engine::Handle<engine::Toggle>> ToggleList;
    bool doneIndexing = false;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Awake() override;

    void OnLanguageSelected(engine::GameObject& languageButton);
    void OnCloseButtonPressed();
    void OnClose();

private:
    engine::Routine BuildList();
    void OnLocaleChanged(const Locale& locale);
    engine::GameObject* MakeRow(const Locale& locale);

    engine::Subscription localeChanged_;
};

}  // namespace game

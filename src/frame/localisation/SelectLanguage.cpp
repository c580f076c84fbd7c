/*
 * Fills the language screen with one row per available locale and keeps its check marks in step
 * with the current language. Start runs BuildList, which makes the rows and then calls
 * ChangeLocale with the stored language; the resulting event reaches OnLocaleChanged, which marks
 * that row. A tap on a row takes the same path through OnLanguageSelected. The row's object name
 * is the language name, and it links rows, events and taps.
 */
#include "frame/localisation/SelectLanguage.h"

#include <string>

#include "base/localisation/LocaleManager.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/render/sprites/SpriteAssets.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"

namespace game {

namespace {

// Slightly longer than the 0.5 s delay before OnClose, so input is still blocked when the screen
// closes.
constexpr float kTapBlock = 0.5001f;

}  // namespace

void SelectLanguage::Awake() {
    // Invoke in OnCloseButtonPressed finds the method by this name.
    RegisterMethod("OnClose", &SelectLanguage::OnClose);
}

void SelectLanguage::OnEnable() {
    // Has to be in place before BuildList calls ChangeLocale, or the first check mark would be
    // missed.
    localeChanged_ = LocaleManager::OnLocaleChangedEvent.Subscribe(
        [this](const Locale& locale) { OnLocaleChanged(locale); });
}

void SelectLanguage::OnDisable() {
    localeChanged_.Reset();
}

void SelectLanguage::Start() {
    StartCoroutine(BuildList());
}

// Returns null when the template gives no object. Parts the row lacks are skipped, so a row
// without a "Toggle" still works as a button but never shows a mark.
engine::GameObject* SelectLanguage::MakeRow(const Locale& locale) {
    engine::GameObject* row =
        engine::Templates::Instantiate(langaugeButtonTemplate, &languagePanel->gameObject());
    if (!row) return nullptr;
    row->SetName(locale.languageName);
    row->transform().localScale = engine::Vector3::one();
    engine::Vector3 position = row->transform().localPosition;
    position.z = 0;
    row->transform().localPosition = position;
    if (engine::GameObject* icon = row->FindChild("Image-icon")) {
        if (auto* image = icon->GetComponent<engine::Image>()) {
            auto flag = engine::SpriteAssets::Load(locale.languageFlag + ".png");
            image->sprite = flag ? *flag : nullptr;
        }
    }
    if (engine::GameObject* name = row->FindChild("Text-LangName")) {
        if (auto* text = name->GetComponent<engine::Text>()) text->text = locale.languageTitle;
    }
    row->SetActive(true);
    if (engine::GameObject* mark = row->FindChild("Toggle")) {
        if (auto* toggle = mark->GetComponent<engine::Toggle>()) ToggleList.emplace_back(toggle);
    }
    if (auto* button = row->GetComponent<engine::Button>()) {
        // The listener holds handles, not raw pointers, and tests both before it acts on a tap.
        engine::Handle<SelectLanguage> self(this);
        engine::Handle<engine::GameObject> target(row);
        button->onClick.AddListener([self, target] {
            if (self && target) self->OnLanguageSelected(*target);
        });
    }
    return row;
}

engine::Routine SelectLanguage::BuildList() {
    if (!languagePanel) co_return;
    LocaleManager& manager = LocaleManager::Instance();
    // A copy: changing the language below must not pull the list from under the loop.
    const std::vector<Locale> locales = manager.locales;
    for (const Locale& locale : locales) {
        if (locale.isAvailable) MakeRow(locale);
    }
    engine::GameObject& panel = languagePanel->gameObject();
    if (panel.childCount() > 0) {
        if (engine::GameObject* line = panel.GetChild(panel.childCount() - 1)->FindChild("imgLine"))
            line->SetActive(false);
    }
    // English goes first here, and the event from ChangeLocale then moves the current row above
    // it. With Italian stored the list starts Italian, English.
    if (engine::GameObject* english = panel.FindChild("English")) english->SetAsFirstSibling();

    manager.ChangeLocale(engine::Prefs::GetString("CurrentLanguage", "English"));

    panel.SetActive(true);
    co_await engine::WaitForSeconds{0.13f};
    // Panel and scroll view are both built inactive; the view comes on last, when order and check
    // mark are already set.
    if (scrollContent) scrollContent->SetActive(true);
}

// Clears every mark before setting one, so at most one row is checked. A language without a row
// leaves all of them clear.
void SelectLanguage::OnLocaleChanged(const Locale& locale) {
    for (auto& toggle : ToggleList) {
        if (toggle) toggle->SetIsOn(false);
    }
    if (languagePanel) {
        if (engine::GameObject* row = languagePanel->gameObject().FindChild(locale.languageName)) {
            if (engine::GameObject* mark = row->FindChild("Toggle")) {
                CurrentSelectedLanguage = mark->GetComponent<engine::Toggle>();
                if (CurrentSelectedLanguage) CurrentSelectedLanguage->SetIsOn(true);
            }
            // Just the first event reorders the list; later taps move the mark and leave the rows
            // where they are.
            if (!doneIndexing) row->SetAsFirstSibling();
        }
    }
    doneIndexing = true;
}

void SelectLanguage::OnLanguageSelected(engine::GameObject& languageButton) {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(kTapBlock);
    UIAudioController::Instance().OnButtonTap();
    engine::Prefs::SetInt("systemLanguageOnLaunch", 1);
    // The row's name is passed on as the language name, so MakeRow must not name rows by their
    // displayed title.
    LocaleManager::Instance().ChangeLocale(languageButton.name());
}

void SelectLanguage::OnCloseButtonPressed() {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(kTapBlock);
    UIAudioController::Instance().PlayButtonCloseSound();
    Invoke("OnClose", 0.5f);
}

void SelectLanguage::OnClose() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

}  // namespace game

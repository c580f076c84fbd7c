/*
 * Steps through the available languages in the order of the locale list and shows the current
 * one's name. The buttons only ask LocaleManager for a change; the label is updated by the
 * locale-changed event, and once more by a delayed read after the start.
 */
#include "frame/localisation/LanguageChangeHandler.h"

#include <vector>

#include "base/localisation/LocaleManager.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Text.h"

namespace game {

void LanguageChangeHandler::Awake() {
    if (removeOnWake) engine::Destroy(gameObject());
}

void LanguageChangeHandler::OnEnable() {
    localeChanged_ = LocaleManager::OnLocaleChangedEvent.Subscribe([this](const Locale& locale) {
        if (languageName) languageName->text = locale.languageName;
    });
}

void LanguageChangeHandler::OnDisable() {
    // The callback uses this component's label, so it is dropped on disabling.
    localeChanged_.Reset();
}

void LanguageChangeHandler::Start() {
    StartCoroutine(ShowCurrentLater());
}

engine::Routine LanguageChangeHandler::ShowCurrentLater() {
    co_await engine::WaitForSeconds{5.0f};
    const Locale* current = LocaleManager::Instance().GetCurrentLocale();
    // There may be no current locale yet, or no label; the text then stays as it is.
    if (current && languageName) languageName->text = current->languageName;
}

void LanguageChangeHandler::OnNextButtonPressed(engine::Transform* /*button*/) {
    Step(1);
}
void LanguageChangeHandler::OnPreviousButtonPressed(engine::Transform* /*button*/) {
    Step(-1);
}

void LanguageChangeHandler::Step(int direction) {
    LocaleManager& manager = LocaleManager::Instance();
    std::vector<std::string> offered;
    for (const Locale& locale : manager.locales) {
        if (locale.isAvailable) offered.push_back(locale.languageName);
    }
    const Locale* current = manager.GetCurrentLocale();
    // Without a current locale there is no place to step from.
    if (!current || offered.empty()) return;
    const int count = static_cast<int>(offered.size());
    for (int i = 0; i < count; ++i) {
        // The current language is found by name; if it is not among the available ones, the loop
        // ends and nothing changes.
        if (offered[static_cast<std::size_t>(i)] != current->languageName) continue;
        // Wraps at both ends. The remainder of a negative number is negative in C++, hence the
        // added count: with three languages, one step back from 0 gives (-1 + 3) % 3 = 2.
        const int next = ((i + direction) % count + count) % count;
        manager.ChangeLocale(offered[static_cast<std::size_t>(next)]);
        return;
    }
}

}  // namespace game

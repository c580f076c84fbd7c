#pragma once
// The game's current language, its string table and the offered languages. Every screen asks it for
// texts by id; OnLocaleChangedEvent tells texts, pictures and menus to translate themselves again.
// The current language is kept in the preferences by its name ("CurrentLanguage").

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Singleton.h"
#include "base/localisation/Locale.h"
#include "base/localisation/StringTable.h"
#include "base/localisation/TextFormation.h"
#include "engine/core/Event.h"
#include "engine/core/Result.h"

namespace engine {
class Sprite;
}

namespace game {

class LocaleManager final : public Singleton<LocaleManager> {
public:
    static inline engine::Event<const Locale&> OnLocaleChangedEvent;

    std::vector<Locale> locales;            // the packaged list, taken at wake
    std::optional<StringTable> xDocLocale;  // empty while no table is loaded
    std::optional<Locale> currentLocale;    // empty while the stored language is not in the list

    void Awake() override;

    // Makes the language current, stores its name, loads its table and raises the event, also when it
    // is current already. A language without a code changes nothing; one whose table cannot be read
    // changes nothing either (one log line), so the game never drops the table it shows.
    void ChangeLocale(const Locale& locale, bool isFromLaunch);
    void ChangeLocale(const Locale* locale, bool isFromLaunch);
    void ChangeLocale(std::string_view languageName);

    // The list entry of the stored "CurrentLanguage" (default "English"); null when the list lacks it.
    const Locale* GetCurrentLocale() const;
    const Locale* GetLocaleFromName(std::string_view LanguageName) const;

    // The text of the id in the current table; empty when the id is empty, absent or has empty text,
    // and while no table is loaded.
    std::string GetTextFromID(std::string_view txtID) const;
    // The text with every formation.Key replaced, then every formation2->Key when it is given.
    std::string GetFormattedTextFromID(std::string_view txtID, const TextFormation& formation,
                                       const TextFormation* formation2 = nullptr) const;
    // The id whose text in the current table equals `text` ignoring case; empty when none does.
    std::string GetIDFromText(std::string_view text) const;

    // The packaged picture folderName/imgID_<code>, the code exactly as the list writes it; null when
    // there is none or no language is current.
    std::shared_ptr<engine::Sprite> GetSpriteFromID(std::string_view folderName,
                                                    std::string_view imgID) const;

    // Puts the English table in place without touching the current language or raising the event.
    void initXDocLocale_English();

    // The table code for the device's language (see LanguageCodeFor).
    static std::string getSystemLanguage();
    // The code of a language as the platform names it in English: the first of Danish, German,
    // English, Spanish, French, Italian, Dutch, Norwegian, Portuguese, Russian, Swedish, Turkish and
    // Vietnamese that the name contains; "EN" for any other language.
    static std::string LanguageCodeFor(std::string_view deviceLanguage);

    // A packaged text file by its resource path without extension ("Locales/strings-EN").
    static engine::Result<std::string> LoadTextResource(std::string_view path);
    static std::string TablePath(std::string_view languageLocale);

private:
    // Applies the device language once per installation.
    void flurryEventCall();
};

}  // namespace game

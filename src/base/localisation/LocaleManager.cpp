/*
 * Holds the language list, the current language and its string table, and switches between
 * languages. Awake loads the list, applies the stored language and then schedules flurryEventCall,
 * which may switch once to the device's language. Every switch ends in the ChangeLocale that takes
 * a reference: it reads the new table first, then stores the name, replaces the table and raises
 * the event. Text lookups use xDocLocale, picture lookups use currentLocale, and the two can
 * differ when a table fails to load or the English one is put in directly.
 */
#include "base/localisation/LocaleManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "base/localisation/LocaleData.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/render/sprites/SpriteAssets.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"

namespace game {

namespace {

constexpr std::string_view kCurrentLanguageKey = "CurrentLanguage";
constexpr std::string_view kDefaultLanguageKey = "DefaultLanguage";
constexpr std::string_view kDefaultLanguageName = "English";

}  // namespace

void LocaleManager::Awake() {
    RegisterOrRemove();
    // A second manager stops here, so it neither loads the list again nor raises the event.
    if (instance_.get() != this) return;
    RegisterMethod("flurryEventCall", &LocaleManager::flurryEventCall);

    locales = LocaleData::Load().LocaleManagerData;
    const Locale* stored = GetCurrentLocale();
    if (stored) {
        // Set before the table is tried, so pictures still follow the stored language if its table
        // cannot be read.
        currentLocale = *stored;
    } else {
        engine::Log::Warning("language " +
                             engine::Prefs::GetString(kCurrentLanguageKey, kDefaultLanguageName) +
                             " is not in the language list; texts stay as authored");
    }
    // A null pointer picks the overload that does nothing, so an unlisted language loads no table
    // here.
    ChangeLocale(stored, false);
    Invoke("flurryEventCall", 0);
}

void LocaleManager::ChangeLocale(const Locale* locale, bool isFromLaunch) {
    if (locale) ChangeLocale(*locale, isFromLaunch);
}

void LocaleManager::ChangeLocale(const Locale& requested, bool /*isFromLaunch*/) {
    if (requested.languageLocale.empty()) return;
    // The caller's entry may live in `locales`, which the steps below read again; work on a copy.
    const Locale locale = requested;
    const std::string path = TablePath(locale.languageLocale);
    auto text = LoadTextResource(path);
    // A failed load is turned into a failed table, so the single check below covers both a missing
    // and an unreadable file.
    engine::Result<StringTable> table =
        text ? StringTable::Parse(*text) : engine::Result<StringTable>(engine::Fail(text.error()));
    if (!table) {
        engine::Log::Warning("string table " + path + " for " + locale.languageName + " cannot be used (" +
                             table.error() + "); the language stays as it was");
        return;
    }
    // The name must be stored before GetCurrentLocale is called, because that looks the language
    // up by this preference.
    engine::Prefs::SetString(kCurrentLanguageKey, locale.languageName);
    xDocLocale = std::move(table).value();
    const Locale* listed = GetCurrentLocale();
    // A language passed in from outside the list still gets its texts, but currentLocale becomes
    // empty and GetSpriteFromID then returns null.
    currentLocale = listed ? std::optional<Locale>(*listed) : std::nullopt;
    // Comes last so that listeners find the new table and language in place. They get a reference
    // to the local copy, valid only during the call.
    OnLocaleChangedEvent.Invoke(locale);
}

void LocaleManager::ChangeLocale(std::string_view languageName) {
    const Locale* locale = GetLocaleFromName(languageName);
    if (!locale) {
        engine::Log::Warning("language " + std::string(languageName) + " is not in the language list");
        return;
    }
    ChangeLocale(locale, false);
}

const Locale* LocaleManager::GetCurrentLocale() const {
    return GetLocaleFromName(engine::Prefs::GetString(kCurrentLanguageKey, kDefaultLanguageName));
}

// The match is exact, including case. The pointer leads into locales and holds only until that
// vector changes.
const Locale* LocaleManager::GetLocaleFromName(std::string_view LanguageName) const {
    auto it = std::find_if(locales.begin(), locales.end(),
                           [&](const Locale& locale) { return locale.languageName == LanguageName; });
    return it == locales.end() ? nullptr : &*it;
}

std::string LocaleManager::GetTextFromID(std::string_view txtID) const {
    return xDocLocale ? xDocLocale->GetText(txtID) : std::string();
}

std::string LocaleManager::GetFormattedTextFromID(std::string_view txtID, const TextFormation& formation,
                                                  const TextFormation* formation2) const {
    std::string text = formation.ApplyTo(GetTextFromID(txtID));
    // The second formation works on the result of the first, so it also replaces its key inside
    // text the first one put in.
    return formation2 ? formation2->ApplyTo(std::move(text)) : text;
}

std::string LocaleManager::GetIDFromText(std::string_view text) const {
    return xDocLocale ? xDocLocale->GetID(text) : std::string();
}

std::shared_ptr<engine::Sprite> LocaleManager::GetSpriteFromID(std::string_view folderName,
                                                               std::string_view imgID) const {
    if (!currentLocale) return nullptr;
    // With folder "Art", id "title" and code "en" this gives "Art/title_en.png", whereas TablePath
    // turns the same code into "EN".
    const std::string path =
        std::string(folderName) + "/" + std::string(imgID) + "_" + currentLocale->languageLocale + ".png";
    auto sprite = engine::SpriteAssets::Load(path);
    return sprite ? *sprite : nullptr;
}

void LocaleManager::initXDocLocale_English() {
    auto text = LoadTextResource(TablePath("EN"));
    if (!text) {
        engine::Log::Warning("English string table: " + text.error());
        return;
    }
    auto table = StringTable::Parse(*text);
    if (!table) {
        engine::Log::Warning("English string table: " + table.error());
        return;
    }
    // Reached only after a successful parse, so a failure above keeps the table already in use.
    xDocLocale = std::move(table).value();
}

void LocaleManager::flurryEventCall() {
    if (engine::Prefs::GetInt(kDefaultLanguageKey, 0) != 0) return;
    // Marked as done before the attempt, so a device language that is not listed is not tried
    // again at the next launch.
    engine::Prefs::SetInt(kDefaultLanguageKey, 1);
    const std::string code = getSystemLanguage();
    // The codes compared are upper case, so a list entry must write "DE", not "de", to be found;
    // the first entry with the code is taken.
    auto it = std::find_if(locales.begin(), locales.end(),
                           [&](const Locale& locale) { return locale.languageLocale == code; });
    if (it != locales.end()) ChangeLocale(*it, false);
}

std::string LocaleManager::getSystemLanguage() {
    return LanguageCodeFor(engine::Device::Language());
}

std::string LocaleManager::LanguageCodeFor(std::string_view deviceLanguage) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kCodes = {{
        {"Danish", "DA"},
        {"German", "DE"},
        {"English", "EN"},
        {"Spanish", "ES"},
        {"French", "FR"},
        {"Italian", "IT"},
        {"Dutch", "NL"},
        {"Norwegian", "NO"},
        {"Portuguese", "PT"},
        {"Russian", "RU"},
        {"Swedish", "SV"},
        {"Turkish", "TR"},
        {"Vietnamese", "VI"},
    }};
    for (const auto& [name, code] : kCodes) {
        // A part of the name is enough: "Swiss German" contains "German" and gives "DE". An empty
        // name contains none of them and falls through to "EN".
        if (deviceLanguage.find(name) != std::string_view::npos) return std::string(code);
    }
    return "EN";
}

std::string LocaleManager::TablePath(std::string_view languageLocale) {
    std::string code(languageLocale);
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return "Locales/strings-" + code;
}

engine::Result<std::string> LocaleManager::LoadTextResource(std::string_view path) {
    return engine::Resources::LoadText(path);
}

}  // namespace game

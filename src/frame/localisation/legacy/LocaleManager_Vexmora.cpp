/*
 * Keeps the text table and text scale of one current language and tells listeners when they
 * change. init creates the object, and Awake restores the stored language, or the device's on the
 * first launch, through ChangeLocale. ChangeLocale is the central step: it stores the choice,
 * loads and parses the table and then raises OnLocaleChangedEvent. Text components answer the
 * event by looking up their id again with FindEntry. The static setters hold no state and pass
 * their arguments to the text component on the target.
 */
#include "frame/localisation/legacy/LocaleManager_Vexmora.h"

#include <array>
#include <cctype>
#include <utility>

#include "base/Constants.h"
#include "engine/codec/Xml.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/device/Device.h"
#include "engine/render/text/Font.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/widgets/Text.h"
#include "frame/localisation/legacy/LocaleText_Vexmora.h"

namespace game {

namespace {

using Locales = LocaleManager_Vexmora::Locales;
using Scales = LocaleManager_Vexmora::LocaleTextScales;

// The scale needs its own column because several languages share a value (DA and NL are both 90),
// so a language cannot be told from its scale.
struct Row {
    Locales locale;
    std::string_view name;
    Scales scale;
};

// LocaleName and ScaleOf index this table with the enum value and do not look at the `locale`
// column. The rows must therefore stay in the order of Locales: ZHsi has value 12 and must be the
// row at index 12. A new language needs an enum value, a scale, a row and a higher kLanguageCount.
constexpr std::array<Row, LocaleManager_Vexmora::kLanguageCount> kRows = {{
    {Locales::EN, "EN", Scales::EN},       {Locales::DA, "DA", Scales::DA},
    {Locales::NL, "NL", Scales::NL},       {Locales::FI, "FI", Scales::FI},
    {Locales::FR, "FR", Scales::FR},       {Locales::DE, "DE", Scales::DE},
    {Locales::IT, "IT", Scales::IT},       {Locales::JA, "JA", Scales::JA},
    {Locales::KO, "KO", Scales::KO},       {Locales::NO, "NO", Scales::NO},
    {Locales::PT, "PT", Scales::PT},       {Locales::RU, "RU", Scales::RU},
    {Locales::ZHsi, "ZHsi", Scales::ZHsi}, {Locales::ZHtr, "ZHtr", Scales::ZHtr},
    {Locales::ES, "ES", Scales::ES},       {Locales::SV, "SV", Scales::SV},
    {Locales::AR, "AR", Scales::AR},       {Locales::CS, "CS", Scales::CS},
    {Locales::TH, "TH", Scales::TH},       {Locales::IN, "IN", Scales::IN},
    {Locales::VI, "VI", Scales::VI},       {Locales::HU, "HU", Scales::HU},
    {Locales::RO, "RO", Scales::RO},       {Locales::SK, "SK", Scales::SK},
    {Locales::PL, "PL", Scales::PL},       {Locales::EL, "EL", Scales::EL},
    {Locales::TR, "TR", Scales::TR},       {Locales::HE, "HE", Scales::HE},
    {Locales::MS, "MS", Scales::MS},
}};

constexpr const char* kLastSelectedKey = "LastSelectedLanguage";
constexpr const char* kLaunchCountKey = "launchCount";

// Turns a stored number into a language, with EN for anything outside 0 to 28. That covers the -1
// Awake uses for a missing key, and it keeps the table lookups within bounds.
Locales FromStored(int value) {
    return value >= 0 && value < LocaleManager_Vexmora::kLanguageCount ? static_cast<Locales>(value)
                                                                       : Locales::EN;
}

// Shared by the static setters: looks up the text component on the target and runs the call on it
// if there is one.
template <class Call>
void Forward(engine::GameObject& target, Call call) {
    if (auto* text = target.GetComponent<LocaleText_Vexmora>()) call(*text);
}

}  // namespace

std::string_view LocaleManager_Vexmora::LocaleName(Locales locale) {
    return kRows[static_cast<std::size_t>(locale)].name;
}

LocaleManager_Vexmora::LocaleTextScales LocaleManager_Vexmora::ScaleOf(Locales locale) {
    return kRows[static_cast<std::size_t>(locale)].scale;
}

// ZHsi gives "Locales/Strings-ZHSI".
std::string LocaleManager_Vexmora::TablePath(Locales locale) {
    std::string suffix(LocaleName(locale));
    // std::toupper is undefined for negative values, hence the cast to unsigned char first.
    for (char& c : suffix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "Locales/Strings-" + suffix;
}

// Both conditions count: the flag can outlive the object, and when the handle no longer holds a
// manager a new one is made.
void LocaleManager_Vexmora::init() {
    if (isInitialized && instance) return;
    engine::GameObject& object = engine::GameObject::Create("LocaleManager");
    object.AddComponent<LocaleManager_Vexmora>();
    isInitialized = true;
    engine::DontDestroyOnLoad(object);
}

// Clears the flag and the handle but does not destroy the object or remove event listeners.
void LocaleManager_Vexmora::ResetStatics() {
    isInitialized = false;
    instance.Reset();
}

void LocaleManager_Vexmora::Awake() {
    // Must come before ChangeLocale: its event makes the text components read the table and the
    // scale through this handle.
    instance = this;
    // On the first launch the device's language becomes the stored one. The counter is then set to
    // 1, so later starts keep the stored language even if the device's has changed.
    if (engine::Prefs::GetInt(kLaunchCountKey, 0) == 0) {
        engine::Prefs::SetInt(kLastSelectedKey, static_cast<int>(getSystemLanguage()));
        engine::Prefs::SetInt(kLaunchCountKey, 1);
    }
    ChangeLocale(FromStored(engine::Prefs::GetInt(kLastSelectedKey, -1)));
    totalLanguage = kLanguageCount;
}

// Reads the "string" children of the root in document order, keeping duplicates. A missing
// ScaleFactor means 1, while an unreadable one rejects the whole table with the entry's name in
// the reason. A well-formed document without such children gives an empty table, not a failure.
engine::Result<std::vector<LocaleManager_Vexmora::Entry>> LocaleManager_Vexmora::ParseTable(
    std::string_view text) {
    auto document = engine::XmlDocument::Parse(text);
    if (!document) return engine::Fail(document.error());
    std::vector<Entry> entries;
    for (const engine::XmlNode& node : document->Root().Children("string")) {
        Entry entry{node.Attribute("name"), node.Text(), 1};
        if (node.HasAttribute("ScaleFactor")) {
            auto factor = Constants::FloatParseHandle(node.Attribute("ScaleFactor"));
            if (!factor) return engine::Fail("string " + entry.name + ": ScaleFactor " + factor.error());
            entry.scaleFactor = *factor;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The choice is stored even when its table cannot be loaded. Language, scale and table are all
// replaced before the event, because listeners read them while it runs. The event is raised after
// a failed load too, which is what makes the texts on screen go blank.
void LocaleManager_Vexmora::ChangeLocale(Locales locale) {
    engine::Prefs::SetInt(kLastSelectedKey, static_cast<int>(locale));
    currentLocale = locale;
    currentLocaleScale = ScaleOf(locale);
    // The two Chinese tables share their ideographs; each is drawn in its own region's shapes.
    engine::Font::UseHanFaceOf(locale == Locales::JA     ? "ja"
                               : locale == Locales::KO   ? "ko"
                               : locale == Locales::ZHtr ? "zh-Hant"
                                                         : "zh-Hans");
    const std::string path = TablePath(locale);
    auto text = engine::Resources::LoadText(path);
    // A failed load is turned into a failed table, so that both kinds of error end in the one
    // warning below.
    auto table = text ? ParseTable(*text) : engine::Result<std::vector<Entry>>(engine::Fail(text.error()));
    if (table) {
        xDocLocale = std::move(table).value();
    } else {
        // Texts of this set then show nothing rather than another language's words.
        engine::Log::Warning("text-mesh table " + path + ": " + table.error());
        xDocLocale.clear();
    }
    OnLocaleChangedEvent.Invoke(locale);
}

// Goes through the enum order and starts over: after MS (28) comes EN.
void LocaleManager_Vexmora::ChangeToNextLocale() {
    const int next = static_cast<int>(currentLocale) + 1;
    ChangeLocale(next >= kLanguageCount ? Locales::EN : static_cast<Locales>(next));
}

LocaleManager_Vexmora::Locales LocaleManager_Vexmora::getSystemLanguage() {
    return LocaleForLanguageName(engine::Device::Language());
}

// Looks for each name inside the given text, so "English (US)" also gives EN; the first match in
// the list wins. Plain "Chinese" contains neither of the two Chinese names and gives EN. AR, TH,
// HE and MS have no name here, so they are not picked from the device's language but can still be
// set with ChangeLocale.
LocaleManager_Vexmora::Locales LocaleManager_Vexmora::LocaleForLanguageName(std::string_view englishName) {
    static constexpr std::array<std::pair<std::string_view, Locales>, 25> kNames = {{
        {"Czech", Locales::CS},
        {"Danish", Locales::DA},
        {"German", Locales::DE},
        {"Greek", Locales::EL},
        {"English", Locales::EN},
        {"Spanish", Locales::ES},
        {"Finnish", Locales::FI},
        {"French", Locales::FR},
        {"Hungarian", Locales::HU},
        {"Indonesian", Locales::IN},
        {"Italian", Locales::IT},
        {"Japanese", Locales::JA},
        {"Korean", Locales::KO},
        {"Dutch", Locales::NL},
        {"Norwegian", Locales::NO},
        {"Polish", Locales::PL},
        {"Portuguese", Locales::PT},
        {"Romanian", Locales::RO},
        {"Russian", Locales::RU},
        {"Slovak", Locales::SK},
        {"Swedish", Locales::SV},
        {"Turkish", Locales::TR},
        {"Vietnamese", Locales::VI},
        {"ChineseSimplified", Locales::ZHsi},
        {"ChineseTraditional", Locales::ZHtr},
    }};
    for (const auto& [name, locale] : kNames) {
        if (englishName.find(name) != std::string_view::npos) return locale;
    }
    return Locales::EN;
}

// A linear search for the exact id; of duplicate ids the first in the table wins.
const LocaleManager_Vexmora::Entry* LocaleManager_Vexmora::FindEntry(std::string_view txtID) const {
    for (const Entry& entry : xDocLocale) {
        if (entry.name == txtID) return &entry;
    }
    return nullptr;
}

std::optional<std::string> LocaleManager_Vexmora::GetLocaleString(std::string_view txtID) const {
    if (txtID.empty()) return std::nullopt;
    const Entry* entry = FindEntry(txtID);
    if (!entry || entry->text.empty()) return std::nullopt;
    return entry->text;
}

// "a b c d" with 2 gives "a b\nc d", since words are numbered from 0. With 0, a negative number or
// one past the last word there is no break. Two spaces in a row enclose an empty word, which
// counts in the numbering.
std::string LocaleManager_Vexmora::WrapBySpace(std::string_view comparingText, int placeToBreakLine) {
    std::string result;
    int index = 0;
    std::size_t start = 0;
    // The comparison includes the end of the text, so a trailing space yields one last empty word
    // and is kept.
    while (start <= comparingText.size()) {
        const std::size_t space = comparingText.find(' ', start);
        const std::size_t end = space == std::string_view::npos ? comparingText.size() : space;
        // `index` is the number of words already written, so the first word gets no separator.
        if (index > 0) result += index == placeToBreakLine ? "\n" : " ";
        result.append(comparingText.substr(start, end - start));
        ++index;
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    return result;
}

// The setters from here to SetLocaleFormattedString pass 0 as the wrap width, which means no
// wrapping. A text that was wrapped before needs WrapText again afterwards.
void LocaleManager_Vexmora::SetLocaleTextID(engine::GameObject& target, std::string_view txtID) {
    Forward(target, [&](LocaleText_Vexmora& text) { text.SetLocaleTextID(txtID, 0); });
}

void LocaleManager_Vexmora::SetLocaleFormattedTextID(engine::GameObject& target, std::string_view txtID,
                                                     std::string_view replaceKey,
                                                     std::string_view replaceValue) {
    Forward(target, [&](LocaleText_Vexmora& text) {
        text.SetLocaleFormattedTextID(txtID, replaceKey, replaceValue, 0);
    });
}

void LocaleManager_Vexmora::SetLocaleFormattedTextID(engine::GameObject& target, std::string_view txtID,
                                                     const std::vector<TextFormation_Vexmora>& list) {
    Forward(target, [&](LocaleText_Vexmora& text) { text.SetLocaleFormattedTextID(txtID, list, 0); });
}

void LocaleManager_Vexmora::SetLocaleString(engine::GameObject& target, std::string_view localeString,
                                            std::string_view txtID) {
    Forward(target, [&](LocaleText_Vexmora& text) { text.SetLocaleString(localeString, txtID, 0); });
}

void LocaleManager_Vexmora::SetLocaleFormattedString(engine::GameObject& target,
                                                     std::string_view localeString,
                                                     std::string_view replaceKey,
                                                     std::string_view replaceValue, std::string_view txtID) {
    Forward(target, [&](LocaleText_Vexmora& text) {
        text.SetLocaleFormattedString(localeString, replaceKey, replaceValue, txtID, 0);
    });
}

void LocaleManager_Vexmora::SetLocaleFormattedString(engine::GameObject& target,
                                                     std::string_view localeString,
                                                     const std::vector<TextFormation_Vexmora>& list,
                                                     std::string_view txtID) {
    Forward(target,
            [&](LocaleText_Vexmora& text) { text.SetLocaleFormattedString(localeString, list, txtID, 0); });
}

// Wraps the text the target shows now, so it belongs after the call that sets the text.
void LocaleManager_Vexmora::WrapText(engine::GameObject& target, float width,
                                     bool OverWriteCurrentWrapValue) {
    Forward(target, [&](LocaleText_Vexmora& text) { text.WrapText(width, OverWriteCurrentWrapValue); });
}

void LocaleManager_Vexmora::SetLocaleTextID(engine::Text& target, std::string_view txtID) {
    SetLocaleTextID(target.gameObject(), txtID);
}

void LocaleManager_Vexmora::SetLocaleTextID(engine::Transform& target, std::string_view txtID) {
    SetLocaleTextID(target.gameObject(), txtID);
}

}  // namespace game

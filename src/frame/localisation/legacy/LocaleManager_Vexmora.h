#pragma once
// The older, self-contained localisation of 3D text meshes: a fixed list of 29 languages, a text scale
// per language, per-text scale factors and word wrapping by measured width. It has its own tables,
// "Locales/Strings-" + the upper-cased language name (the main tables are "Locales/strings-"), and its
// own preferences keys. Nothing outside this folder uses it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "engine/core/objects/Component.h"
#include "frame/localisation/legacy/TextFormation_Vexmora.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class LocaleManager_Vexmora final : public engine::Component {
public:
    enum class Locales {
        EN,
        DA,
        NL,
        FI,
        FR,
        DE,
        IT,
        JA,
        KO,
        NO,
        PT,
        RU,
        ZHsi,
        ZHtr,
        ES,
        SV,
        AR,
        CS,
        TH,
        IN,
        VI,
        HU,
        RO,
        SK,
        PL,
        EL,
        TR,
        HE,
        MS,
    };
    // Text size in percent, under the same names.
    enum class LocaleTextScales {
        EN = 100,
        DA = 90,
        NL = 90,
        FI = 80,
        FR = 90,
        DE = 80,
        IT = 80,
        JA = 80,
        KO = 90,
        NO = 100,
        PT = 90,
        RU = 80,
        ZHsi = 90,
        ZHtr = 100,
        ES = 80,
        SV = 90,
        AR = 90,
        CS = 80,
        TH = 100,
        IN = 90,
        VI = 80,
        HU = 80,
        RO = 90,
        SK = 80,
        PL = 80,
        EL = 80,
        TR = 80,
        HE = 100,
        MS = 80,
    };
    static constexpr int kLanguageCount = 29;

    struct Entry {
        std::string name;
        std::string text;
        float scaleFactor = 1;
    };

    static inline bool isInitialized = false;
    static inline engine::Handle<LocaleManager_Vexmora> instance;
    static inline engine::Event<Locales> OnLocaleChangedEvent;

    std::vector<Entry> xDocLocale;
    Locales currentLocale = Locales::EN;
    LocaleTextScales currentLocaleScale = LocaleTextScales::EN;
    int totalLanguage = kLanguageCount;

    // Makes the manager's object once; it survives scene loads.
    static void init();

    void Awake() override;

    void ChangeLocale(Locales locale);
    void ChangeToNextLocale();
    static Locales getSystemLanguage();
    // The language for a device language's English name; EN for any other.
    static Locales LocaleForLanguageName(std::string_view englishName);
    static std::string_view LocaleName(Locales locale);
    static LocaleTextScales ScaleOf(Locales locale);

    // The entry of that id, or null; the id's text, or nothing when the id is empty, absent or empty.
    const Entry* FindEntry(std::string_view txtID) const;
    std::optional<std::string> GetLocaleString(std::string_view txtID) const;
    // The words joined by single spaces, with a line break before the word numbered placeToBreakLine.
    static std::string WrapBySpace(std::string_view comparingText, int placeToBreakLine);

    // Reads a table in this set's format; a reason when it is not one.
    static engine::Result<std::vector<Entry>> ParseTable(std::string_view text);
    static std::string TablePath(Locales locale);

    // Forwarders: nothing happens when the target carries no LocaleText_Vexmora.
    static void SetLocaleTextID(engine::GameObject& target, std::string_view txtID);
    static void SetLocaleFormattedTextID(engine::GameObject& target, std::string_view txtID,
                                         std::string_view replaceKey, std::string_view replaceValue);
    static void SetLocaleFormattedTextID(engine::GameObject& target, std::string_view txtID,
                                         const std::vector<TextFormation_Vexmora>& list);
    static void SetLocaleString(engine::GameObject& target, std::string_view localeString,
                                std::string_view txtID);
    static void SetLocaleFormattedString(engine::GameObject& target, std::string_view localeString,
                                         std::string_view replaceKey, std::string_view replaceValue,
                                         std::string_view txtID);
    static void SetLocaleFormattedString(engine::GameObject& target, std::string_view localeString,
                                         const std::vector<TextFormation_Vexmora>& list,
                                         std::string_view txtID);
    static void WrapText(engine::GameObject& target, float width, bool OverWriteCurrentWrapValue);
    static void SetLocaleTextID(engine::Text& target, std::string_view txtID);
    static void SetLocaleTextID(engine::Transform& target, std::string_view txtID);

    // Tests: forget the manager.
    static void ResetStatics();
};

}  // namespace game

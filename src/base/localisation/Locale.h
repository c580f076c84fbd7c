#pragma once
// One language of the language list. Direction, scale and line spacing are carried for the list's
// sake only: every language is laid out left to right at the authored size.

#include <string>

namespace game {

struct Locale {
    enum class LanguageType { RTL = 0, LTR = 1 };

    std::string languageName;    // stored as "CurrentLanguage"; unique within the list
    std::string languageTitle;   // what the player reads
    std::string languageLocale;  // table code such as "EN"
    LanguageType languageType = LanguageType::LTR;
    float languageScaleFactor = 1;
    std::string languageFlag;  // resource path of the flag picture; empty for none
    bool isAvailable = true;
    int languageLineSpacing = 100;

    bool operator==(const Locale&) const = default;
};

}  // namespace game

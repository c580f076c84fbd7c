#pragma once
// A language with its own font, kept for languages whose script the packaged font lacks; nothing
// makes or reads one yet.

#include <string>
#include <utility>

namespace game {

struct IndianlanguagesDetails {
    int id = 0;
    std::string LanguageName;
    std::string languageLocale;
    std::string LanguageFont;  // a font file

    IndianlanguagesDetails(int id_, std::string name, std::string locale, std::string font)
        : id(id_),
          LanguageName(std::move(name)),
          languageLocale(std::move(locale)),
          LanguageFont(std::move(font)) {}
};

}  // namespace game

#pragma once
// Putting translated text on UI text elements from code. A text id without a translation never clears
// what the element shows: the authored text is the fallback. The table text "@" shows an empty text.

#include <optional>
#include <string>
#include <string_view>

#include "base/localisation/TextFormation.h"

namespace engine {
class Text;
class TextMesh;
}  // namespace engine

namespace game {

class Locale_FormattedText;

class LocalizationExtention {
public:
    static void setText(engine::Text& txt, std::string_view text);
    static void setText(engine::TextMesh& txt, std::string_view text);
    // The current table's text of the id; empty when there is none or no language manager yet.
    static std::string GetTextFromID(std::string_view txtID);

    // Shows the id's text and records the id on the element's LocaleText_uGUI, so a language change
    // translates it again.
    static void setTextWithID(engine::Text& txt, std::string_view txtID);
    // The same with placeholders filled in; the values are recorded with the id so a language change
    // fills them in again instead of showing the bare placeholders.
    static void setFormattedTextWithID(engine::Text& txt, std::string_view txtID,
                                       const TextFormation& formation,
                                       const TextFormation* formation2 = nullptr);
    // The text-mesh forms: as for a UI text, except that "@" is shown as it stands, with one placeholder.
    static void setTextWithID(engine::TextMesh& txt, std::string_view txtID);
    static void setFormattedTextWithID(engine::TextMesh& txt, std::string_view txtID,
                                       const TextFormation& formation);

    // The id recorded on the element's LocaleText_uGUI; nothing when it has none.
    static std::optional<std::string> GetTextID(const engine::Text& txt);

    // Stores id, value and key in the element's Locale_FormattedText and, when the element is shown,
    // translates it at once; nothing when it has no such component.
    static void setTextWithkey(engine::Text& txt, std::string_view txtId, std::string_view value,
                               std::string_view key);
    static void setTextWithkey(Locale_FormattedText& formatted, std::string_view txtId,
                               std::string_view value, std::string_view key);
};

}  // namespace game

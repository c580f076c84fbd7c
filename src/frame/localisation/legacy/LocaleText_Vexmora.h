#pragma once
// A text mesh of the older localisation set: shows its id's text in the set's language at the
// language's scale and the text's own scale factor, wrapped to a width when it has one.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/objects/Component.h"
#include "frame/localisation/legacy/TextFormation_Vexmora.h"

namespace engine {
class Text;
}

namespace game {

class LocaleText_Vexmora final : public engine::Component {
public:
    std::string TxtID;
    float TextWrapWidth = 0;  // 0: no wrapping
    float textFontSize = 0;   // 0 at wake: the mesh's own size

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetLocaleTextID(std::string_view txtID, float textWrapWidth);
    void SetLocaleFormattedTextID(std::string_view txtID, std::string_view replaceKey,
                                  std::string_view replaceValue, float textWrapWidth);
    void SetLocaleFormattedTextID(std::string_view txtID, const std::vector<TextFormation_Vexmora>& list,
                                  float textWrapWidth);
    void SetLocaleFormattedTextID_DefaultWrap(std::string_view txtID, std::string_view replaceKey,
                                              std::string_view replaceValue);
    void SetLocaleString(std::string_view localeString, std::string_view txtID, float textWrapWidth);
    void SetLocaleFormattedString(std::string_view localeString, std::string_view replaceKey,
                                  std::string_view replaceValue, std::string_view txtID, float textWrapWidth);
    void SetLocaleFormattedString(std::string_view localeString,
                                  const std::vector<TextFormation_Vexmora>& list, std::string_view txtID,
                                  float textWrapWidth);
    void SetLocaleStringWithWrap(std::string_view localeString);
    std::optional<std::string> GetLocaleString(std::string_view txtID) const;
    void WrapText(float textWrapWidth, bool OverWriteCurrentWrapValue);
    void WrapText();

private:
    engine::Text* Mesh() const;
    // The text of an id with its replacements, or nothing (the mesh left empty) when there is none.
    bool ShowID(std::string_view txtID, const std::vector<TextFormation_Vexmora>& list, float textWrapWidth,
                bool keepWidth);
    void ShowString(std::string_view localeString, const std::vector<TextFormation_Vexmora>& list,
                    std::string_view txtID, float textWrapWidth);
    int BaseFontSize() const;
    void Wrap(float width);

    engine::Subscription changed_;
};

}  // namespace game

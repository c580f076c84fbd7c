#pragma once
// Remembers a text's authored font while "Hindi" is current, and gives it back afterwards. The font
// is recorded the first time Hindi becomes current for the text only.

#include <string>

#include "engine/core/objects/Component.h"

namespace engine {
class Text;
}

namespace game {

struct Locale;

class ManageFontType final : public engine::Component {
public:
    std::string originalFont;

    static void ApplyForLanguage(engine::Text& text, const Locale& locale);
};

}  // namespace game

/*
 * The component's presence is the mark that a font was recorded: Hindi adds it once, so a repeated
 * call cannot overwrite the font, and other languages restore from it.
 */
#include "base/localisation/ManageFontType.h"

#include "base/localisation/Locale.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Text.h"

namespace game {

void ManageFontType::ApplyForLanguage(engine::Text& text, const Locale& locale) {
    engine::GameObject& object = text.gameObject();
    auto* recorded = object.GetComponent<ManageFontType>();
    if (locale.languageName == "Hindi") {
        if (!recorded) object.AddComponent<ManageFontType>().originalFont = text.font;
    } else if (recorded) {
        text.font = recorded->originalFont;
    }
}

}  // namespace game

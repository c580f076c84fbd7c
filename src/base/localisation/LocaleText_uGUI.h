#pragma once
// Keeps a UI text translated: on enable and on every language change it shows the text of its id.
// Without an id it takes the id whose current text is what the element shows, so authored texts
// translate themselves. A text without a translation keeps what it shows.

#include <optional>
#include <string>
#include <string_view>

#include "base/localisation/TextFormation.h"
#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace engine {
class Text;
}

namespace game {

struct Locale;

class LocaleText_uGUI final : public engine::Component {
public:
    std::string txtID;
    engine::Handle<engine::Text> thisText;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The id code has shown on this element, and the placeholder values it filled in, if any.
    void RecordID(std::string_view id);
    void RecordID(std::string_view id, const TextFormation& formation, const TextFormation* formation2);

private:
    void OnLocaleChanged(const Locale& locale);
    void Translate();

    std::optional<TextFormation> formation_;
    std::optional<TextFormation> formation2_;
    engine::Subscription localeChanged_;
};

}  // namespace game

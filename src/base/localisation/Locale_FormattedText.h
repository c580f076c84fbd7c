#pragma once
// A UI text with one placeholder: shows the id's text with `key` replaced by `value` when it starts and
// on every language change, so the value survives the change.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace engine {
class Text;
}

namespace game {

struct Locale;

class Locale_FormattedText final : public engine::Component {
public:
    std::string txtID;
    std::string key;  // in practice "###"
    std::string value;
    engine::Handle<engine::Text> thisText;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Translates again now, as a language change would.
    void setText();

private:
    engine::Subscription localeChanged_;
    bool started_ = false;
};

}  // namespace game

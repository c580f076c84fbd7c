#pragma once
// A placeholder of a translated text and what replaces it; the game writes its placeholders as "###".

#include <string>
#include <utility>

namespace game {

struct TextFormation {
    std::string Key;
    std::string Value;

    TextFormation() = default;
    TextFormation(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}

    // `text` with every occurrence of Key replaced by Value; unchanged when Key is empty or absent.
    std::string ApplyTo(std::string text) const {
        if (Key.empty()) return text;
        for (std::size_t at = text.find(Key); at != std::string::npos;
             at = text.find(Key, at + Value.size())) {
            text.replace(at, Key.size(), Value);
        }
        return text;
    }
};

}  // namespace game

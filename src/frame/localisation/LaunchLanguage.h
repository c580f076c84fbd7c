#pragma once
// `corridors --language NAME`: starts the game in a language of the language list, as if the player had
// picked it on the language screen (so neither the loading scene nor the first start switches to the
// device's language). For screenshots and scripts in every language.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace game {

class LaunchLanguage {
public:
    // Takes "--language NAME" out of `args`; fails on a missing name or one the list does not hold.
    static engine::Result<std::optional<std::string>> TakeOptions(std::vector<std::string>& args);
    // Stores the language as the chosen one; call once the preferences are open.
    static void Apply(const std::string& languageName);
    static std::string Help();
};

}  // namespace game

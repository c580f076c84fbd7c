#pragma once
// A placeholder and its value for the older text-mesh texts.

#include <string>
#include <utility>

namespace game {

struct TextFormation_Vexmora {
    std::string Key;
    std::string Value;

    TextFormation_Vexmora(std::string key, std::string value)
        : Key(std::move(key)), Value(std::move(value)) {}
};

}  // namespace game

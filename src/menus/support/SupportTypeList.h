#pragma once
// The support form's drop-down of request types: a caption showing the chosen option and a list that a
// tap on the caption opens; choosing an option closes it and tells the form.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/objects/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class SupportTypeList final : public engine::Component {
public:
    engine::Handle<engine::Text> captionText;
    engine::Handle<engine::GameObject> list;
    // The list's rows "Option0", "Option1"...; a row beyond the options is hidden.
    std::vector<engine::Handle<engine::GameObject>> items;
    std::vector<std::string> options;
    int value = 0;
    std::function<void(int)> onValueChanged;

    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void RefreshShownValue();
    void Toggle();
    // Chooses an option as a tap on its row does; out of range is ignored.
    void Choose(int index);
};

}  // namespace game

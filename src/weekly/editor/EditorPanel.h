#pragma once
// The editor's controls: text fields, toggles and buttons along the left edge, the number rows of
// manual groups and obstacles, and the status and count lines, all writing into `Manager` and kept
// in step with it every frame.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/objects/Component.h"
#include "engine/ui/widgets/Text.h"

namespace game {

class Manager;

class EditorPanel final : public engine::Component {
public:
    engine::Handle<Manager> manager;
    engine::Handle<engine::Text> statusText;
    engine::Handle<engine::Text> countText;
    engine::Handle<engine::Text> serverText;
    engine::Handle<engine::GameObject> statusPanel;
    engine::Handle<engine::GameObject> loadingObj;

    struct ToggleLabel {
        engine::Handle<engine::Text> text;
        std::string name;
        bool Manager::*state;
    };
    std::vector<ToggleLabel> toggles;

    // Builds the controls under `parent` for `editor`.
    static EditorPanel& Build(engine::GameObject& parent, Manager& editor);

    void LateUpdate() override;
};

}  // namespace game

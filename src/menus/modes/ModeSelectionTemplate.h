#pragma once
// The "ModeSelection" screen template.

namespace game {

class ModeSelectionTemplate {
public:
    static void Register();
};

}  // namespace game

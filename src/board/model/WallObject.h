#pragma once
// The switchable wall piece on one side of a cell. The board component mirrors it onto the drawn wall;
// the rules only ask whether it stands.

namespace game {

struct WallObject {
    bool active = true;  // true: the side is closed

    void SetActive(bool value) { active = value; }
};

}  // namespace game

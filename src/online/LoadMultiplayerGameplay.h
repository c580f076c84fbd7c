#pragma once
// Loads a two-player match's board: decides the level and its folder (the room's against a person; a
// first-matches or drawn one against the computer), then replaces the matchmaking screen by the board
// with its match parts, starts the connection watch, and removes itself.

#include <string_view>

#include "base/ProfileEnums.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"

namespace game {

class LoadMultiplayerGameplay final : public engine::Component {
public:
    // The mode a room names; ClassicMode for a name of none.
    static GameModes GetModeFromStringName(std::string_view modeString);

    struct Choice {
        GameModes mode = GameModes::MultiplayerMode;
        int level = 1;
    };
    // The computer's level: the first `firstMatches` matches play levels 1, 2, 3... of the computer's own
    // folder; later ones a drawn level of the one- or two-start folder.
    static Choice ComputerChoice(int playedSoFar, int firstMatches, float doubleStartProbability, float draw,
                                 int levelsInMode, int levelDraw);

    void OnEnable() override;
    void Start() override;

private:
    engine::Routine Open();
};

}  // namespace game

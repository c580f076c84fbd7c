/*
 * Defines the profile's enumerations with explicit numbers and turns a GameModes value into its
 * text. Both the numbers and the texts are used outside the running code, so an existing entry
 * must keep its number and its spelling, and a new mode needs a number of its own and a case in
 * GameModesName.
 */
#pragma once
// The profile's enumerations, with the numbers stored files and peers use.

namespace game {

enum class GameModes {
    ClassicMode = 0,
    EnemyMode = 1,
    DailyChallangeMode = 2,
    WeeklyChallengeMode = 3,
    MultiplayerMode = 4,
    SlipperyMode = 5,
    TrapMode = 6,
    MultiplayerMode2 = 7,
    MultiplayerModeAI = 8,
    HardMode = 9,
    NotDefined = 10,
};

// The numbers do not follow difficulty: Medium is 2 and Hard is 1, so levels must not be ranked by
// comparing values.
enum class LevelType { Easy = 0, Hard = 1, Medium = 2, Bonus = 3, NoLevel = 4 };
enum class GameType { NormalMode = 0, OwnPuzzleMode = 1 };
// Numbering starts at 1, so a zero-initialised value matches no enumerator.
enum class PlayerType { Beginner = 1, Intermediate = 2, Expert = 3 };
enum class GameDataType { Coin = 0, HintPower = 1 };
enum class CoinType { freeCoins = 0, spentCoins = 1, purchasedCoins = 2 };

}  // namespace game

namespace game {

// The enumerator's own name, as preferences keys and log lines spell it.
constexpr const char* GameModesName(GameModes mode) {
    // There is no default case, which lets a compiler warn when an enumerator is left out.
    switch (mode) {
        case GameModes::ClassicMode:
            return "ClassicMode";
        case GameModes::EnemyMode:
            return "EnemyMode";
        case GameModes::DailyChallangeMode:
            // The spelling matches the enumerator; correcting it would change the preferences keys
            // built from it.
            return "DailyChallangeMode";
        case GameModes::WeeklyChallengeMode:
            return "WeeklyChallengeMode";
        case GameModes::MultiplayerMode:
            return "MultiplayerMode";
        case GameModes::SlipperyMode:
            return "SlipperyMode";
        case GameModes::TrapMode:
            return "TrapMode";
        case GameModes::MultiplayerMode2:
            return "MultiplayerMode2";
        case GameModes::MultiplayerModeAI:
            return "MultiplayerModeAI";
        case GameModes::HardMode:
            return "HardMode";
        case GameModes::NotDefined:
            return "NotDefined";
    }
    // Reached only by a number outside the enumerators, such as 42 cast to GameModes.
    return "NotDefined";
}

}  // namespace game

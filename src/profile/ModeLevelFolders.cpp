/*
 * Finds a mode's level folder in a small fixed table, falling back to the classic folder when the
 * mode has no row.
 */
#include "profile/ModeLevelFolders.h"

#include <array>
#include <utility>

namespace game {

namespace {

// The row count is part of the type, so a new row needs the 7 raised too.
constexpr std::array<std::pair<GameModes, std::string_view>, 7> kFolders{{
    {GameModes::EnemyMode, "Levels-Enemy/"},
    {GameModes::SlipperyMode, "Levels-Slippery/"},
    {GameModes::TrapMode, "Levels-Trap/"},
    {GameModes::HardMode, "Levels-Hard/"},
    {GameModes::MultiplayerMode, "Levels-Multiplayer/"},
    {GameModes::MultiplayerMode2, "Levels-Multiplayer2/"},
    {GameModes::MultiplayerModeAI, "Levels-MultiplayerAI/"},
}};

}  // namespace

std::string_view ModeLevelFolders::Of(GameModes mode) {
    for (const auto& [folderMode, folder] : kFolders) {
        if (folderMode == mode) return folder;
    }
    return Classic;
}

}  // namespace game

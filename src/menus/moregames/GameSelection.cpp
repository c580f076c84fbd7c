/*
 * Lets an icon slot take the selection frame when its object name matches the announced game id.
 * The slot listens only while enabled and hands the framing to the main more-games screen.
 */
#include "menus/moregames/GameSelection.h"

#include <algorithm>
#include <cctype>

#include "engine/core/objects/GameObject.h"
#include "menus/moregames/MoreGamesMainMenu.h"

namespace game {

namespace {

std::string Upper(std::string text) {
    // toupper needs a value in the unsigned char range; a negative char would be undefined
    // behaviour.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

void GameSelection::OnEnable() {
    selection_ = MoreGamesMainMenu::GameSelection.Subscribe(
        [this](const std::string& id, const std::string& section) { SelectionPopupSet(id, section); });
}

void GameSelection::OnDisable() {
    selection_.Reset();
}

void GameSelection::SelectionPopupSet(const std::string& GameId, const std::string& SelectedSectionName) {
    // Every enabled slot hears each call, so the others drop out here.
    if (Upper(gameObject().name()) != Upper(GameId)) return;
    if (MoreGamesMainMenu* screen = MoreGamesMainMenu::instance(MoreGamesKind::MainMenu))
        screen->GameSelectionImageSet(gameObject(), SelectedSectionName);
}

}  // namespace game

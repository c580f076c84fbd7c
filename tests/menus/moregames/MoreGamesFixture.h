#pragma once
// The game from launch with a house-ad catalogue already downloaded: the controller's lists are set
// and the named games' icons and banners sit in the cache, so a more-games screen opened over the
// menu finds them as after a real download.

#include <string>
#include <vector>

#include "../MenuFixture.h"
#include "engine/core/objects/GameObject.h"
#include "menus/housead/SpotAdController.h"
#include "menus/moregames/MoreGamesMainMenu.h"

namespace game::testing {

class MoreGamesFixture : public MenuFixture {
protected:
    // Games "G0".."G<n-1>" in the general list and "K0".."K<kids-1>" in the kids list, all in the
    // downloaded catalogue, with cached icons and banners.
    void Catalogue(int games, int kids = 2);
    SpotAdController& Ads() const { return *SpotAdController::instance(); }
    // Opens the screen of that kind over the menu and lets its start-up build the portrait pages.
    MoreGamesMainMenu& Open(MoreGamesKind kind = MoreGamesKind::MainMenu);
    // Turns the screen and lets the timed re-layout run.
    void Turn(bool landscape);
    // The strip's pages (its children named "Content<j>").
    static int Pages(const engine::RectTransform* strip);
    // The named child of the open screen, searched through the whole tree.
    engine::GameObject* Named(const std::string& name) const;
    // Swipes in screen pixels across the middle of the window of the current tab's strip.
    void SwipeBy(MoreGamesMainMenu& screen, float dx, bool insideWindow = true);
    // Frames of `seconds` with input open again afterwards.
    void Settle(double seconds = 1);
};

}  // namespace game::testing

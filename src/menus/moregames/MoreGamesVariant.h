#pragma once
// The four more-games screens differ only in data: the rows of their page templates, page widths and
// strip heights, the swipe threshold, the sounds, and whether they show the packaged catalogue
// (offline) or carry the desktop-store arrows. One screen class reads its row of this table.

#include <string>
#include <vector>

#include "frame/stack/ButtonPress.h"

namespace game {

enum class MoreGamesKind { MainMenu, Offline, Windows, OfflineWindows };

// How a tab's page dots and arrows appear for its page count.
enum class MoreGamesDots {
    Always,          // one dot per page; a single dot has its image switched off
    OnlyMany,        // dots only for two pages or more; the arrows show with them
    HideContainers,  // a single page hides the dot rows and the arrows
};

struct MoreGamesVariant {
    MoreGamesKind kind;
    const char* component;   // as the crash lines and logs name it
    const char* screenName;  // the template
    std::vector<std::string> portraitRows;
    int portraitRowSlots;
    std::vector<std::string> landscapeRows;
    int landscapeRowSlots;
    float portraitPageWidth;
    float portraitStripHeight;
    float landscapePageWidth;
    float landscapeStripHeightParent;
    float landscapeStripHeightChild;
    float swipeThreshold;
    bool offline;  // packaged catalogue in the general tab, tab bar or heading, "MoreGamesOpen"
    bool store;    // the desktop-store edition: arrows, silent first icon tap, landscape at once
    MoreGamesDots dots;
    ButtonSound bannerSound;  // the banner and close buttons

    int portraitSlots() const { return static_cast<int>(portraitRows.size()) * portraitRowSlots; }
    int landscapeSlots() const { return static_cast<int>(landscapeRows.size()) * landscapeRowSlots; }

    static const MoreGamesVariant& Of(MoreGamesKind kind);
    // Pages needed for `games` icons at `slots` a page; none for no games.
    static int PagesFor(int games, int slots);
};

}  // namespace game

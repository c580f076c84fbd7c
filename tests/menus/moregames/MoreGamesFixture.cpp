/*
 * Builds a house-ad catalogue without a download, opens a more-games screen over the menu and
 * drives it with turns and swipes. Catalogue fills the lists of the shared SpotAdController and
 * the image cache, so it has to run before Open, which spawns a screen that reads them. Open, Turn
 * and SwipeBy each end in Settle, which runs the frames and then reopens input, so a test can act
 * again at once. Pages and Named read the resulting object tree.
 */
#include "MoreGamesFixture.h"

#include <functional>

#include "engine/codec/ImageData.h"
#include "engine/input/SwipeDetector.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/housead/SpotAdCache.h"

namespace game::testing {

namespace {

// A 4 x 4 picture at four bytes a pixel needs 64 bytes, and each is 200, alpha included.
engine::Bytes TinyPng() {
    engine::Bytes rgba(4 * 4 * 4, 200);
    return *engine::ImageData(4, 4, rgba).EncodePng();
}

SpotAdDetails Row(const std::string& id, const std::string& type) {
    SpotAdDetails row;
    row.GameId = id;
    row.GameName = "Name " + id;
    row.IconName = id + ".png";
    row.BannerName = id + "_banner.png";
    row.PackageName = "com.example." + id;
    row.GameType = type;
    return row;
}

}  // namespace

void MoreGamesFixture::Catalogue(int games, int kids) {
    SpotAdController& ads = Ads();
    // Cleared first, so a second call replaces the catalogue instead of adding to it.
    ads.SpotAdDataList.clear();
    ads.ParentGameList.clear();
    ads.ChildGameList.clear();
    const engine::Bytes png = TinyPng();
    const auto add = [&](const std::string& id, const std::string& type, std::vector<SpotAdDetails>& list) {
        const SpotAdDetails row = Row(id, type);
        ads.SpotAdDataList.push_back(row);
        list.push_back(row);
        // A failed ASSERT_TRUE returns from this lambda only, so the loops below carry on with the
        // next game.
        ASSERT_TRUE(spot_ad::WriteReversed(spot_ad::CachePath("Icon", row.IconName), png));
        ASSERT_TRUE(spot_ad::WriteReversed(spot_ad::CachePath("Banner", row.BannerName), png));
    };
    for (int i = 0; i < games; ++i) add("G" + std::to_string(i), "GAME", ads.ParentGameList);
    for (int i = 0; i < kids; ++i) add("K" + std::to_string(i), "KIDS", ads.ChildGameList);
    ads.IsSpotAdAvailable = true;
    ads.IsKidsIconDownloaded = kids > 0;
}

MoreGamesMainMenu& MoreGamesFixture::Open(MoreGamesKind kind) {
    StackManager::Instance()->SpawnUIScreen(MoreGamesVariant::Of(kind).screenName, false, true);
    Settle(1);
    MoreGamesMainMenu* screen = MoreGamesMainMenu::instance(kind);
    EXPECT_NE(screen, nullptr);
    return *screen;
}

void MoreGamesFixture::Turn(bool landscape) {
    if (landscape) {
        engine::Screen::SetSize(960, 540);
    } else {
        engine::Screen::SetSize(540, 960);
    }
    Settle(1.5);
}

void MoreGamesFixture::Settle(double seconds) {
    Advance(seconds);
    // Reopened after the frames and not before them, because what runs in those frames may shut
    // input again.
    InputController::ResetGate();
}

int MoreGamesFixture::Pages(const engine::RectTransform* strip) {
    int pages = 0;
    if (!strip) return 0;
    // Only active children whose name starts with "Content" count, so a hidden page is left out.
    for (const engine::GameObject* child : strip->gameObject().children())
        pages += child->name().rfind("Content", 0) == 0 && child->activeSelf() ? 1 : 0;
    return pages;
}

engine::GameObject* MoreGamesFixture::Named(const std::string& name) const {
    engine::GameObject* found = nullptr;
    // A std::function, because the lambda has to call itself. The walk is depth first, and once
    // something is found the remaining calls return at once, so the first match wins.
    const std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& object) {
        if (found) return;
        if (object.name() == name) {
            found = &object;
            return;
        }
        for (engine::GameObject* child : object.children()) visit(*child);
    };
    for (const MoreGamesKind kind : {MoreGamesKind::MainMenu, MoreGamesKind::Offline, MoreGamesKind::Windows,
                                     MoreGamesKind::OfflineWindows})
        if (MoreGamesMainMenu* screen = MoreGamesMainMenu::instance(kind)) visit(screen->gameObject());
    return found;
}

void MoreGamesFixture::SwipeBy(MoreGamesMainMenu& screen, float dx, bool insideWindow) {
    const bool portrait = screen.CurrentOrientation == "Portrait";
    const bool parent = screen.SelectedSectionName == MoreGamesMainMenu::kParent;
    const engine::RectTransform* strip =
        portrait ? (parent ? screen.ParentContent.get() : screen.ChildContent.get())
                 : (parent ? screen.ParentContent_Landscape.get() : screen.ChildContent_Landscape.get());
    ASSERT_NE(strip, nullptr);
    // The strip's parent is the window it slides in, and that rectangle decides whether a swipe
    // counts as inside.
    const auto* window = strip->gameObject().parent()->GetComponent<engine::RectTransform>();
    const engine::Rect rect = window->worldRect();
    // The swipe is centred on the window: a dx of -30 starts 15 pixels right of the middle and
    // ends 15 left of it.
    const engine::Vector2 start{rect.center().x - dx / 2, rect.center().y};
    engine::Vector2 end{rect.center().x + dx / 2, rect.center().y};
    // Only the end point moves, to 40 pixels past the window's top edge. The sideways distance
    // stays dx, so the position alone can make the swipe fail.
    if (!insideWindow) end.y = rect.yMax() + 40;
    screen.SwipeStart({start, end});
    screen.SwipeEnd({start, end});
    Settle(0.5);
}

}  // namespace game::testing

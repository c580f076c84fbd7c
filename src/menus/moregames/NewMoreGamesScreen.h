#pragma once
// A more-games screen whose apps are fixed in its template: a kids tab and an other-apps tab, each a
// large banner of the chosen app over a grid of icons. An icon chooses its app (border, golden name,
// banner), the banner opens the app's store page with our campaign code. The last tab and each tab's
// last app are remembered, and a tab never opened carries a badge. Nothing in the menus opens it yet.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Screen.h"
#include "menus/housead/MoreAppsDetails.h"

namespace engine {
class GameObject;
}

namespace game {

class NewMoreGamesScreen final : public Screen {
public:
    static constexpr const char* kKidsName = "Kids_Games";
    static constexpr const char* kGamesName = "Other_Games";
    static constexpr const char* kLastLayoutKey = "MoreGames_LastSelected";
    static constexpr const char* kKidsAppKey = "Kids_lastSelectedAppName";
    static constexpr const char* kParentAppKey = "Parent_lastSelectedAppName";
    static constexpr const char* kKidsOpenedKey = "more_Games_KidsLayoutOpend";
    static constexpr const char* kGamesOpenedKey = "more_Games_GamesLayoutOpend";
    // The apps chosen on a first opening of each tab.
    static constexpr const char* kDefaultKidsApp = "Little Corridors";
    static constexpr const char* kDefaultParentApp = "Maze Box";

    engine::Handle<engine::GameObject> KidsLayout;
    engine::Handle<engine::GameObject> GamesLayout;
    engine::Handle<engine::GameObject> selectedLayout;
    std::vector<MoreAppsDetails> lst_MoreappsData;
    std::optional<MoreAppsDetails> currentSelectedData;

    void Awake() override;
    void OnEnable() override;

    void OnLayoutChangePressed(const std::string& layoutName);
    void OnGameIconClick(engine::GameObject& child);
    void OnGameBannerClick();
    void OnCloseButtonPressed();
    void MarkAsSelected(const std::string& AppName);

    // The store link of an app, with the campaign code for the app we are.
    static std::string StoreLinkFor(std::string_view googleUrl);
    static std::string CampaignCodeFor(std::string_view packageId);

private:
    void ActiveSelectedLayout();
    void OpenClickedBannerURL();
    void OnCloseClicked();
    // Stores the app as its tab's choice and moves the marks to it.
    void Show(const MoreAppsDetails& app);
    const MoreAppsDetails* AppNamed(std::string_view name) const;
    bool KidsShown() const;
};

}  // namespace game

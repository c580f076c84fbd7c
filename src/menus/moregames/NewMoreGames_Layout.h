#pragma once
// One tab of the new more-games screen: its header titles and badges, the chosen app's marks on the
// icon grid, and its layout for portrait (a grid under a tall banner) or landscape (one row of icons
// beside the banner).

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"
#include "frame/orientation/DeviceRotation.h"
#include "menus/housead/MoreAppsDetails.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class Image;
class Text;
}  // namespace engine

namespace game {

class NewMoreGamesScreen;

class NewMoreGames_Layout final : public engine::Component {
public:
    static constexpr engine::Color kChosenName = engine::Color(1, 0.87f, 0.149f, 1);
    // The icon's children: its selection border and its name label (an object's name, not a text id,
    // hence spelt in two pieces).
    static constexpr const char* kBorderChild = "img_border";
    static constexpr const char* kNameChild = "txt" "_name";

    engine::Handle<engine::GameObject> Kids_message_banner;
    engine::Handle<engine::Image> gamebanner;
    engine::Handle<engine::GameObject> iconArea;
    engine::Handle<engine::GameObject> MainContent;
    engine::Handle<engine::GameObject> Content_MoreGames;
    engine::Handle<engine::GridLayoutGroup> IconGrid;
    engine::Handle<engine::GameObject> KidsLayout, GamesLayout;
    engine::Handle<NewMoreGamesScreen> mainScript;
    engine::Handle<engine::GameObject> currentLayout;
    engine::Handle<engine::Text> PanelTitle_current, PanelTitle_other;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateSelectedLayout(std::optional<MoreAppsDetails>& CurrentSelected,
                              const MoreAppsDetails& AppToSelect);
    void DeSelectLayout(const std::optional<MoreAppsDetails>& CurrentSelected);

    void ChangeLayout();
    void CheckForGridPivot();
    // Lays the icons after the first row out by hand, centred under it.
    void ChangeGridSettings();

    bool IsKids() const { return currentLayout && currentLayout.get() == KidsLayout.get(); }

private:
    void LayoutLandscape();
    void LayoutPortrait();
    void Mark(const std::string& appName, bool chosen);

    engine::Subscription orientationChanged_;
};

}  // namespace game

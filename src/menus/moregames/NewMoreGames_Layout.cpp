/*
 * Runs one tab: shows its titles and badges, marks the chosen app and rearranges the tab when the
 * device turns. OnEnable passes the stored choice to mainScript, then calls ChangeLayout, which
 * goes to LayoutLandscape or LayoutPortrait. Each of these sets sizes at once and leaves a second
 * step, CheckForGridPivot or ChangeGridSettings, to a delayed call, because that step reads sizes
 * or positions the grid has to produce first. The delayed calls go by name, so Awake must register
 * them. Handles are tested before use, so a tab may lack parts such as the message banner.
 */
#include "menus/moregames/NewMoreGames_Layout.h"

#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/rotation/ScreenTest.h"
#include "menus/moregames/NewMoreGamesScreen.h"

namespace game {

namespace {

// Accepts null and also gives null when the object's transform is not a RectTransform, so one test
// of the result covers both cases.
engine::RectTransform* RectOf(engine::GameObject* object) {
    return object ? dynamic_cast<engine::RectTransform*>(&object->transform()) : nullptr;
}

void ShowBadge(engine::Text* title, bool show) {
    if (!title) return;
    if (engine::GameObject* badge = title->gameObject().FindChild("img_badge")) badge->SetActive(show);
}

bool ExtraTall() {
    const ScreenTest* test = ScreenTest::Instance();
    return test && test->isDeviceExtraTall;
}

}  // namespace

void NewMoreGames_Layout::Awake() {
    RegisterMethod("ChangeLayout", &NewMoreGames_Layout::ChangeLayout);
    RegisterMethod("CheckForGridPivot", &NewMoreGames_Layout::CheckForGridPivot);
    RegisterMethod("ChangeGridSettings", &NewMoreGames_Layout::ChangeGridSettings);
}

void NewMoreGames_Layout::OnEnable() {
    if (PanelTitle_other) PanelTitle_other->color = engine::Color(0.35f, 0.35f, 0.35f, 1);
    if (PanelTitle_current) PanelTitle_current->color = engine::Color::white();
    // A turn is answered 0.2 s later through the registered name. The subscription lives in
    // orientationChanged_ and OnDisable resets it, so the captured this is not called back once
    // the tab is disabled.
    orientationChanged_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](ScreenOrientation) { Invoke("ChangeLayout", 0.2f); });
    const std::string stored = IsKids() ? engine::Prefs::GetString(NewMoreGamesScreen::kKidsAppKey,
                                                                   NewMoreGamesScreen::kDefaultKidsApp)
                                        : engine::Prefs::GetString(NewMoreGamesScreen::kParentAppKey,
                                                                   NewMoreGamesScreen::kDefaultParentApp);
    if (!stored.empty() && mainScript) mainScript->MarkAsSelected(stored);
    ChangeLayout();

    const bool games = currentLayout && currentLayout.get() == GamesLayout.get();
    const bool kidsUnseen = engine::Prefs::GetInt(NewMoreGamesScreen::kKidsOpenedKey, 0) == 0;
    const bool gamesUnseen = engine::Prefs::GetInt(NewMoreGamesScreen::kGamesOpenedKey, 0) == 0;
    // The other tab's badge follows whether it was ever shown, also when this tab is shown again.
    ShowBadge(PanelTitle_other.get(), (!IsKids() && kidsUnseen) || (!games && gamesUnseen));
    ShowBadge(PanelTitle_current.get(), false);
    // From now on the other tab, when it is enabled, finds this one seen and shows no badge for
    // it.
    engine::Prefs::SetInt(IsKids() ? NewMoreGamesScreen::kKidsOpenedKey : NewMoreGamesScreen::kGamesOpenedKey,
                          1);
}

void NewMoreGames_Layout::OnDisable() {
    orientationChanged_.Reset();
}

// Does nothing when this tab has no icon of that name, as when the app belongs to the other tab.
void NewMoreGames_Layout::Mark(const std::string& appName, bool chosen) {
    engine::GameObject* icon = iconArea ? iconArea->FindChild(appName) : nullptr;
    if (!icon) return;
    if (engine::GameObject* border = icon->FindChild(kBorderChild)) border->SetActive(chosen);
    if (engine::GameObject* name = icon->FindChild(kNameChild))
        if (auto* text = name->GetComponent<engine::Text>())
            text->color = chosen ? kChosenName : engine::Color::white();
}

void NewMoreGames_Layout::UpdateSelectedLayout(std::optional<MoreAppsDetails>& CurrentSelected,
                                               const MoreAppsDetails& AppToSelect) {
    // Unmarking comes first, so choosing the same app again still ends with it marked.
    if (CurrentSelected) Mark(CurrentSelected->appName, false);
    Mark(AppToSelect.appName, true);
    if (gamebanner) gamebanner->sprite = AppToSelect.Banner;
    CurrentSelected = AppToSelect;
}

void NewMoreGames_Layout::DeSelectLayout(const std::optional<MoreAppsDetails>& CurrentSelected) {
    if (CurrentSelected) Mark(CurrentSelected->appName, false);
}

// Without a detector the tab is laid out as portrait. An orientation other than the four tested
// leaves the current layout as it is.
void NewMoreGames_Layout::ChangeLayout() {
    const ScreenOrientation orientation = OrientationDetector::Exists()
                                              ? OrientationDetector::Instance().currentOrientation
                                              : ScreenOrientation::Portrait;
    if (orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight) {
        LayoutLandscape();
    } else if (orientation == ScreenOrientation::Portrait ||
               orientation == ScreenOrientation::PortraitUpsideDown) {
        LayoutPortrait();
    }
}

void NewMoreGames_Layout::LayoutLandscape() {
    engine::RectTransform* content = RectOf(Content_MoreGames.get());
    engine::RectTransform* main = RectOf(MainContent.get());
    engine::RectTransform* icons = RectOf(iconArea.get());
    engine::RectTransform* banner = gamebanner ? &gamebanner->rectTransform() : nullptr;
    if (content) {
        // Undoes the scale that LayoutPortrait may have set on an extra-tall device.
        content->transform().localScale = engine::Vector3::one();
        content->SetAnchors({0, 0}, {1, 1});
        content->SetPivot({0.5f, 0.5f});
        content->SetOffsetMin({100, 0});
    }
    if (main) main->SetOffsetMin({main->offsetMin().x, 30});
    if (IconGrid) IconGrid->SetEnabled(true);
    if (IsKids()) {
        if (auto* message = RectOf(Kids_message_banner.get())) message->SetSizeDelta({490, 75});
        if (banner) {
            // The banner's offset of -75 matches the message height of 75, so the banner sits
            // directly below it.
            banner->SetSizeDelta({490, 297});
            banner->SetAnchoredPosition({0, -75});
        }
    } else if (banner) {
        banner->SetSizeDelta(ExtraTall() ? engine::Vector2{515, 320} : engine::Vector2{600, 370});
        banner->SetAnchoredPosition({0, 0});
    }
    if (IconGrid)
        if (auto* fitter = IconGrid->gameObject().GetComponent<engine::ContentSizeFitter>())
            fitter->SetEnabled(true);
    if (icons) icons->SetSizeDelta({icons->sizeDelta().x, 200});
    if (IconGrid) {
        IconGrid->spacing = {25, 0};
        IconGrid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
        IconGrid->constraintCount = 1;
    }
    if (icons) icons->SetAnchoredPosition({icons->anchoredPosition().x, 0});
    if (content) content->SetOffsetMax({-100, 0});
    Invoke("CheckForGridPivot", 0.1f);
}

void NewMoreGames_Layout::LayoutPortrait() {
    engine::RectTransform* content = RectOf(Content_MoreGames.get());
    engine::RectTransform* main = RectOf(MainContent.get());
    engine::RectTransform* icons = RectOf(iconArea.get());
    engine::RectTransform* banner = gamebanner ? &gamebanner->rectTransform() : nullptr;
    if (content) {
        if (ExtraTall())
            if (const auto* parent = RectOf(content->gameObject().parent())) {
                // Scales the 640-wide design to the parent's width: a parent 720 wide gives 720 /
                // 640 = 1.125. Both axes take the same factor, so the shape is kept.
                const float s = parent->rect().width / 640;
                content->transform().localScale = {s, s, 1};
            }
        content->SetOffsetMin({0, 0});
        content->SetOffsetMax({0, 0});
        content->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        content->SetAnchoredPosition({0, 0});
        content->SetPivot({0.5f, 0.5f});
        content->SetSizeDelta({640, 1136});
    }
    if (main) main->SetOffsetMin({main->offsetMin().x, 90});
    if (IconGrid) IconGrid->SetEnabled(true);
    if (banner) banner->SetSizeDelta({576, 356});
    if (IsKids()) {
        if (auto* message = RectOf(Kids_message_banner.get())) message->SetSizeDelta({588, 100});
        if (banner) banner->SetAnchoredPosition({0, -100});
    } else if (banner) {
        banner->SetAnchoredPosition({0, -60});
    }
    if (IconGrid)
        if (auto* fitter = IconGrid->gameObject().GetComponent<engine::ContentSizeFitter>()) {
            if (icons) icons->SetPivot({0.5f, 0});
            fitter->SetEnabled(false);
            if (icons) {
                icons->SetOffsetMin({0, icons->offsetMin().y});
                icons->SetOffsetMax({0, icons->offsetMax().y});
            }
        }
    if (icons) icons->SetSizeDelta({icons->sizeDelta().x, 383});
    if (IconGrid) {
        IconGrid->cellSize = {100, 100};
        // Rows are a cell height plus the spacing apart: 100 + 55 = 155 on the kids tab and 100 +
        // 35 = 135 on the games tab.
        IconGrid->spacing = IsKids() ? engine::Vector2{20, 55} : engine::Vector2{20, 35};
        IconGrid->constraint = engine::GridLayoutGroup::Constraint::Flexible;
    }
    Invoke("ChangeGridSettings", 0.1f);
}

void NewMoreGames_Layout::CheckForGridPivot() {
    engine::RectTransform* icons = RectOf(iconArea.get());
    const engine::RectTransform* own = RectOf(&gameObject());
    if (!icons || !own) return;
    // A row wider than the tab gets its pivot at the left end; one that fits, or is exactly as
    // wide, gets it in the middle. Against a tab 1000 wide, a row of 1200 takes the left pivot and
    // one of 900 the middle.
    icons->SetPivot(icons->rect().width > own->rect().width ? engine::Vector2{0, 0}
                                                            : engine::Vector2{0.5f, 0});
}

void NewMoreGames_Layout::ChangeGridSettings() {
    if (!iconArea || !IconGrid) return;
    const int count = iconArea->childCount();
    if (count == 0) return;
    const auto y = [&](int i) { return RectOf(iconArea->GetChild(i))->anchoredPosition().y; };
    // Counts the first row: icons in one row have the same y, so k stops at the first icon of the
    // second row, or at count when there is no second row.
    int k = 1;
    while (k < count && y(k) == y(0)) ++k;
    const int m = k;
    // One row only, or a first row too wide for the formula (which divides by 9 - m): leave the grid's
    // own places.
    if (k >= count || m < 1 || m > 8 || m == 5) return;
    // The grid would set its own places again, so it is off while positions are set by hand;
    // LayoutLandscape and LayoutPortrait turn it back on.
    IconGrid->SetEnabled(false);
    const float s = IconGrid->spacing.x;
    // With s = 20 and m = 4, x = 20 + (60 + 200) / 5 = 72, so the first icon of the second row
    // goes to 92. Then x = 92 + 80 + 20 = 192 and the next icon goes to 212: a step of 120, which
    // is the cell width of 100 plus the spacing of 20.
    float x = s + (s * static_cast<float>(m - 1) + 50 * static_cast<float>(m)) / static_cast<float>(9 - m);
    for (int i = k; i < count; ++i) {
        engine::RectTransform* icon = RectOf(iconArea->GetChild(i));
        icon->SetAnchoredPosition({x + s, icon->anchoredPosition().y});
        x = icon->anchoredPosition().x + 80 + s;
    }
}

}  // namespace game

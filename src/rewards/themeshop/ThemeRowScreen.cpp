/*
 * Fills a portrait and a landscape list with one row per available theme and hands the rows'
 * buttons to the shared select, coin and video flows. themeDataLoad finds or makes each row beside
 * its layout's template, puts it in tile order, then gives it its theme data and shows it. A row's
 * object name, built from the theme id, is its only key: RowOf searches by it, and the flows reach
 * rows through RowOf. Both templates must be set before themeDataLoad runs, because its once-only
 * flag goes up even when no row could be made.
 */
#include "rewards/themeshop/ThemeRowScreen.h"

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "rewards/customise/CustomiseRowTemplates.h"
#include "rewards/customise/CustomiseRules.h"
#include "rewards/customise/S_ThemeItem.h"

namespace game {

namespace {

using engine::GameObject;
constexpr CustomiseKind kTheme = CustomiseKind::Theme;

// The result is a reference, into the profile when there is one, so the profile must outlive the
// loops that walk the list.
const CustomiseData_Scriptable& Catalogue() {
    if (const UserProfile* profile = UserProfile::Instance()) return profile->customiseData;
    return CustomiseData_Scriptable::Packaged();
}

// A template that is unset or has no S_ThemeItem counts as not in-game.
bool InGameTemplate(const ThemeRowScreen::Obj& rowTemplate) {
    const auto* item = rowTemplate ? rowTemplate->GetComponent<S_ThemeItem>() : nullptr;
    return item && item->isInGameThem;
}

}  // namespace

// flows_ is declared after itemSelected, so that handle is already constructed when it is passed
// here. The lambdas capture this, which ties the flows to this one screen object.
ThemeRowScreen::ThemeRowScreen()
    : flows_(*this, itemSelected,
             {[this](CustomiseKind kind, int id, bool landscape) {
                  return kind == CustomiseKind::Theme ? RowOf(id, landscape) : nullptr;
              },
              [this](CustomiseKind /*kind*/, bool unlocked) { OnThemeChosen(unlocked); },
              CustomiseKind::Theme, true}) {}

void ThemeRowScreen::Awake() {
    RegisterMethod("OnVideoAdCompleted", &ThemeRowScreen::OnVideoAdCompleted);
    RegisterMethod("onCloseBtn", [this] {
        if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
    });
}

void ThemeRowScreen::onCloseBtnPressed() {
    PressButton(*this, "onCloseBtn", ButtonSound::Close);
}

// Climbs two levels, from the template to the list that holds it and on to the scroll view, the
// nesting ThemeList builds. A level put in between would make this return null and leave the list
// unscrollable.
engine::ScrollRect* ThemeRowScreen::ScrollAround(const Obj& rowTemplate) {
    GameObject* viewport = rowTemplate ? rowTemplate->parent() : nullptr;
    GameObject* scroll = viewport ? viewport->parent() : nullptr;
    return scroll ? scroll->GetComponent<engine::ScrollRect>() : nullptr;
}

// ThemeList leaves its scroll views disabled; this turns them on after the delay. A layout without
// a template or scroll view is passed over.
engine::Routine ThemeRowScreen::enableScroll() {
    co_await engine::WaitForSeconds{kEnableScrollDelay};
    for (const Obj* rowTemplate : {&themeItem, &themeItem_LandScape}) {
        if (engine::ScrollRect* scroll = ScrollAround(*rowTemplate)) scroll->SetEnabled(true);
    }
}

// ---- Rows

GameObject* ThemeRowScreen::RowOf(int id, bool landscape) const {
    const Obj& rowTemplate = landscape ? themeItem_LandScape : themeItem;
    GameObject* parent = rowTemplate ? rowTemplate->parent() : nullptr;
    return parent ? parent->FindChild(customise::RowName(kTheme, id)) : nullptr;
}

GameObject* ThemeRowScreen::MakeRow(const Obj& rowTemplate, int id) {
    GameObject* parent = rowTemplate ? rowTemplate->parent() : nullptr;
    if (!parent) return nullptr;
    // Compares addresses, not targets: the caller must pass the member itself, since a copy of the
    // landscape handle would be taken for portrait.
    const bool landscape = &rowTemplate == &themeItem_LandScape;
    // The clone comes from the named row template; rowTemplate supplies only the parent and the
    // in-game mark, which is why the mark is copied over below.
    GameObject* row = engine::Templates::Instantiate(customise_rows::TemplateName(kTheme, landscape), parent);
    if (!row) return nullptr;
    row->SetName(customise::RowName(kTheme, id));
    if (auto* item = row->GetComponent<S_ThemeItem>()) item->isInGameThem = InGameTemplate(rowTemplate);
    flows_.BindRow(*row);
    return row;
}

int ThemeRowScreen::themeDataLoad() {
    if (themeDataLoaded) return 0;
    themeDataLoaded = true;
    const std::vector<ThemeDetails>& themes = Catalogue().ThemeDataList;
    // Every row first goes to its tile position, then each is shown; showing moves the selected
    // theme's row to the front.
    for (const ThemeDetails& theme : themes) {
        if (!theme.available) continue;
        for (const Obj* rowTemplate : {&themeItem, &themeItem_LandScape}) {
            GameObject* row = RowOf(theme.Id, rowTemplate == &themeItem_LandScape);
            if (!row) row = MakeRow(*rowTemplate, theme.Id);
            // The hidden template is a child of the same parent, so it takes part in the sibling
            // order too.
            if (row) row->SetSiblingIndex(theme.tileId);
        }
    }
    int count = 0;
    for (const ThemeDetails& theme : themes) {
        if (!theme.available) continue;
        for (const Obj* rowTemplate : {&themeItem, &themeItem_LandScape}) {
            GameObject* row = RowOf(theme.Id, rowTemplate == &themeItem_LandScape);
            if (!row) row = MakeRow(*rowTemplate, theme.Id);
            if (!row) continue;
            if (auto* item = row->GetComponent<S_ThemeItem>()) item->setData(theme, true);
            row->SetActive(true);
        }
        // Counts a theme once for both layouts, whether or not its rows could be made: 8 themes
        // with 2 unavailable give 6, for up to 12 rows.
        ++count;
    }
    return count;
}

}  // namespace game

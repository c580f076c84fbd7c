// The shop's rows: building a tab's rows the first time it opens and handing each row to the shared
// select, coin and video flows (rewards/customise/CustomiseRowFlows).

#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "profile/UserProfile.h"
#include "rewards/CustomizeShopPopup.h"
#include "rewards/customise/CustomiseRowTemplates.h"
#include "rewards/customise/S_AvatarItem.h"
#include "rewards/customise/S_ShapeItem.h"
#include "rewards/customise/S_ThemeItem.h"

namespace game {

namespace {

using engine::GameObject;

// The profile's catalogue comes first because it is the player's own copy; without a profile the
// shop still lists the packaged one.
const CustomiseData_Scriptable& Catalogue() {
    if (const UserProfile* profile = UserProfile::Instance()) return profile->customiseData;
    return CustomiseData_Scriptable::Packaged();
}

}  // namespace

// The row flows get two callbacks into this popup: one finds a row by kind, id and layout, the
// other tells listeners that a kind changed. The unlocked flag is dropped, so an unlock and a
// plain selection raise the same event.
CustomizeShopPopup::CustomizeShopPopup()
    : flows_(*this, itemSelected,
             {[this](CustomiseKind kind, int id, bool landscape) { return RowOf(kind, id, landscape); },
              [this](CustomiseKind kind, bool /*unlocked*/) { RaiseChanged(kind); }, std::nullopt, false}) {}

// ---- Building rows

void CustomizeShopPopup::BuildRows(int tab) {
    // Each loader returns at once after its first run, so this can be called on every tab change.
    // An index other than 0, 1 or 2 builds nothing.
    if (tab == 0) shapeDataLoad();
    if (tab == 1) themeDataLoad();
    if (tab == 2) avatarDataLoad();
}

// Rows are not cached: they are found by name under the parent of their layout's template. A row
// that is renamed or moved elsewhere can no longer be found, and a tab not built yet gives null.
GameObject* CustomizeShopPopup::RowOf(CustomiseKind kind, int id, bool landscape) const {
    const Obj* rowTemplate = nullptr;
    switch (kind) {
        case CustomiseKind::Shape:
            rowTemplate = landscape ? &shapeItem_LandScape : &shapeItem;
            break;
        case CustomiseKind::Theme:
            rowTemplate = landscape ? &themeItem_LandScape : &themeItem;
            break;
        case CustomiseKind::Avatar:
            rowTemplate = landscape ? &avatarItem_LandScape : &avatarItem;
            break;
    }
    GameObject* parent = rowTemplate && *rowTemplate ? (*rowTemplate)->parent() : nullptr;
    return parent ? parent->FindChild(customise::RowName(kind, id)) : nullptr;
}

GameObject* CustomizeShopPopup::MakeRow(CustomiseKind kind, const Obj& rowTemplate, int id) {
    GameObject* parent = rowTemplate ? rowTemplate->parent() : nullptr;
    if (!parent) return nullptr;
    // The layout is read from the template object's name, so a landscape template must keep
    // "LandScape" in it with exactly this spelling and case.
    const bool landscape = rowTemplate->name().find("LandScape") != std::string::npos;
    GameObject* row = engine::Templates::Instantiate(customise_rows::TemplateName(kind, landscape), parent);
    if (!row) return nullptr;
    // RowOf searches by this name, so it has to be set before the flows ask for the row.
    row->SetName(customise::RowName(kind, id));
    flows_.BindRow(*row);
    return row;
}

void CustomizeShopPopup::shapeDataLoad() {
    if (shapeDataLoaded) return;
    // The flag is set before any row is made, so a load that makes no rows is not tried again.
    shapeDataLoaded = true;
    // Both layouts are filled in one go, so turning the screen needs no further building.
    for (const Obj* rowTemplate : {&shapeItem, &shapeItem_LandScape}) {
        for (const ShapeDetails& shape : Catalogue().ShapeDataList) {
            GameObject* row = MakeRow(CustomiseKind::Shape, *rowTemplate, shape.Id);
            // No row means the template, its parent or the instance is missing; this layout is
            // given up and the loop goes on to the other one.
            if (!row) break;
            if (auto* item = row->GetComponent<S_ShapeItem>()) item->setData(shape, true);
            row->SetActive(true);
        }
    }
}

void CustomizeShopPopup::avatarDataLoad() {
    if (avatarDataLoaded) return;
    avatarDataLoaded = true;
    for (const Obj* rowTemplate : {&avatarItem, &avatarItem_LandScape}) {
        for (const AvatarDetails& avatar : Catalogue().AvatarDataList) {
            GameObject* row = MakeRow(CustomiseKind::Avatar, *rowTemplate, avatar.Id);
            if (!row) break;
            if (auto* item = row->GetComponent<S_AvatarItem>()) item->setData(avatar, true);
            row->SetActive(true);
        }
    }
}

void CustomizeShopPopup::themeDataLoad() {
    if (themeDataLoaded) return;
    themeDataLoaded = true;
    const std::vector<ThemeDetails>& themes = Catalogue().ThemeDataList;
    // First every row in its place after the template, then each shown; the selected one moves first.
    for (const ThemeDetails& theme : themes) {
        if (!theme.available) continue;
        for (const Obj* rowTemplate : {&themeItem, &themeItem_LandScape}) {
            const bool landscape = rowTemplate == &themeItem_LandScape;
            // A theme row may already stand under the parent, so it is looked up first and made
            // only when absent; otherwise the theme would appear twice.
            GameObject* row = RowOf(CustomiseKind::Theme, theme.Id, landscape);
            if (!row) row = MakeRow(CustomiseKind::Theme, *rowTemplate, theme.Id);
            // Index 0 is left to the template: a theme with tileId 0 goes to index 1, one with
            // tileId 3 to index 4.
            if (row) row->SetSiblingIndex(theme.tileId + 1);
        }
    }
    for (const ThemeDetails& theme : themes) {
        if (!theme.available) continue;
        for (const Obj* rowTemplate : {&themeItem, &themeItem_LandScape}) {
            const bool landscape = rowTemplate == &themeItem_LandScape;
            GameObject* row = RowOf(CustomiseKind::Theme, theme.Id, landscape);
            // Normally the first pass has made the row and RowOf finds it; this is a second try
            // for one that is absent.
            if (!row) row = MakeRow(CustomiseKind::Theme, *rowTemplate, theme.Id);
            if (!row) continue;
            if (auto* item = row->GetComponent<S_ThemeItem>()) item->setData(theme, true);
            row->SetActive(true);
        }
    }
}

void CustomizeShopPopup::RaiseChanged(CustomiseKind kind) {
    switch (kind) {
        case CustomiseKind::Shape:
            OnShapeChanged.Invoke();
            return;
        case CustomiseKind::Theme:
            OnThemeChanged.Invoke();
            return;
        case CustomiseKind::Avatar:
            OnAvatarChanged.Invoke();
            return;
    }
}

}  // namespace game
